/*
 * Judges single words against Hunspell dictionaries, a personal word list and ignored words, and
 * suggests replacements. Choosing languages only finds the dictionaries' paths; the files are read
 * later, on a worker thread when isReady() is polled, or on the caller's when a word is asked
 * first. Verdicts are kept by word, so a change to the languages, the personal list or the ignored
 * words has to empty them. The worker gets its own copy of the paths and shares no member, so
 * there are no locks.
 */
#include "editor/Speller.h"

#include "document/SafeFileWriter.h"
#include "document/UserFileRead.h"
#include "notebody/SpellingWords.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <hunspell.hxx>

namespace corvanta {
namespace {

constexpr qint64 MostPersonalBytes = 16 * 1024 * 1024;

bool dictionaryAt(const QString &base)
{
    // A dictionary counts only with both halves present; a folder holding just one is passed over
    // for the next.
    return QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic"));
}

// The word with its first letter small: "Colour" is right where "colour" is.
QString withSmallInitial(const QString &word)
{
    QString small = word;
    if (!small.isEmpty())
        small[0] = small[0].toLower();
    return small;
}

SafeWriteOptions privateOnly()
{
    SafeWriteOptions options;
    options.privateToUser = true;
    return options;
}

// The system's folders of dictionaries, besides those of the data folders.
const char *const SystemFolders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell",
                                     "/usr/local/share/hunspell"};

} // namespace

// One language's dictionary, and how its words are spelled in bytes.
struct Speller::Dictionary {
    Dictionary(const QString &base)
        : hunspell(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                   QFile::encodeName(base + QStringLiteral(".dic")).constData()),
          latin1(QString::fromStdString(hunspell.get_dict_encoding())
                     .compare(QLatin1String("ISO8859-1"), Qt::CaseInsensitive) == 0)
    {
    }

    std::string bytesOf(const QString &word) const
    {
        return latin1 ? word.toLatin1().toStdString() : word.toStdString();
    }
    QString textOf(const std::string &bytes) const
    {
        return latin1 ? QString::fromLatin1(bytes) : QString::fromStdString(bytes);
    }

    // Must stay declared before latin1, whose initialiser asks the loaded dictionary for its
    // encoding.
    Hunspell hunspell;
    bool latin1;
};

// Defined here, where Dictionary is complete: the header only declares it, and destroying the
// unique_ptrs needs the whole type.
Speller::Speller() = default;
Speller::~Speller() = default;

QStringList Speller::dictionaryFolders()
{
    // Order is precedence: dictionaryBase() takes the first folder that matches, so those from the
    // environment win over the system's.
    QStringList folders =
        qEnvironmentVariable("CORVANTA_DICTIONARY_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/hunspell") << data + QStringLiteral("/myspell/dicts")
                << data + QStringLiteral("/myspell");
    for (const char *folder : SystemFolders)
        folders << QString::fromLatin1(folder);
    folders.removeDuplicates();
    return folders;
}

QString Speller::defaultPersonalFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/personal-words.txt");
}

QString Speller::dictionaryBase(const QString &language) const
{
    // Dictionary files are looked up with an underscore, so "en-US" finds en_US.aff and en_US.dic.
    const QString name = QString(language).replace(u'-', u'_');
    const QStringList folders = dictionaryFolders();
    for (const QString &folder : folders) {
        if (dictionaryAt(folder + u'/' + name))
            return folder + u'/' + name;
    }
    // A country asked for by name is not swapped for another: "de_AT" without a dictionary does
    // not fall back to "de_DE".
    if (name.contains(u'_'))
        return {};
    // A language alone: its first country found.
    for (const QString &folder : folders) {
        // Sorted by name, so the choice is steady: "de" takes de_AT before de_DE in the same
        // folder. Cutting the four characters of ".dic" leaves the base.
        const QStringList found = QDir(folder).entryList({name + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
        for (const QString &file : found) {
            QString base = folder + u'/' + file.chopped(4);
            if (dictionaryAt(base))
                return base;
        }
    }
    return {};
}

QStringList Speller::setLanguages(const QStringList &languages)
{
    // A read under way is for the old languages: it is waited for and its result dropped, so that
    // readDictionaries() cannot take it for the new ones.
    if (m_reading.valid())
        m_reading.wait();
    m_reading = {};
    m_bases.clear();
    m_dictionaries.clear();
    m_read = false;
    m_answers.clear();
    QStringList missing;
    if (languages.isEmpty()) {
        // The system's language, else English.
        for (const QString &language : {QLocale::system().name(), QLocale::system().name().section(u'_', 0, 0),
                                        QStringLiteral("en_US"), QStringLiteral("en")}) {
            const QString base = dictionaryBase(language);
            if (!base.isEmpty()) {
                m_bases << base;
                break;
            }
        }
        if (m_bases.isEmpty())
            missing << QLocale::system().name();
        return missing;
    }
    // Names that lead to the same dictionary, such as "de" and "de_AT", are read once; the order
    // of the list is the order in which dictionaries are asked.
    for (const QString &language : languages) {
        const QString base = dictionaryBase(language.trimmed());
        if (base.isEmpty())
            missing << language.trimmed();
        else if (!m_bases.contains(base))
            m_bases << base;
    }
    return missing;
}

namespace {

// A template because Speller::Dictionary is private: a free function cannot name it, but the
// members can pass it in.
template <typename Dictionary> std::vector<std::unique_ptr<Dictionary>> dictionariesAt(const QStringList &bases)
{
    std::vector<std::unique_ptr<Dictionary>> read;
    for (const QString &base : bases)
        read.push_back(std::make_unique<Dictionary>(base));
    return read;
}

} // namespace

// Takes what the other thread read, or reads here when it was never started
// (a word asked before the marks asked isReady(), as the popup may).
void Speller::readDictionaries()
{
    m_read = true;
    // get() blocks until a read under way is finished and leaves the future invalid, so a result
    // is taken only once.
    m_dictionaries = m_reading.valid() ? m_reading.get() : dictionariesAt<Dictionary>(m_bases);
}

bool Speller::isReady()
{
    if (m_read)
        return true;
    if (!m_reading.valid())
        m_reading = std::async(std::launch::async, [bases = m_bases] { return dictionariesAt<Dictionary>(bases); });
    // A wait of zero seconds only asks for the state, so the caller is not held up while the
    // worker reads.
    if (m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    readDictionaries();
    return true;
}

bool Speller::known(const QString &word) const
{
    // The small-initial form is tried one way only: a listed "colour" also accepts "Colour", but a
    // listed "Paris" does not accept "paris".
    if (m_personal.contains(word) || m_ignored.contains(word))
        return true;
    const QString small = withSmallInitial(word);
    return small != word && (m_personal.contains(small) || m_ignored.contains(small));
}

bool Speller::isCorrect(QStringView word)
{
    const QString plain = dictionaryForm(word);
    if (const auto answer = m_answers.constFind(plain); answer != m_answers.cend())
        return *answer;
    if (!m_read)
        readDictionaries();
    // With no dictionary at all every word is right, so a missing dictionary does not turn a whole
    // text into mistakes.
    bool right = m_dictionaries.empty() || known(plain);
    for (const auto &dictionary : m_dictionaries) {
        if (right)
            break;
        right = dictionary->hunspell.spell(dictionary->bytesOf(plain));
    }
    m_answers.insert(plain, right);
    return right;
}

QStringList Speller::suggestions(QStringView word, int most)
{
    if (!m_read)
        readDictionaries();
    const QString plain = dictionaryForm(word);
    QStringList found;
    for (const auto &dictionary : m_dictionaries) {
        for (const std::string &bytes : dictionary->hunspell.suggest(dictionary->bytesOf(plain))) {
            const QString suggestion = dictionary->textOf(bytes);
            if (!found.contains(suggestion))
                found << suggestion;
        }
    }
    // Cut after merging: if the first dictionary alone fills `most`, suggestions found only by
    // later ones do not appear.
    return found.mid(0, most);
}

void Speller::setPersonalFile(const QString &path)
{
    m_personalFile = path;
    m_personal.clear();
    // Emptied before the early returns below, so a missing or unreadable file leaves an empty list
    // and no verdicts from the previous one.
    m_answers.clear();
    if (!QFileInfo::exists(path))
        return;
    const UserFileRead read = readUserFile(path, ReadLimit{MostPersonalBytes, QString()});
    if (!read.ok())
        return;
    for (const QString &line : QString::fromUtf8(read.bytes).split(u'\n', Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_personal.insert(word);
    }
}

bool Speller::addToPersonal(const QString &word, QString *error)
{
    m_personal.insert(dictionaryForm(word));
    m_answers.clear();
    // Without a file the word is held in memory only, which counts as success.
    if (m_personalFile.isEmpty())
        return true;
    // The whole list is written anew each time; a set has no fixed order, so sorting keeps the
    // file the same for the same words.
    QStringList words(m_personal.cbegin(), m_personal.cend());
    words.sort();
    QDir().mkpath(QFileInfo(m_personalFile).absolutePath());
    SafeFileWriter writer(m_personalFile, privateOnly());
    // The chain stops at the first failure, so commit() is reached only after the write was
    // accepted.
    const bool written =
        writer.open() && writer.device()->write((words.join(u'\n') + u'\n').toUtf8()) >= 0 && writer.commit();
    if (!written && error)
        *error = writer.errorString();
    return written;
}

void Speller::ignore(const QString &word)
{
    m_ignored.insert(dictionaryForm(word));
    // The word was probably judged wrong already, and that kept verdict would be found before the
    // ignored words are looked at.
    m_answers.clear();
}

} // namespace corvanta
