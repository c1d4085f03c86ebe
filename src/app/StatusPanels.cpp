#include "app/StatusPanels.h"

#include "widgets/CountPhrase.h"
#include "widgets/ElidedLabel.h"

#include <QLocale>

namespace corvanta {

StatusPanels::StatusPanels(QStatusBar *bar)
{
    struct Design {
        int width = 0; // 0: takes the rest of the bar
        Qt::Alignment alignment;
        const char *text = nullptr;
    };
    // The first three panels keep their widths however narrow the window is
    // (the vertical view is 350 pixels wide); a text that does not fit is cut
    // rather than pushing a panel over its neighbour.
    const Design designs[] = {
        {85, Qt::AlignCenter, "0000 Notebooks"},
        {65, Qt::AlignCenter, "0000 notes"},
        {130, Qt::AlignCenter, "00:00:00 Thu 31 Nov 01"},
        {0, Qt::AlignLeft | Qt::AlignVCenter, " Welcome to Corvanta"},
    };
    for (int i = 0; i < 4; ++i) {
        const Design &design = designs[i];
        auto *label = new ElidedLabel(QString::fromLatin1(design.text), bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setAlignment(design.alignment);
        if (design.width > 0)
            label->setFixedWidth(design.width);
        bar->addWidget(label, design.width > 0 ? 0 : 1);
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

QString StatusPanels::shownText(Panel panel) const
{
    return m_labels[size_t(panel)]->shownText();
}

QString StatusPanels::notebooksText(int count)
{
    return countPhrase(count, "StatusPanels", QT_TRANSLATE_NOOP("StatusPanels", "No NoteBooks"),
                       QT_TRANSLATE_NOOP("StatusPanels", "1 NoteBook"),
                       QT_TRANSLATE_NOOP("StatusPanels", "%1 NoteBooks"));
}

QString StatusPanels::notesText(int count)
{
    return countPhrase(count, "StatusPanels", QT_TRANSLATE_NOOP("StatusPanels", "Zero Notes"),
                       QT_TRANSLATE_NOOP("StatusPanels", "1 Note"), QT_TRANSLATE_NOOP("StatusPanels", "%1 Notes"));
}

QString StatusPanels::clockText(const QDateTime &when)
{
    return QLocale().toString(when, QStringLiteral("HH:mm ddd dd MMM yy")); // not a text
}

} // namespace corvanta
