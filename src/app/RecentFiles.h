#pragma once

#include <QString>
#include <QStringList>

namespace corvanta {

// The notes files opened or saved lately, newest first, as the File menu's
// "Recent files" lists them.
namespace recentfiles {

inline constexpr int Max = 10;

// `fileName` goes to the front, once; past Max the oldest falls off.
void add(QStringList &files, const QString &fileName);
void remove(QStringList &files, const QString &fileName);
// The menu item for the entry at `index`: its number as the key, then the
// path as the user writes it.
QString itemText(int index, const QString &fileName);

} // namespace recentfiles
} // namespace corvanta
