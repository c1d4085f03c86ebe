/*
 * Builds a FreedesktopShell from the user's standard data and config folders and hands it over as
 * a ShellIntegration.
 */
#include "platform/ShellIntegration.h"

#include "platform/FreedesktopShell.h"

#include <QStandardPaths>

namespace corvanta {

std::unique_ptr<ShellIntegration> makeShellIntegration(const QString &programPath)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // FreedesktopShell already searches the user's own folder first, so it is not listed again.
    dataDirs.removeAll(dataHome);
    return std::make_unique<FreedesktopShell>(
        programPath, dataHome, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), dataDirs);
}

} // namespace corvanta
