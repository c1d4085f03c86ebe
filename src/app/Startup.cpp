#include "app/Startup.h"

#include "document/FileCheck.h"

#include "CorvantaVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace corvanta {
namespace {

// The help text; marked for translation and looked up where it is printed.
const char Usage[] = QT_TRANSLATE_NOOP("Startup",
                                       "Usage: corvanta [FILE] [nosplash]\n"
                                       "\n"
                                       "Opens the Corvanta notes file FILE in the window; FILE must come first.\n"
                                       "Without one it opens the notes file of the last run when the setting asks\n"
                                       "for it, else a new document.\n"
                                       "\n"
                                       "Options:\n"
                                       "  nosplash    anywhere on the command line: no start-up picture\n"
                                       "  --help      print this text and stop\n"
                                       "  --version   print the version and stop\n"
                                       "\n"
                                       "corvanta-cli reads and exports notes files without a window\n"
                                       "(corvanta-cli --help).\n");

} // namespace

std::optional<QString> commandLineAnswer(const QStringList &parameters)
{
    const QString first = parameters.value(0);
    if (first == u"--help" || first == u"-h")
        return QCoreApplication::translate("Startup", Usage);
    if (first == u"--version" || first == u"-V")
        return QStringLiteral("corvanta (Corvanta) %1\n").arg(QLatin1StringView(Version)); // not a text
    return std::nullopt;
}

bool hasNoSplashSwitch(const QStringList &parameters)
{
    return parameters.contains(QStringLiteral("nosplash"), Qt::CaseSensitive);
}

StartupDocument chooseStartupDocument(const QStringList &parameters, const QString &previousFile, bool loadLastTime)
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
