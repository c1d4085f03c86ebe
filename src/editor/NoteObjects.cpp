#include "editor/NoteObjects.h"

#include "editor/AttachmentObject.h"
#include "editor/BodyBridge.h"
#include "editor/PictureObject.h"
#include "editor/SeparatorObject.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextDocument>

namespace corvanta {

void installNoteObjects(QTextDocument *document)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    if (!layout->handlerForObject(noteprops::SeparatorObject))
        layout->registerHandler(noteprops::SeparatorObject, new SeparatorObject(layout));
    if (!layout->handlerForObject(noteprops::AttachmentObject))
        layout->registerHandler(noteprops::AttachmentObject, new AttachmentObject(layout));
    // Takes the place of Qt's own image handler, which would decode every
    // picture of the note as it is laid out and keep them all.
    if (!dynamic_cast<PictureObject *>(layout->handlerForObject(QTextFormat::ImageObject)))
        layout->registerHandler(QTextFormat::ImageObject, new PictureObject(layout));
}

qreal deviceScale(const QTextDocument *document)
{
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    if (!device)
        return 1;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? screen->logicalDotsPerInchY() : 96;
    return device->logicalDpiY() / screenDpi;
}

} // namespace corvanta
