#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <future>
#include <memory>
#include <vector>

namespace corvanta {

// Hunspell's dictionaries of the chosen languages, the user's own word list
// and the words ignored for this run. A word is right when any chosen
// dictionary knows it, the word list has it or it was ignored. The
// dictionaries are read when a word is first asked, not when they are
// chosen, so a window that never checks a word never pays for them.
class Speller {
public:
    Speller();
    ~Speller();
    Speller(const Speller &) = delete;
    Speller &operator=(const Speller &) = delete;

    // Chooses the languages ("en_US"; a language alone, "de", takes the first
    // of its countries found). None: the system's language, else English.
    // Answers the chosen languages that have no dictionary.
    QStringList setLanguages(const QStringList &languages);
    // Whether any dictionary was found.
    bool hasDictionary() const { return !m_bases.isEmpty(); }
    // True once the dictionaries are read. Until then, reading them is
    // started on another thread (they take tens of milliseconds, which the
    // window's thread must not wait): ask again a moment later.
    bool isReady();

    bool isCorrect(QStringView word);
    // The dictionaries' suggestions, the first one's first, without repeats.
    QStringList suggestions(QStringView word, int most = 8);

    // The user's word list: one word a line, UTF-8. Read when set.
    void setPersonalFile(const QString &path);
    QString personalFile() const { return m_personalFile; }
    // Adds a word to the list and writes it; false with the reason when the
    // file could not be written (the word is accepted for this run anyway).
    bool addToPersonal(const QString &word, QString *error = nullptr);
    void ignore(const QString &word);

    // Where dictionaries are looked for: CORVANTA_DICTIONARY_PATH (folders
    // separated as PATH is) and then the system's folders.
    static QStringList dictionaryFolders();
    // The word list's place in the user's data folder.
    static QString defaultPersonalFile();

private:
    struct Dictionary;
    bool known(const QString &word) const;
    void readDictionaries();
    QString dictionaryBase(const QString &language) const;

    QStringList m_bases; // each chosen dictionary's path without .aff/.dic
    std::vector<std::unique_ptr<Dictionary>> m_dictionaries;
    bool m_read = false;
    // Dictionaries being read on another thread (std::async's future waits
    // for it when the speller goes).
    std::future<std::vector<std::unique_ptr<Dictionary>>> m_reading;
    QSet<QString> m_personal;
    QSet<QString> m_ignored;
    QHash<QString, bool> m_answers; // asked before, while nothing changed
    QString m_personalFile;
};

} // namespace corvanta
