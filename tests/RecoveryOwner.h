#pragma once

#include <QProcess>
#include <QString>

namespace testing {

// Another running instance that holds a recovery copy of `notesFile` in
// `folder` (see recovery_owner.cpp): alive until kill(), which ends it as a
// crash would, leaving the copy behind.
class RecoveryOwner {
public:
    ~RecoveryOwner() { kill(); }

    // True once the copy is written and held; copyPath() then names it.
    bool start(const QString &folder, const QString &notesFile, const QString &source = {})
    {
        QStringList arguments{folder, notesFile};
        if (!source.isEmpty())
            arguments << source;
        m_process.start(QStringLiteral(CORVANTA_RECOVERY_OWNER), arguments);
        if (!m_process.waitForReadyRead(20000))
            return false;
        const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("held ")))
            return false;
        m_copyPath = line.mid(5);
        return true;
    }
    QString copyPath() const { return m_copyPath; }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill(); // SIGKILL: no clean-up of any kind
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_copyPath;
};

} // namespace testing
