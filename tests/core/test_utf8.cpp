#include "document/Utf8.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

using namespace corvanta;

namespace {

// What the body decoder says of the same bytes: a run is text exactly when
// this is true, so the fast check must agree with it everywhere.
bool decoderAccepts(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8(bytes);
    Q_UNUSED(text);
    return !utf8.hasError();
}

// Every way of checking this processor has: each must agree with the
// decoder, whatever length of text isValidUtf8() would hand it.
std::vector<Utf8Check> availableChecks()
{
    std::vector<Utf8Check> checks;
    for (Utf8Check check : {Utf8Check::Scalar, Utf8Check::Ssse3, Utf8Check::Avx2}) {
        if (hasUtf8Check(check))
            checks.push_back(check);
    }
    return checks;
}

} // namespace

class TestUtf8 : public QObject {
    Q_OBJECT
private slots:
    // Each sequence is tried after 0 to 40 ASCII bytes and before a few
    // more, so it falls on every place of a sixteen- and a thirty-two-byte
    // block, across the border of two blocks, and in texts too short for
    // blocks at all.
    void agreesWithTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("sequence");
        const std::pair<const char *, QByteArray> rows[] = {
            {"ascii", "a"},
            {"two bytes", "\xC3\xA9"},
            {"three bytes", "\xE2\x82\xAC"},
            {"four bytes", "\xF0\x9F\x98\x80"},
            {"largest character", "\xF4\x8F\xBF\xBF"},
            {"past U+10FFFF", "\xF4\x90\x80\x80"},
            {"lead F5", "\xF5\x80\x80\x80"},
            {"lead FF", "\xFF"},
            {"overlong two bytes C0", "\xC0\xAF"},
            {"overlong two bytes C1", "\xC1\xBF"},
            {"overlong three bytes", "\xE0\x9F\xBF"},
            {"smallest three bytes", "\xE0\xA0\x80"},
            {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
            {"smallest four bytes", "\xF0\x90\x80\x80"},
            {"surrogate", "\xED\xA0\x80"},
            {"last before surrogates", "\xED\x9F\xBF"},
            {"noncharacter U+FFFE", "\xEF\xBF\xBE"},
            {"lone continuation", "\x80"},
            {"two continuations", "\xC3\xA9\xA9"},
            {"cut two bytes", "\xC3"},
            {"cut three bytes", "\xE2\x82"},
            {"cut four bytes", "\xF0\x9F\x98"},
            {"lead then ascii",
             "\xC3"
             "a"},
            {"lead then lead", "\xE2\xC3\xA9"},
            {"byte order mark", "\xEF\xBB\xBF"},
            {"NUL", QByteArray(1, '\0')},
        };
        for (const auto &[name, sequence] : rows)
            QTest::newRow(name) << sequence;
    }
    void agreesWithTheDecoder()
    {
        QFETCH(QByteArray, sequence);
        for (int before = 0; before <= 40; ++before) {
            for (int after : {0, 1, 5, 17}) {
                const QByteArray text = QByteArray(before, 'x') + sequence + QByteArray(after, 'y');
                const bool expected = decoderAccepts(text);
                QVERIFY2(isValidUtf8(text) == expected,
                         qPrintable(QStringLiteral("%1 ASCII bytes before, %2 after").arg(before).arg(after)));
                for (Utf8Check check : availableChecks()) {
                    QVERIFY2(isValidUtf8(text, check) == expected,
                             qPrintable(QStringLiteral("way %1, %2 ASCII bytes before, %3 after")
                                            .arg(int(check))
                                            .arg(before)
                                            .arg(after)));
                }
            }
        }
    }

    // Texts of valid characters with now and then a stray byte, of many lengths.
    void agreesWithTheDecoderOnMixedText()
    {
        const QByteArray pieces[] = {"a", "word ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\x9F\xBF"};
        QRandomGenerator random(7);
        int invalid = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray text;
            const int length = int(random.bounded(120));
            while (text.size() < length) {
                if (random.bounded(60) == 0)
                    text += char(0x80 + random.bounded(0x80));
                else
                    text += pieces[random.bounded(int(std::size(pieces)))];
            }
            const bool expected = decoderAccepts(text);
            invalid += expected ? 0 : 1;
            QVERIFY2(isValidUtf8(text) == expected, text.toHex(' ').constData());
            for (Utf8Check check : availableChecks())
                QVERIFY2(isValidUtf8(text, check) == expected, text.toHex(' ').constData());
        }
        // Both kinds were met.
        QVERIFY(invalid > 100 && invalid < 2900);
    }
};

QTEST_GUILESS_MAIN(TestUtf8)
#include "test_utf8.moc"
