// Spelling as you type: the settings' choices for the editor's checking,
// and the items of the editor's popup for a misspelt word.

#include "app/MainForm.h"

#include "app/NotesFileController.h"
#include "editor/NoteEditor.h"
#include "editor/SpellingMarks.h"

#include <QAction>
#include <QMenu>

namespace corvanta {

// Carries the spelling settings into the editor's speller and builds the popup's items for a
// misspelt word. applySpelling() keeps the message about missing dictionaries in
// m_spellingProblem, and showSpellingProblem() later reports it. addSpellingItems() places its
// actions above those already in the popup, and their handlers reach the same speller through the
// editor.
void TMainForm::applySpelling(const SettingsChoices &choices)
{
    SpellingMarks &spelling = m_rve->spelling();
    Speller &speller = spelling.speller();
    // A personal file already set stays, so applying the settings again does not replace it.
    if (speller.personalFile().isEmpty())
        speller.setPersonalFile(Speller::defaultPersonalFile());
    // Empty parts are dropped: "en_GB,,de_DE" gives two languages, and an empty choice gives an
    // empty list.
    const QStringList languages = choices.SpellingLanguages.split(u',', Qt::SkipEmptyParts);
    // With checking off the speller's languages are left as they are, and the empty list clears an
    // earlier problem.
    const QStringList missing = choices.CheckSpelling ? speller.setLanguages(languages) : QStringList();
    m_spellingProblem = missing.isEmpty() ? QString()
                                          : tr("No spelling dictionary for %1 was found; words in it are not checked.")
                                                .arg(missing.join(QStringLiteral(", ")));
    spelling.setOn(choices.CheckSpelling);
    spelling.checkSoon();
}

// std::exchange empties the message as it is read, so a second call shows nothing until
// applySpelling() finds a problem again.
void TMainForm::showSpellingProblem()
{
    // Told once, in the status bar: a missing dictionary is no reason to
    // stop the user with a dialog.
    if (!m_spellingProblem.isEmpty())
        showReport(QLatin1Char(' ') + std::exchange(m_spellingProblem, QString()));
}

QList<QAction *> TMainForm::addSpellingItems(QMenu *popup, int position)
{
    QList<QAction *> items;
    SpellingMarks &spelling = m_rve->spelling();
    const std::optional<SpellingMarks::Mark> word =
        m_file->isEditing() && !m_rve->isReadOnly() ? spelling.misspeltWordAt(position) : std::nullopt;
    if (!word)
        return items;
    const QString text = m_rve->document()->toPlainText().mid(word->start, word->length);
    // Null for an empty popup, in which case insertAction() appends; otherwise each item goes in
    // before this one and the items keep the order of the calls.
    QAction *first = popup->actions().value(0);
    const auto add = [&](const QString &caption, auto &&done) {
        auto *item = new QAction(caption, popup);
        connect(item, &QAction::triggered, this, done);
        popup->insertAction(first, item);
        items << item;
        return item;
    };
    const QStringList suggestions = spelling.speller().suggestions(text);
    // The handlers run after this function has returned, so they hold copies of the mark and the
    // suggestion.
    for (const QString &suggestion : suggestions)
        add(suggestion, [this, at = *word, suggestion] { m_rve->replaceWord(at.start, at.end(), suggestion); });
    if (suggestions.isEmpty())
        add(tr("No suggestions"), [] {})->setEnabled(false);
    const auto separate = [&] {
        auto *separator = new QAction(popup);
        separator->setSeparator(true);
        popup->insertAction(first, separator);
        items << separator;
    };
    separate();
    add(tr("Add to dictionary"), [this, text] {
        QString error;
        if (!m_rve->spelling().speller().addToPersonal(text, &error))
            showReport(QLatin1Char(' ') + tr("The word could not be added to your dictionary: %1").arg(error));
        m_rve->spelling().checkNow();
    });
    add(tr("Ignore"), [this, text] {
        m_rve->spelling().speller().ignore(text);
        m_rve->spelling().checkNow();
    });
    separate();
    return items;
}

} // namespace corvanta
