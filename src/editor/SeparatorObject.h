#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace corvanta {

// Draws a note's separator lines: an object character whose format carries
// the line's width and colour, as wide as the text area, so the line always
// stands on a line of its own.
class SeparatorObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit SeparatorObject(QObject *parent = nullptr) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument *document, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int posInDocument,
                    const QTextFormat &format) override;
};

} // namespace corvanta
