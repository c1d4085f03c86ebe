// Zoom: the note is laid out for a paint device whose resolution is the
// screen's times the zoom, so every stored size (points, pictures,
// separator lines) is drawn larger or smaller while the note, its printing
// and its exports keep the sizes it has.

#include "editor/NoteEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>

namespace corvanta {
namespace {

constexpr double InchesPerMetre = 1 / 0.0254;

int screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

void NoteEditor::setZoom(int percent)
{
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    const double dotsPerMetre = screenDpi() * InchesPerMetre * percent / 100.0;
    m_zoomDevice.setDotsPerMeterX(qRound(dotsPerMetre));
    m_zoomDevice.setDotsPerMeterY(qRound(dotsPerMetre));
    // Laid out again even when the device stays the same: its resolution
    // changed.
    applyZoom(document());
    document()->markContentsDirty(0, document()->characterCount());
    // The caret stays in sight at the new size.
    ensureCursorVisible();
    emit zoomChanged(m_zoom);
}

void NoteEditor::zoomBy(int steps)
{
    // Steps of a tenth near the normal size, larger ones further out, as
    // word processors zoom.
    static constexpr int Levels[] = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};
    const int *at = std::lower_bound(std::begin(Levels), std::end(Levels), m_zoom);
    const auto index = std::distance(std::begin(Levels), at);
    const auto next = steps > 0 ? index + (at != std::end(Levels) && *at == m_zoom ? 1 : 0) : index - 1;
    setZoom(Levels[std::clamp<qsizetype>(next, 0, std::size(Levels) - 1)]);
}

void NoteEditor::applyZoom(QTextDocument *document)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    QPaintDevice *device = m_zoom == 100 ? nullptr : &m_zoomDevice;
    if (layout->paintDevice() == device)
        return;
    layout->setPaintDevice(device);
    document->markContentsDirty(0, document->characterCount());
}

void NoteEditor::wheelEvent(QWheelEvent *event)
{
    // Qt's own Ctrl+wheel changes only the default font, which no stored
    // text uses.
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0)
            zoomBy(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

} // namespace corvanta
