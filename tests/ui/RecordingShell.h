#pragma once

#include "platform/ShellIntegration.h"

#include <QList>
#include <utility>

namespace testing {

// Stands in for the desktop: keeps each request and answers with `failure`.
class RecordingShell : public corvanta::ShellIntegration {
public:
    struct Log {
        QList<std::pair<bool, bool>> requests; // (associate, run at start-up)
    };
    RecordingShell(Log *log, QString failure = {}) : m_log(log), m_failure(std::move(failure)) {}
    QString apply(bool associate, bool runAtStartup) override
    {
        m_log->requests.append({associate, runAtStartup});
        return m_failure;
    }

private:
    Log *m_log;
    QString m_failure;
};

} // namespace testing
