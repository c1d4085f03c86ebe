#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QAbstractTextDocumentLayout;

namespace corvanta {

// Draws a note's pictures. The layout takes a picture's size from its format
// (read from the file's header when it was put in); the picture itself is
// decoded only when it is drawn, through the shared PictureCache; on the
// screen a large one is decoded on a worker thread and drawn as an empty
// frame until it is ready. A picture that does not decode is drawn as a
// crossed frame, one too large for the budget (alone or beside the others
// on show) as a frame that says so; either way its bytes stay in the note.
class PictureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Draws for `layout`, and has it draw again when a picture is decoded.
    explicit PictureObject(QAbstractTextDocumentLayout *layout);

    QSizeF intrinsicSize(QTextDocument *document, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int posInDocument,
                    const QTextFormat &format) override;

    // The texts in the frame of a picture too large to show, and of one
    // that does not fit beside the pictures on show.
    static QString tooLargeText(QSize size);
    static QString noRoomText();
};

} // namespace corvanta
