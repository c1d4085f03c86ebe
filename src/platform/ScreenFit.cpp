#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace corvanta {
namespace {

// Enough of the title strip to grab it with the mouse.
constexpr int TitleStripHeight = 24;
constexpr int GrabWidth = 48;

long long distanceSquared(const QRect &area, const QPoint &point)
{
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QPoint reachablePosition(const QRect &frame, const QList<QRect> &screens)
{
    const QRect titleStrip(frame.topLeft(), QSize(frame.width(), std::min(frame.height(), TitleStripHeight)));
    for (const QRect &screen : screens) {
        const QRect shown = screen.intersected(titleStrip);
        if (shown.width() >= std::min(GrabWidth, frame.width()) && shown.height() > 0)
            return frame.topLeft();
    }
    if (screens.isEmpty())
        return frame.topLeft();
    const QRect *nearest = &screens.first();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect &screen : screens) {
        const long long d = distanceSquared(screen, frame.center());
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    // Fitted inside the screen; a window larger than it keeps its top left corner on it.
    const int x = std::max(nearest->left(), std::min(frame.left(), nearest->right() + 1 - frame.width()));
    const int y = std::max(nearest->top(), std::min(frame.top(), nearest->bottom() + 1 - frame.height()));
    return {x, y};
}

QSize fittedSize(QSize size, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return size;
    QSize largest(0, 0);
    for (const QRect &screen : screens)
        largest = largest.expandedTo(screen.size());
    return size.boundedTo(largest);
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace corvanta
