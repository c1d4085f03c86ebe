#pragma once

#include <QDateTime>
#include <QStatusBar>

#include <array>

namespace corvanta {

class ElidedLabel;

// The four panels of the status bar: notebooks, notes, clock, and a last one
// shared by the modified mark, hints and the file path.
class StatusPanels {
public:
    enum Panel { Notebooks = 0, Notes = 1, Clock = 2, Message = 3 };

    explicit StatusPanels(QStatusBar *bar);

    void setText(Panel panel, const QString &text);
    QString text(Panel panel) const;
    // The part of the text that fits the panel.
    QString shownText(Panel panel) const;

    static QString notebooksText(int count);
    static QString notesText(int count);
    // "hh:nn ddd dd mmm yy" with the system's day and month names.
    static QString clockText(const QDateTime &when);

private:
    std::array<ElidedLabel *, 4> m_labels{};
};

} // namespace corvanta
