/*
 * Works out window positions and sizes that fit the screens at hand. Both position functions pick
 * a screen with nearestScreen() and clamp the frame to it with fittedInside(), but
 * reachablePosition() first accepts a frame whose title strip shows enough. An empty screen list
 * returns the input unchanged, which also keeps nearestScreen() from being called with nothing to
 * choose from.
 */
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
    // Zero on an axis where the point lies within the area, so a point inside has distance 0.
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

const QRect &nearestScreen(const QList<QRect> &screens, QPoint point)
{
    const QRect *nearest = &screens.first();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect &screen : screens) {
        const long long d = distanceSquared(screen, point);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    return *nearest;
}

// Fitted inside the screen; a window larger than it keeps its top left corner on it.
QPoint fittedInside(const QRect &frame, const QRect &screen)
{
    // right() is the last pixel inside, hence the 1: on a screen from 0 to 1919, a frame 400 wide
    // at 1800 moves to 1920 - 400 = 1520. One 2500 wide would give -580, and the outer max puts it
    // at 0.
    const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
    const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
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
    return fittedInside(frame, nearestScreen(screens, frame.center()));
}

QPoint wholeOnScreen(const QRect &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    return fittedInside(frame, nearestScreen(screens, frame.topLeft()));
}

QSize fittedSize(QSize size, const QList<QRect> &screens, QSize frameExtent)
{
    if (screens.isEmpty())
        return size;
    // Width and height grow separately, so screens of 1920x1080 and 1080x1920 give 1920x1920.
    QSize largest(0, 0);
    for (const QRect &screen : screens)
        largest = largest.expandedTo(screen.size());
    return size.boundedTo((largest - frameExtent).expandedTo(QSize(1, 1)));
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace corvanta
