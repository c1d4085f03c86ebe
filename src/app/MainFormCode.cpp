// The paragraph bar's code controls: the code block button follows the
// caret, and the language box shows and sets the caret's block's language.
#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/NotesFileController.h"
#include "editor/CodeLanguages.h"
#include "editor/NoteEditor.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

namespace corvanta {

QComboBox *TMainForm::buildCodeLanguageBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("CodeLanguage"));
    box->setToolTip(tr("Language of the code block"));
    box->setFocusPolicy(Qt::NoFocus);
    box->addItem(tr("No language"), QString());
    for (const LanguageRules &rules : codeLanguages())
        box->addItem(QString(rules.shownName), QString(rules.storedName));
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        if (m_file->isEditing())
            m_rve->setCodeLanguage(box->itemData(index).toString());
        m_rve->setFocus();
    });
    return box;
}

void TMainForm::showCaretCodeLanguage()
{
    const bool inCode = m_rve->caretInCode();
    for (Command command : {Command::btnCodeBlock, Command::Codeblock1})
        action(command)->setChecked(inCode);
    const QSignalBlocker quiet(m_codeLanguage);
    m_codeLanguage->setEnabled(inCode && m_file->isEditing());
    const QString language = m_rve->caretCodeLanguage();
    int index = m_codeLanguage->findData(language);
    if (index < 0) {
        // A name without rules (typed elsewhere, or from another program)
        // is shown as it stands.
        m_codeLanguage->addItem(language, language);
        index = m_codeLanguage->count() - 1;
    }
    m_codeLanguage->setCurrentIndex(inCode ? index : 0);
}

} // namespace corvanta
