#include "passes/ExportNames.h"

#include <QRegularExpression>

namespace corvanta {
namespace {

// Enough for a name of any file system once in UTF-8, with room for " (99)"
// and an extension.
constexpr int MaxNameBytes = 200;

bool isRefused(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c);
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with or without an
// extension, are devices on Windows.
bool isWindowsDevice(const QString &name)
{
    // Every device name starts with one of these letters and has three or
    // four before any extension: most names are ruled out before the match.
    const qsizetype stem = name.indexOf(u'.');
    const qsizetype stemSize = stem < 0 ? name.size() : stem;
    if (stemSize < 3 || stemSize > 4 || !QStringView(u"cpanlCPANL").contains(name.front()))
        return false;
    static const QRegularExpression devices(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

// The UTF-8 bytes of the character at `i` (a pair of surrogates is one).
int utf8Bytes(const QString &name, qsizetype i, bool &pair)
{
    const char16_t c = name.at(i).unicode();
    pair = QChar::isHighSurrogate(c) && i + 1 < name.size();
    return pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

QString cutToBytes(const QString &name, int bytes)
{
    // No character of UTF-16 takes more than three bytes a unit in UTF-8.
    if (name.size() * 3 <= bytes)
        return name;
    int used = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        bool pair = false;
        used += utf8Bytes(name, i, pair);
        if (used > bytes)
            break;
        i += pair ? 2 : 1;
    }
    return name.left(i);
}

} // namespace

QString safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name)
        safe += isRefused(c) ? u'_' : c;
    safe = cutToBytes(safe, MaxNameBytes);
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back().isSpace()))
        safe.chop(1);
    while (!safe.isEmpty() && safe.front().isSpace())
        safe.remove(0, 1);
    // A leading dot would hide the file; ".." is the folder above.
    if (safe.startsWith(u'.'))
        safe.prepend(u'_');
    if (safe.isEmpty() || isWindowsDevice(safe))
        safe.append(u'_');
    return safe;
}

void FolderNames::reserve(const QString &name)
{
    m_taken.insert(name.toLower());
}

bool FolderNames::isFree(const QString &name) const
{
    return !m_taken.contains(name.toLower());
}

QString FolderNames::take(const QString &stem, const QString &suffix, bool alsoFolder)
{
    QString candidate = stem;
    for (int n = 2; !isFree(candidate + suffix) || (alsoFolder && !isFree(candidate)); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(stem).arg(n);
    reserve(candidate + suffix);
    if (alsoFolder)
        reserve(candidate);
    return candidate;
}

} // namespace corvanta
