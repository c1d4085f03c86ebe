// The running instance's socket: only a well-formed question about an
// existing file reaches the window side, anything else is answered "not
// open" or dropped; a second instance does not take the socket over, a
// socket left by an instance that ended is.

#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <future>

using namespace corvanta;

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QFile file(m_dir->filePath("notes.qvn"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_asked.clear();
        m_server = std::make_unique<InstanceServer>([this](const QString &path) {
            m_asked << path;
            return m_holds;
        });
        QVERIFY(m_server->listen(socket()));
    }

    void questions_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reachesTheWindows");
        const QByteArray file = QFile::encodeName(m_dirPathForData()) + "/notes.qvn";
        QTest::newRow("held") << "corvanta-show 1\n" + file + "\n" << true << QByteArray("shown\n") << true;
        QTest::newRow("not held") << "corvanta-show 1\n" + file + "\n" << false << QByteArray("not open\n") << true;
        QTest::newRow("another question") << "corvanta-open 1\n" + file + "\n"
                                          << true << QByteArray("not open\n") << false;
        QTest::newRow("a relative path") << QByteArray("corvanta-show 1\nnotes.qvn\n") << true
                                         << QByteArray("not open\n") << false;
        QTest::newRow("a folder") << "corvanta-show 1\n" + QFile::encodeName(m_dirPathForData()) + "\n"
                                  << true << QByteArray("not open\n") << false;
        QTest::newRow("no such file") << "corvanta-show 1\n" + file + ".gone\n"
                                      << true << QByteArray("not open\n") << false;
        QTest::newRow("a zero byte in the path") << "corvanta-show 1\n" + file + QByteArray("\0x", 2) + "\n"
                                                 << true << QByteArray("not open\n") << false;
        QTest::newRow("endless") << QByteArray(20000, 'a') << true << QByteArray() << false;
    }
    void questions()
    {
        QFETCH(QByteArray, question);
        QFETCH(bool, holds);
        QFETCH(QByteArray, answer);
        QFETCH(bool, reachesTheWindows);
        m_holds = holds;
        // The data rows named the file under their own folder: the same name here.
        question.replace(QFile::encodeName(m_dirPathForData()), QFile::encodeName(m_dir->path()));
        QLocalSocket client;
        client.connectToServer(socket());
        QVERIFY(client.waitForConnected(1000));
        client.write(question);
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                got += client.readAll();
                return got.endsWith('\n') || client.state() == QLocalSocket::UnconnectedState;
            },
            5000));
        QCOMPARE(got, answer);
        QCOMPARE(!m_asked.isEmpty(), reachesTheWindows);
        if (reachesTheWindows)
            QCOMPARE(m_asked, QStringList{m_dir->filePath("notes.qvn")});
    }

    // The asking side, as a later start of the program asks.
    void askingTheRunningInstance()
    {
        m_holds = true;
        QVERIFY(ask(m_dir->filePath("notes.qvn")));
        m_holds = false;
        QVERIFY(!ask(m_dir->filePath("notes.qvn")));
        QVERIFY(!askInstanceToShow(m_dir->filePath("nobody.socket"), m_dir->filePath("notes.qvn"), 200));
    }

    // A second instance leaves the socket to the first; a socket left by an
    // instance that ended is taken over.
    void oneInstanceListens()
    {
        InstanceServer second([](const QString &) { return true; });
        QVERIFY(!second.listen(socket()));
        m_holds = true;
        QVERIFY(ask(m_dir->filePath("notes.qvn")));

        m_server.reset();
        // A file at the name that nobody answers.
        QFile stale(m_dir->filePath("stale.socket"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        InstanceServer third([](const QString &) { return true; });
        QVERIFY(third.listen(m_dir->filePath("stale.socket")));
        QVERIFY(QFile::permissions(m_dir->filePath("stale.socket")) & QFile::ReadOwner);
        QVERIFY(!(QFile::permissions(m_dir->filePath("stale.socket")) & (QFile::ReadOther | QFile::WriteOther)));
    }

private:
    QString socket() const { return m_dir->filePath("instance.socket"); }
    static QString m_dirPathForData() { return QStringLiteral("/the-test-folder"); }

    // askInstanceToShow waits on its socket: asked from another thread while
    // this one's event loop lets the server answer.
    bool ask(const QString &file)
    {
        auto answer = std::async(std::launch::async, [this, file] { return askInstanceToShow(socket(), file); });
        if (!QTest::qWaitFor([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                             5000))
            return false;
        return answer.get();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<InstanceServer> m_server;
    QStringList m_asked;
    bool m_holds = false;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
