/*
 * Turns link addresses, note identities and code languages into text an exported file can hold.
 */
#include "passes/ExportLinks.h"

#include <QByteArray>

namespace corvanta {

QString exportedLinkAddress(QStringView address)
{
    const qsizetype colon = address.indexOf(u':');
    // No colon gives -1 and a leading one 0: without a scheme the address stays plain text.
    if (colon <= 0)
        return {};
    const QStringView scheme = address.left(colon);
    bool opened = false;
    for (const char *known : {"http", "https", "mailto", "file"})
        opened = opened || scheme.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0;
    if (!opened)
        return {};
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(address.size());
    for (const char byte : address.toUtf8()) {
        const auto c = uchar(byte);
        // A '%' is kept, so an address already encoded is not encoded twice; "é" is two bytes and
        // becomes %C3%A9.
        if (c <= 0x20 || c >= 0x7F || QByteArrayView("\"'\\{}<>`").contains(char(c))) {
            out += u'%';
            out += QLatin1Char(digits[c >> 4]);
            out += QLatin1Char(digits[c & 15]);
        } else {
            out += QLatin1Char(char(c));
        }
    }
    return out;
}

QString exportedNoteIdentity(const QUuid &identity)
{
    return identity.toString(QUuid::WithoutBraces);
}

QString exportedCodeLanguage(const QString &language)
{
    QString name = language.trimmed().toLower();
    // "Objective C" becomes "objective-c", while "C++" keeps its signs as "c++".
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && !QStringView(u"+#._-").contains(c))
            c = u'-';
    }
    return name;
}

} // namespace corvanta
