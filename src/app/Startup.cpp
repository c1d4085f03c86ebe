#include "app/Startup.h"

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
        if (given.isFile())
            return {StartupDocument::OpenFile, given.absoluteFilePath()};
    }
    if (loadLastTime && !previousFile.isEmpty() && QFileInfo(previousFile).isFile())
        return {StartupDocument::OpenFile, QFileInfo(previousFile).absoluteFilePath()};
    return {};
}

} // namespace corvanta
