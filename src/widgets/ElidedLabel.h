#pragma once

#include <QLabel>

namespace corvanta {

// A one-line label that keeps its width when the text is longer: the text
// is cut with an ellipsis instead of pushing the label wider. text() is
// always the whole text; shownText() is what fits.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QString shownText() const;

    // As narrow as an ellipsis: the label never asks for its whole text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A text cut short is shown whole in the label's tooltip, so a long
    // message (a reason, a path) can still be read in a narrow window.
    bool event(QEvent *event) override;
};

} // namespace corvanta
