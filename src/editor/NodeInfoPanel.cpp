/*
 * Builds the wording that describes a notes file or a notebook, and the white framed panel that
 * shows it. The two free functions turn a name and counts into a NodeInfoTexts; setTexts then
 * copies its fields into the panel's labels. The labels are the only store of that wording, so the
 * getters read it back from them. Which of the two logos is up is set separately, through
 * showFileLogo, so a caller that switches between file and notebook needs both calls.
 */
#include "editor/NodeInfoPanel.h"

#include "CorvantaVersion.h"

#include "widgets/CountPhrase.h"
#include "widgets/TreeIcons.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace corvanta {

NodeInfoTexts fileInfoTexts(const QString &fileName, bool modified, int notebooks, int notes)
{
    NodeInfoTexts texts;
    texts.heading = QCoreApplication::translate("NodeInfoPanel", "Corvanta filename:");
    // Only the last part of the path is shown: "/home/a/work.dat" gives "work.dat", and an empty
    // path gives an empty name.
    texts.name = QFileInfo(fileName).fileName();
    texts.modified = modified
        ? QCoreApplication::translate("NodeInfoPanel", "Has been changed recently, so needs saving.")
        : QString();
    // QT_TRANSLATE_NOOP only marks a phrase for the translation tools and yields the untranslated
    // literal, so its context has to match the one passed to countPhrase. This phrase ends in a
    // comma because the notes phrase below carries the sentence on.
    texts.notebooks =
        countPhrase(notebooks, "NodeInfoPanel", QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains no NoteBooks,"),
                    QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains 1 NoteBook,"),
                    QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains %1 NoteBooks,"));
    texts.notes = countPhrase(notes, "NodeInfoPanel", QT_TRANSLATE_NOOP("NodeInfoPanel", "and no Notes."),
                              QT_TRANSLATE_NOOP("NodeInfoPanel", "and has only 1 Note."),
                              QT_TRANSLATE_NOOP("NodeInfoPanel", "and has %1 Notes"));
    return texts;
}

// The name is taken as given, with no path to strip. `modified` is not assigned here, since the
// needs-saving notice belongs to the file's texts alone.
NodeInfoTexts notebookInfoTexts(const QString &name, int childNotebooks, int childNotes)
{
    NodeInfoTexts texts;
    texts.heading = QCoreApplication::translate("NodeInfoPanel", "NoteBook:");
    texts.name = name;
    texts.notebooks =
        countPhrase(childNotebooks, "NodeInfoPanel", QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains no other NoteBooks,"),
                    QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains another NoteBook,"),
                    QT_TRANSLATE_NOOP("NodeInfoPanel", "Contains %1 other NoteBooks,"));
    texts.notes = countPhrase(childNotes, "NodeInfoPanel", QT_TRANSLATE_NOOP("NodeInfoPanel", "and no Notes."),
                              QT_TRANSLATE_NOOP("NodeInfoPanel", "and only 1 Note."),
                              QT_TRANSLATE_NOOP("NodeInfoPanel", "and %1 Notes"));
    return texts;
}

namespace {

// The parent owns the label, so callers may drop the pointer. The colour goes in through
// WindowText, the palette role a QLabel draws its text with.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText); // names are shown as typed, never as markup
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

// The panel's logo: the program's name beside its notebook picture, in the
// file's colours or the notebook's.
QPixmap logo(const QSize &size, const QColor &accent, const QString &subtitle)
{
    // Twice the pixels each way keeps the logo sharp on high-density screens: a 213 by 54 logo is
    // stored as 426 by 108. The ratio is set before the painter opens, so all coordinates below
    // stay in the logical 213 by 54.
    const qreal ratio = 2.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled; transparent lets the panel's white show
    // through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture ends at x = 42, and the text starts at 50, clear of it.
    treeIcon(TreeIcon::OpenNotebook).paint(&p, QRect(2, 5, 40, 40));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(accent);
    p.drawText(QRect(50, 2, size.width() - 50, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("NodeInfoPanel", "Corvanta"));
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(86, 84, 112));
    p.drawText(QRect(51, 30, size.width() - 51, 16), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return pixmap;
}

} // namespace

NodeInfoPanel::NodeInfoPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1Welcome"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without this a child widget does not paint its own background, and the white set below would
    // not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const QColor grey(86, 84, 112), navy(0, 0, 128);
    m_image2 = new QLabel(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(logo(QSize(213, 54), QColor(0x2f, 0x6d, 0xb5), tr("Notes file")));
    m_image4 = new QLabel(this);
    m_image4->setObjectName(QStringLiteral("Image4"));
    m_image4->setPixmap(logo(QSize(210, 50), QColor(0x1d, 0x4a, 0x80), tr("Notebook")));
    // Both logos sit in the layout, where a hidden widget takes no space, so whichever is shown
    // appears in the same place.
    m_image4->hide();
    auto *tagline = label(this, "RzLabel8", tr("Your notes, kept in order."), grey);
    // The wording of these five labels is a placeholder until the first setTexts.
    m_rzLabel1 = label(this, "RzLabel1", tr("Welcome"), QColor(255, 45, 45));
    m_rzLabel3 = label(this, "RzLabel3", tr("name of the node"), grey);
    m_rzLabel4 = label(this, "RzLabel4", tr("Contains no other NoteBooks"), navy);
    m_rzLabel5 = label(this, "RzLabel5", tr("and no Notes."), navy);
    m_rzLabel6 = label(this, "RzLabel6", tr("Has been changed recently, so needs saving."), QColor(255, 60, 60));
    auto *instructions = label(this, "RzLabel7",
                               tr("To add a new NoteBook, choose \"Add a new NoteBook\" from the Format "
                                  "main menu.\n\nTo add a new Note, choose \"Add a new Note page\" or "
                                  "press F10."),
                               grey);
    instructions->setWordWrap(true);
    // A long name wraps instead of forcing the panel wider.
    m_rzLabel3->setWordWrap(true);
    QFont bold = m_rzLabel1->font();
    bold.setBold(true);
    m_rzLabel1->setFont(bold);
    m_rzLabel3->setFont(bold);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setStyleSheet(QStringLiteral("color: #c0c0c0;"));
    // The version is filled in after translation, so a translated text must keep its %1.
    auto *version =
        label(this, "RzLabel2", tr("Corvanta version %1\nYour notes, never lost.").arg(QLatin1String(Version)), grey);
    version->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->setSpacing(4);
    layout->addWidget(m_image2);
    layout->addWidget(m_image4);
    layout->addWidget(tagline);
    layout->addSpacing(14);
    for (QLabel *l : {m_rzLabel1, m_rzLabel3})
        layout->addWidget(l);
    layout->addSpacing(8);
    for (QLabel *l : {m_rzLabel4, m_rzLabel5, m_rzLabel6})
        layout->addWidget(l);
    layout->addSpacing(14);
    layout->addWidget(instructions);
    // The stretch takes up all spare height, which holds the rule and the version at the bottom.
    layout->addStretch(1);
    layout->addWidget(rule);
    layout->addWidget(version);
}

// Replaces all five texts at once, so an empty `modified` wipes a notice left from an earlier
// call.
void NodeInfoPanel::setTexts(const NodeInfoTexts &texts)
{
    m_rzLabel1->setText(texts.heading);
    m_rzLabel3->setText(texts.name);
    m_rzLabel4->setText(texts.notebooks);
    m_rzLabel5->setText(texts.notes);
    m_rzLabel6->setText(texts.modified);
}

// Blanks the heading alone; the name, counts and notice stay, and the next setTexts brings a
// heading back.
void NodeInfoPanel::clearHeading()
{
    m_rzLabel1->clear();
}

// The two calls take opposite values, so one logo replaces the other.
void NodeInfoPanel::showFileLogo(bool file)
{
    m_image2->setVisible(file);
    m_image4->setVisible(!file);
}

QString NodeInfoPanel::heading() const
{
    return m_rzLabel1->text();
}
QString NodeInfoPanel::name() const
{
    return m_rzLabel3->text();
}
QString NodeInfoPanel::notebooks() const
{
    return m_rzLabel4->text();
}
QString NodeInfoPanel::notes() const
{
    return m_rzLabel5->text();
}
// Empty when the last texts carried no notice; before the first setTexts it returns the
// placeholder notice.
QString NodeInfoPanel::modified() const
{
    return m_rzLabel6->text();
}
bool NodeInfoPanel::showsFileLogo() const
{
    // isVisible() would be false whenever the panel itself is not on screen; isHidden() still
    // gives the choice made in showFileLogo.
    return !m_image2->isHidden();
}

} // namespace corvanta
