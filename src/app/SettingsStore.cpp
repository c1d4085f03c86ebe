/*
 * Loads the user's options from a QSettings store and writes them back, tolerating values that a
 * person edited by hand. Each public method gets its own QSettings from open(), already inside the
 * group, so nothing but the file name is held between calls. load() passes one Reader over the
 * keys; it changes an option only when the stored value fits and gathers the names of those that
 * did not. save() mirrors it under the same key names, then flushes and reports the result. The
 * two must agree on each key, and load() expects an Options that still holds its defaults.
 */
#include "app/SettingsStore.h"

#include "app/RecentFiles.h"
#include "document/OpenFolder.h"

#include <QSettings>

#include <utility>

namespace corvanta {
namespace {

const QString Group = QStringLiteral("Main");
// Bounds stored positions on both sides of zero, and stored sizes from above. A position plus a
// size then stays within 2,000,000, so adding them cannot overflow an int.
constexpr int FarCoordinate = 1'000'000;

// The switches of the settings dialog, read and written under these names.
constexpr std::pair<const char *, bool SettingsChoices::*> Switches[] = {
    {"RunAtStartup", &SettingsChoices::RunAtStartup},
    {"LoadMinimised", &SettingsChoices::LoadMinimised},
    {"MinimiseToTray", &SettingsChoices::MinimiseToTray},
    {"ShowHint", &SettingsChoices::ShowHint},
    {"AlwaysOnTop", &SettingsChoices::AlwaysOnTop},
    {"AssocQvn", &SettingsChoices::AssocQvn},
    {"LoadLastTime", &SettingsChoices::LoadLastTime},
    {"AlwaysMakeBak", &SettingsChoices::AlwaysMakeBak},
    {"AlwaysExportTxt", &SettingsChoices::AlwaysExportTxt},
    {"KeepRecoveryCopy", &SettingsChoices::KeepRecoveryCopy},
    {"ListsAsYouType", &SettingsChoices::ListsAsYouType},
    {"StrikeTickedItems", &SettingsChoices::StrikeTickedItems},
    {"LinkTypedAddresses", &SettingsChoices::LinkTypedAddresses},
    {"TabsInCode", &SettingsChoices::TabsInCode},
};

// Reads values of the expected type into the options; anything else is noted and left.
class Reader {
public:
    // Keeps a reference only, so the settings object must outlive the reader; load() declares it
    // first for that reason.
    explicit Reader(QSettings &settings) : m_settings(settings) {}

    // A missing key returns early and is not noted, since that is normal on a first run. Otherwise
    // a number is tried first, because an INI file hands back text such as "1" while the registry
    // hands back a number. Any number but 0 counts as true, so "7" gives true; "yes" is neither a
    // number nor a known word, so the target stays and the name is noted.
    void readBool(const char *name, bool &target)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (!value.isValid())
            return;
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok) {
            target = number != 0;
            return;
        }
        // A hand-edited file may say true or false.
        const QString word = value.toString().trimmed().toLower();
        if (value.typeId() == QMetaType::Bool || word == u"true" || word == u"false")
            target = value.toBool() || word == u"true";
        else
            m_skipped.append(QLatin1String(name));
    }

    // Both bounds are inclusive. With 0 to 2, a stored 2 is taken, while 3 or "dark" leaves the
    // target alone and adds the name to the skipped list.
    void readInt(const char *name, int &target, int min, int max)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (!value.isValid())
            return;
        bool ok = false;
        // An INI value with an unquoted comma, such as 4,5, comes back as a string list. It is not
        // converted: `ok` stays false, so the value ends up among the skipped ones.
        const int number = value.typeId() == QMetaType::QStringList ? 0 : value.toInt(&ok);
        if (ok && number >= min && number <= max)
            target = number;
        else
            m_skipped.append(QLatin1String(name));
    }

    // Keeps "not stored" apart from a stored 0: the target is set only after a successful read.
    // The plain readInt() returns nothing, so success is told by the skipped list not having
    // grown. For a stored "abc" it grows by one and the optional stays as it was.
    void readInt(const char *name, std::optional<int> &target, int min, int max)
    {
        int number = 0;
        const qsizetype before = m_skipped.size();
        if (!m_settings.contains(QLatin1String(name)))
            return;
        readInt(name, number, min, max);
        if (m_skipped.size() == before)
            target = number;
    }

    // The two halves are judged separately: a stored width of 0 is skipped and the old width kept,
    // while a good height beside it is still taken.
    void readSize(const char *widthName, const char *heightName, QSize &target)
    {
        int width = target.width();
        int height = target.height();
        readInt(widthName, width, 1, FarCoordinate);
        readInt(heightName, height, 1, FarCoordinate);
        target = QSize(width, height);
    }

    // Only a true string is accepted. A number from the registry, or an INI text split into a list
    // at an unquoted comma, is noted instead of being turned into some other text.
    void readString(const char *name, QString &target)
    {
        const QVariant value = m_settings.value(QLatin1String(name));
        if (!value.isValid())
            return;
        if (value.typeId() == QMetaType::QString)
            target = value.toString();
        else
            m_skipped.append(QLatin1String(name));
    }

    QStringList skipped() const { return m_skipped; }

private:
    QSettings &m_settings;
    QStringList m_skipped;
};

// Stores 1 or 0, which readBool() takes by its number path. A bare string literal as the value
// would also land in this overload, as a pointer converts to bool before it converts to QString,
// so texts must be passed as QString.
void write(QSettings &settings, const char *name, bool value)
{
    settings.setValue(QLatin1String(name), value ? 1 : 0);
}

void write(QSettings &settings, const char *name, int value)
{
    settings.setValue(QLatin1String(name), value);
}

void write(QSettings &settings, const char *name, const QString &value)
{
    settings.setValue(QLatin1String(name), value);
}

// Removing the key is what stores a default: load() leaves the option untouched when the key is
// missing. It follows that a changed default in Options also reaches users who had the old one, as
// nothing was stored for them. Both values must have the same type, or the template argument
// cannot be deduced.
template <typename Value> void writeUnlessDefault(QSettings &settings, const char *name, Value value, Value start)
{
    if (value != start)
        write(settings, name, value);
    else
        settings.remove(QLatin1String(name));
}

// "RecentFile1" is the newest.
QByteArray recentFileKey(int number)
{
    // The result owns its bytes, so callers use constData() within the same expression, before the
    // temporary is destroyed.
    return "RecentFile" + QByteArray::number(number);
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString &fileName) : m_fileName(fileName) {}

SettingsStore::~SettingsStore() = default;

// The caller owns the result. The group opened here is not closed again, so keys are given without
// it: "Zoom" is stored as "Main/Zoom".
std::unique_ptr<QSettings> SettingsStore::open() const
{
    std::unique_ptr<QSettings> settings;
    if (!m_fileName.isEmpty())
        settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    else
#ifdef Q_OS_WIN
        settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Corvanta"),
                                               QSettings::NativeFormat);
#else
        settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                               QStringLiteral("Corvanta"), QStringLiteral("Corvanta"));
#endif
    // Without this, a key missing here could be answered from system-wide or organisation-wide
    // settings, and load() would take that for the user's own choice.
    settings->setFallbacksEnabled(false);
    settings->beginGroup(Group);
    return settings;
}

QString SettingsStore::language() const
{
    return open()->value(QStringLiteral("Language")).toString();
}

QString SettingsStore::location() const
{
    return open()->fileName();
}

QStringList SettingsStore::load(Options &options) const
{
    const std::unique_ptr<QSettings> settings = open();
    Reader in(*settings);
    // Read ahead of the placement, as is the view mode on the next line: the branches below depend
    // on both.
    in.readBool("Maximized", options.Maximized);
    in.readInt("PositionMode", options.ViewMode, 0, 1);
    int treeHeight = options.TreePanelSize.height();
    int treeWidth = options.TreePanelSize.width();
    in.readInt("LastVstHeight", treeHeight, 1, FarCoordinate);
    in.readInt("LastVstWidth", treeWidth, 1, FarCoordinate);
    options.TreePanelSize = QSize(treeWidth, treeHeight);
    if (!options.Maximized) {
        in.readInt("Top", options.Placement.Top, -FarCoordinate, FarCoordinate);
        in.readInt("Left", options.Placement.Left, -FarCoordinate, FarCoordinate);
        in.readInt("Width", options.Placement.Width, 1, FarCoordinate);
        in.readInt("Height", options.Placement.Height, 1, FarCoordinate);
        if (options.ViewMode == 0)
            in.readSize("LastHClientWidth", "LastHClientHeight", options.HorizontalClientSize);
        else
            in.readSize("LastVClientWidth", "LastVClientHeight", options.VerticalClientSize);
    }
    in.readString("OpenFilename", options.OpenFilename);
    in.readInt("SpacesInTab", options.SpacesInTab, Options::MinSpacesInTab, Options::MaxSpacesInTab);
    in.readSize("treewidth", "treeheight", options.TreeSize);
    // The same table drives save(), so a new switch needs a row there and no line in either
    // method.
    for (const auto &[name, member] : Switches)
        in.readBool(name, options.*member);
    in.readString("AlwaysExportPath", options.AlwaysExportPath);
    in.readInt("RecoveryIntervalSeconds", options.RecoveryIntervalSeconds, Options::MinRecoveryInterval,
               Options::MaxRecoveryInterval);
    // Any sane percentage: the editor keeps it within its own zoom range.
    in.readInt("Zoom", options.Zoom, 1, 1000);
    in.readInt("Theme", options.Theme, 0, 2);
    in.readString("Language", options.Language);
    // Unlike the other options, the list is emptied first, so entries already in it do not survive
    // a load.
    options.RecentFiles.clear();
    for (int i = 1; i <= recentfiles::Max; ++i) {
        QString file;
        in.readString(recentFileKey(i).constData(), file);
        // Gaps and repeats are dropped and the first, newest place wins: keys holding a, b,
        // nothing, a give the list a, b. A value of the wrong type leaves `file` empty and is
        // passed over here too, though its name is noted.
        if (!file.isEmpty() && !options.RecentFiles.contains(file))
            options.RecentFiles.append(file);
    }
    in.readBool("FindAllShown", options.FindAllShown);
    in.readInt("FindAllArea", options.FindAllArea, 1, 8);
    in.readInt("FindAllSize", options.FindAllSize, 1, FarCoordinate);
    in.readInt("LockIdleMinutes", options.LockIdleMinutes, 0, Options::MaxLockIdleMinutes);
    in.readBool("KeepOwnOrder", options.KeepOwnOrder);
    in.readBool("CheckSpelling", options.CheckSpelling);
    in.readString("SpellingLanguages", options.SpellingLanguages);
    in.readBool("AutoSave", options.AutoSave);
    in.readBool("AutoSaveOnFocusLoss", options.AutoSaveOnFocusLoss);
    in.readInt("AutoSaveMinutes", options.AutoSaveMinutes, Options::MinAutoSaveMinutes, Options::MaxAutoSaveMinutes);
    in.readInt("EarlierVersions", options.EarlierVersions, 0, Options::MaxEarlierVersions);
    return in.skipped();
}

bool SettingsStore::save(const Options &options) const
{
    const std::unique_ptr<QSettings> settings = open();
    QSettings &out = *settings;
    if (options.Maximized) {
        write(out, "Maximized", true);
    } else {
        const WindowPlacement &at = options.Placement;
        // An unset part writes nothing and does not remove the key, so a value stored earlier
        // remains.
        if (at.Top)
            write(out, "Top", *at.Top);
        if (at.Left)
            write(out, "Left", *at.Left);
        if (at.Width)
            write(out, "Width", *at.Width);
        if (at.Height)
            write(out, "Height", *at.Height);
        write(out, "Maximized", false);
        // Only the shown view's size is written; with ViewMode 1 the LastH keys keep what an
        // earlier save put there.
        if (options.ViewMode == 0) {
            write(out, "LastHClientWidth", options.HorizontalClientSize.width());
            write(out, "LastHClientHeight", options.HorizontalClientSize.height());
        } else if (options.ViewMode == 1) {
            write(out, "LastVClientWidth", options.VerticalClientSize.width());
            write(out, "LastVClientHeight", options.VerticalClientSize.height());
        }
    }
    write(out, "LastVstHeight", options.TreePanelSize.height());
    write(out, "LastVstWidth", options.TreePanelSize.width());
    write(out, "OpenFilename", options.OpenFilename);
    write(out, "SpacesInTab", options.SpacesInTab);
    write(out, "treewidth", options.TreeSize.width());
    write(out, "treeheight", options.TreeSize.height());
    write(out, "PositionMode", options.ViewMode);
    for (const auto &[name, member] : Switches)
        write(out, name, options.*member);
    write(out, "AlwaysExportPath", options.AlwaysExportPath);
    write(out, "RecoveryIntervalSeconds", options.RecoveryIntervalSeconds);
    write(out, "Zoom", options.Zoom);
    write(out, "Theme", options.Theme);
    // One value per entry: a list value reads back differently from an INI
    // file and the registry when it has one entry.
    for (int i = 1; i <= recentfiles::Max; ++i) {
        // Keys past the end of the list are removed, or entries dropped from it would return at
        // the next load. With three files, RecentFile1 to RecentFile3 are written and 4 to 10
        // removed.
        if (i <= options.RecentFiles.size())
            write(out, recentFileKey(i).constData(), options.RecentFiles[i - 1]);
        else
            out.remove(QString::fromLatin1(recentFileKey(i)));
    }
    write(out, "FindAllShown", options.FindAllShown);
    write(out, "FindAllArea", options.FindAllArea);
    write(out, "FindAllSize", options.FindAllSize);
    // The settings added since are stored only where they differ from what
    // a new user starts with, so that the settings file of a user who never
    // touches them keeps the keys it always had.
    const Options start;
    // Each of these needs `start` to be an untouched Options, the same defaults that load() falls
    // back on when the key is gone.
    writeUnlessDefault(out, "LockIdleMinutes", options.LockIdleMinutes, start.LockIdleMinutes);
    writeUnlessDefault(out, "KeepOwnOrder", options.KeepOwnOrder, start.KeepOwnOrder);
    writeUnlessDefault(out, "CheckSpelling", options.CheckSpelling, start.CheckSpelling);
    writeUnlessDefault(out, "SpellingLanguages", options.SpellingLanguages, start.SpellingLanguages);
    writeUnlessDefault(out, "Language", options.Language, start.Language);
    writeUnlessDefault(out, "AutoSave", options.AutoSave, start.AutoSave);
    writeUnlessDefault(out, "AutoSaveOnFocusLoss", options.AutoSaveOnFocusLoss, start.AutoSaveOnFocusLoss);
    writeUnlessDefault(out, "AutoSaveMinutes", options.AutoSaveMinutes, start.AutoSaveMinutes);
    writeUnlessDefault(out, "EarlierVersions", options.EarlierVersions, start.EarlierVersions);
    // The file names the last notes file and the folders used: it is the
    // user's alone, whatever the umask (the registry keeps its own rights).
    // Closed before the write too, since Qt's writer keeps the mode of the
    // file it replaces; after it for the first write into a new folder.
    makePrivate(out.fileName());
    // Written through now, not whenever the settings object gets to it.
    out.sync();
    makePrivate(out.fileName());
    // Asked after sync(), because setValue() only changes values in memory and a failed write to
    // the file shows up in the status once it has been tried.
    return out.status() == QSettings::NoError && out.isWritable();
}

} // namespace corvanta
