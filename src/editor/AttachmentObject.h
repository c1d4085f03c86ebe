#pragma once

#include "notebody/NoteBody.h"

#include <QIcon>
#include <QObject>
#include <QTextFormat>
#include <QTextObjectInterface>

class QTextDocument;

namespace corvanta {

// An attached file in the editor's document: an object character whose
// format carries the file's name and bytes. The numbers stand apart from the
// other note properties, which grow from the low end.
namespace noteprops {
inline constexpr int AttachmentName = QTextFormat::UserProperty + 40; // QString
inline constexpr int AttachmentData = QTextFormat::UserProperty + 41; // QByteArray, the file's bytes
inline constexpr int AttachmentObject = QTextFormat::UserObject + 40;
} // namespace noteprops

QTextCharFormat attachmentFormat(const Attachment &attachment, const QTextCharFormat &textFormat);
bool isAttachmentFormat(const QTextFormat &format);
Attachment attachmentOfFormat(const QTextFormat &format);

// What the note shows of an attached file: its name and size ("report.pdf
// (1.2 MB)").
QString attachmentCaption(const QString &name, qint64 size);
// The desktop's icon for the file's type (by its name), else a paper clip.
QIcon attachmentIcon(const QString &name);

// Draws an attached file as a framed box: its icon, then its caption, on
// the screen and on paper alike.
class AttachmentObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit AttachmentObject(QObject *parent = nullptr) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument *document, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int posInDocument,
                    const QTextFormat &format) override;
};

} // namespace corvanta
