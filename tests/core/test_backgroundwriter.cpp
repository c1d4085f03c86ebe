#include "document/BackgroundWriter.h"

#include <QBuffer>
#include <QTest>

using namespace corvanta;

namespace {

// A device that takes `room` bytes and refuses the write that would go past them.
class SmallDevice final : public QBuffer {
public:
    explicit SmallDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        if (pos() + size > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, size);
    }

private:
    qint64 m_room;
};

ByteBuffer piece(ByteBuffer &&buffer, QByteArrayView text)
{
    buffer.append(text);
    return std::move(buffer);
}

} // namespace

class TestBackgroundWriter : public QObject {
    Q_OBJECT
private slots:
    // Many pieces through one writer, each buffer handed back and filled again.
    void piecesArriveInOrder()
    {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        QByteArray expected;
        BackgroundWriter writer(device);
        ByteBuffer next;
        for (int i = 0; i < 500; ++i) {
            const QByteArray text = QByteArray::number(i).repeated(i % 7 + 1) + ';';
            expected += text;
            next = writer.write(piece(std::move(next), text));
            QVERIFY(next.isEmpty());
        }
        QVERIFY(writer.finish());
        QCOMPARE(device.data(), expected);
    }

    // A write that fails is told at the end; nothing after it is written.
    void aFailedWriteIsTold()
    {
        SmallDevice device(10);
        BackgroundWriter writer(device);
        ByteBuffer next = writer.write(piece({}, "12345678"));
        next = writer.write(piece(std::move(next), "abcdef"));
        next = writer.write(piece(std::move(next), "xy"));
        QVERIFY(!writer.finish());
        QCOMPARE(device.data(), QByteArray("12345678"));
        QCOMPARE(device.errorString(), QStringLiteral("No space left on device"));
    }

    // A writer dropped without finish() still writes what it was given
    // before its owner goes on to close the device.
    void droppingTheWriterWaitsForItsWrites()
    {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        {
            BackgroundWriter writer(device);
            writer.write(piece({}, QByteArray(1 << 20, 'a')));
        }
        QCOMPARE(device.data().size(), 1 << 20);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundWriter)
#include "test_backgroundwriter.moc"
