#include "platform/ShellIntegration.h"

#include "platform/FreedesktopShell.h"

#include <QStandardPaths>

namespace corvanta {

std::unique_ptr<ShellIntegration> makeShellIntegration(const QString &programPath)
{
    return std::make_unique<FreedesktopShell>(
        programPath, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace corvanta
