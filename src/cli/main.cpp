#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QStringConverter>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    QStringList args = app.arguments();
    args.removeFirst();
    return corvanta::cli::runCli(args, {out, err});
}
