#include "cli/CliCommands.h"
#include "texts/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStringConverter>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Laying out a PDF's text needs fonts, which need a GUI application (on the
// offscreen platform: no display is needed); every other command does with
// less.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "export-all") == 0 && std::strcmp(argv[2], "pdf") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication &app = *application;
    corvanta::installTranslations(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // The arguments as the system gave them: a file name need not be valid
    // text, and its bytes are what open it. (Windows hands programs their
    // arguments as UTF-16, which Qt keeps whole.)
    QStringList args;
    QList<QByteArray> nativeArgs;
#ifdef Q_OS_WIN
    args = app.arguments();
    args.removeFirst();
#else
    for (int i = 1; i < argc; ++i) {
        nativeArgs << QByteArray(argv[i]);
        args << QFile::decodeName(nativeArgs.last());
    }
#endif
    return corvanta::cli::runCli(args, {out, err}, nativeArgs);
}
