#include "CorvantaVersion.h"
#include "app/MainForm.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "texts/Translations.h"
#include "dialogs/SplashForm.h"
#include "platform/LargeAllocations.h"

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
    corvanta::installTranslations(app, corvanta::storedLanguage());
    QStringList parameters = app.arguments();
    parameters.removeFirst();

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
