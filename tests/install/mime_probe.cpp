// Prints the media type the shared MIME database gives each file named on
// the command line, by name and by content, one per line. The install check
// runs it against the database built from the installed MIME package.

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase types;
    const QStringList files = app.arguments().mid(1);
    for (const QString &file : files)
        out << types.mimeTypeForFile(file).name() << '\n';
    return 0;
}
