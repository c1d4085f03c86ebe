// The link commands, forwarded to the open file's controller.
#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "editor/NoteEditor.h"

#include <QAction>

namespace corvanta {

void TMainForm::Linktowebaddress1Click()
{
    m_file->linkToWebAddress();
}

void TMainForm::Linktonote1Click()
{
    m_file->linkToNote();
}

void TMainForm::Back1Click()
{
    m_file->goBack();
}

void TMainForm::Editlink1Click()
{
    m_file->editLink();
}

void TMainForm::Removelink1Click()
{
    m_file->removeLink();
}

void TMainForm::Copylinkaddress1Click()
{
    m_file->copyLinkAddress();
}

void TMainForm::Picturesize1Click()
{
    m_file->sizePicture();
}

void TMainForm::showLinkItems()
{
    // The editor's popup offers what fits the caret: a link's commands in a
    // link, the size of a picture at a picture.
    const LinkTarget link = m_rve->caretLink();
    action(Command::Editlink1)->setVisible(link.isLink());
    action(Command::Removelink1)->setVisible(link.isLink());
    action(Command::Copylinkaddress1)->setVisible(!link.webLink.isEmpty());
    action(Command::Picturesize1)->setVisible(m_rve->pictureAtCaret() >= 0);
}

} // namespace corvanta
