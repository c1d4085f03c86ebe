#include "app/StatusPanels.h"

#include "widgets/CountPhrase.h"

#include <QLocale>

namespace corvanta {

StatusPanels::StatusPanels(QStatusBar *bar)
{
    struct Design {
        int width;
        Qt::Alignment alignment;
        const char *text;
        const char *widest; // the longest text it shows, so nothing is clipped
    };
    const Design designs[] = {
        {85, Qt::AlignCenter, "0000 Notebooks", "0000 NoteBooks"},
        {65, Qt::AlignCenter, "0000 notes", "0000 Notes"},
        {130, Qt::AlignCenter, "00:00:00 Thu 31 Nov 01", "00:00 Wed 30 Sep 00"},
        {50, Qt::AlignLeft | Qt::AlignVCenter, " Welcome to Corvanta", ""},
    };
    for (int i = 0; i < 4; ++i) {
        const Design &design = designs[i];
        auto *label = new QLabel(QString::fromLatin1(design.text), bar);
        label->setAlignment(design.alignment);
        label->setMinimumWidth(std::max(
            design.width, label->fontMetrics().horizontalAdvance(QString::fromLatin1(design.widest)) + 16));
        bar->addWidget(label, i == Message ? 1 : 0);
        m_labels[size_t(i)] = label;
    }
}

void StatusPanels::setText(Panel panel, const QString &text)
{
    m_labels[size_t(panel)]->setText(text);
}

QString StatusPanels::text(Panel panel) const
{
    return m_labels[size_t(panel)]->text();
}

QString StatusPanels::notebooksText(int count)
{
    return countPhrase(count, "No NoteBooks", "1 NoteBook", "%1 NoteBooks");
}

QString StatusPanels::notesText(int count)
{
    return countPhrase(count, "Zero Notes", "1 Note", "%1 Notes");
}

QString StatusPanels::clockText(const QDateTime &when)
{
    return QLocale::system().toString(when, QStringLiteral("HH:mm ddd dd MMM yy"));
}

} // namespace corvanta
