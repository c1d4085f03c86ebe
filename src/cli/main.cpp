#include "cli/CliCommands.h"
#include "texts/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
