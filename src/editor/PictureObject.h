#pragma once

#include <QObject>
#include <QTextObjectInterface>

namespace corvanta {

// Draws a note's pictures. The layout takes a picture's size from its format
// (read from the file's header when it was put in); the picture itself is
// decoded only when it is drawn, through the shared PictureCache. A picture
// that does not decode is drawn as a crossed frame, one too large for the
// budget as a frame that says so; either way its bytes stay in the note.
class PictureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit PictureObject(QObject *parent = nullptr) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument *document, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int posInDocument,
                    const QTextFormat &format) override;

    // The text in the frame of a picture too large to show.
    static QString tooLargeText(QSize size);
};

} // namespace corvanta
