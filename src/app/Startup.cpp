#include "app/Startup.h"

#include "document/FileCheck.h"

#include <QFileInfo>

namespace corvanta {

bool hasNoSplashSwitch(const QStringList &parameters)
{
    return parameters.contains(QStringLiteral("nosplash"), Qt::CaseSensitive);
}

StartupDocument chooseStartupDocument(const QStringList &parameters, const QString &previousFile,
                                      bool loadLastTime)
{
    if (!parameters.isEmpty()) {
        const QFileInfo given(parameters.first());
        // A FIFO, a device or a name that cannot be read is tried, so the
        // user hears why it was not opened instead of meeting a new document.
        if (given.isFile() || isUnopenableEntry(parameters.first()))
            return {StartupDocument::OpenFile, given.absoluteFilePath()};
    }
    if (loadLastTime && !previousFile.isEmpty() && QFileInfo(previousFile).isFile())
        return {StartupDocument::OpenFile, QFileInfo(previousFile).absoluteFilePath()};
    return {};
}

} // namespace corvanta
