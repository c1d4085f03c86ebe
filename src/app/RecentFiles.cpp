#include "app/RecentFiles.h"

#include <QDir>

namespace corvanta::recentfiles {
namespace {

// Names differing only in case are one file where the file system says so.
constexpr Qt::CaseSensitivity FileNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

void add(QStringList &files, const QString &fileName)
{
    remove(files, fileName);
    files.prepend(fileName);
    while (files.size() > Max)
        files.removeLast();
}

void remove(QStringList &files, const QString &fileName)
{
    files.removeIf([&](const QString &entry) { return entry.compare(fileName, FileNameCase) == 0; });
}

QString itemText(int index, const QString &fileName)
{
    // An ampersand in the name is shown, not taken for a key.
    QString shown = QDir::toNativeSeparators(fileName);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // 1 to 9 take their digit as the key, the tenth 0.
    return QStringLiteral("&%1 %2").arg((index + 1) % 10).arg(shown);
}

} // namespace corvanta::recentfiles
