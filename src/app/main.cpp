#include "CorvantaVersion.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "texts/Translations.h"
#include "dialogs/SplashForm.h"
#include "platform/LargeAllocations.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    corvanta::allocateLargeBlocksApart();
    QApplication app(argc, argv);
    corvanta::installTranslations(app);
    QStringList parameters = app.arguments();
    parameters.removeFirst();

    std::unique_ptr<corvanta::TSplashForm> splash;
    if (!corvanta::hasNoSplashSwitch(parameters)) {
        splash = std::make_unique<corvanta::TSplashForm>();
        splash->showOnScreen();
    }

    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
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
