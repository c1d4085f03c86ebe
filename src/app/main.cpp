#include "CorvantaVersion.h"
#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "texts/Translations.h"
#include "dialogs/SplashForm.h"
#include "platform/LargeAllocations.h"
#include "platform/SingleInstance.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// "--help" and "--version" are answered on the terminal, with no window and
// no display needed.
std::optional<int> answerOnTheCommandLine(int argc, char **argv)
{
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters << QString::fromLocal8Bit(argv[i]);
    if (!corvanta::commandLineAnswer(parameters))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    corvanta::installTranslations(app);
    std::fputs(corvanta::commandLineAnswer(parameters)->toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The file this start would open (the command line's, or the last run's),
// when the program's running instance already has it open: it comes to the
// front there, and this start ends.
bool shownByRunningInstance(const QStringList &parameters, const QString &socket)
{
    corvanta::Options options;
    corvanta::SettingsStore().load(options);
    const corvanta::StartupDocument choice =
        corvanta::chooseStartupDocument(parameters, options.OpenFilename, options.LoadLastTime);
    return choice.kind == corvanta::StartupDocument::OpenFile && corvanta::askInstanceToShow(socket, choice.path);
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> answered = answerOnTheCommandLine(argc, argv))
        return *answered;
    corvanta::allocateLargeBlocksApart();
    QApplication app(argc, argv);
    // The names first: they say where the settings, and so the chosen
    // language, are kept.
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    corvanta::installTranslations(app, corvanta::SettingsStore().language());
    QStringList parameters = app.arguments();
    parameters.removeFirst();

    // The first instance answers for its windows; a later one asks it about
    // each file it would open.
    const QString socket = corvanta::instanceSocketPath();
    corvanta::InstanceServer instance(
        [](const QString &path) { return corvanta::ProgramWindows::instance().showHolder(path); });
    if (!instance.listen(socket)) {
        if (shownByRunningInstance(parameters, socket))
            return 0;
        corvanta::ProgramWindows::instance().setOtherInstance(socket);
    }

    std::unique_ptr<corvanta::TSplashForm> splash;
    if (!corvanta::hasNoSplashSwitch(parameters)) {
        splash = std::make_unique<corvanta::TSplashForm>();
        splash->showOnScreen();
    }

    QApplication::setApplicationVersion(QString::fromLatin1(corvanta::Version));
    // Ties the windows to the installed desktop entry (its name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelu.Corvanta"));

    corvanta::TMainForm window(parameters);
    if (splash) {
        splash->closeWhenShownLongEnough();
        splash.reset();
    }
    window.show();
    return app.exec();
}
