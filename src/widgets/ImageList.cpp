#include "widgets/ImageList.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace corvanta {
namespace {

// Every picture is designed on a 16 x 16 grid and scaled to the size asked
// for. Outlines are one unit wide and run along half units, and filled bars
// start and end on whole units, so at 16 and 32 pixels every edge falls on a
// pixel boundary and stays sharp.
constexpr qreal Grid = 16;

// One small palette for the whole set, so the pictures sit together on a
// toolbar. Fills are kept clearly lighter than outlines: the disabled form is
// a grey version that keeps only brightness, and the shapes must survive it.
const QColor Ink(0x33, 0x3d, 0x4b);
const QColor InkSoft(0x6a, 0x76, 0x87);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperShade(0xd9, 0xdf, 0xe8);
const QColor Rule(0x9d, 0xa9, 0xb9);
const QColor Blue(0x3b, 0x82, 0xd4);
const QColor BlueDark(0x1f, 0x57, 0x9c);
const QColor BlueLight(0xc6, 0xde, 0xf7);
const QColor Green(0x34, 0xa8, 0x4b);
const QColor Yellow(0xf6, 0xc4, 0x48);
const QColor YellowDark(0xb3, 0x7d, 0x0c);
const QColor YellowLight(0xff, 0xee, 0xae);
const QColor Red(0xdc, 0x4b, 0x3e);
const QColor Metal(0xcf, 0xd5, 0xdd);

// ---- Basic strokes and shapes ---------------------------------------------

QPen pen(const QColor &colour, qreal width = 1, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen result(colour, width);
    result.setCapStyle(cap);
    result.setJoinStyle(Qt::MiterJoin);
    result.setMiterLimit(1); // square corners stay square; sharp ones are bevelled, not spiked
    return result;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath rectangle(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

QPainterPath circle(const QPointF &centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A rectangle rounded only on one side, as the bowls of letters are.
QPainterPath roundedOn(const QRectF &r, qreal radius, Qt::Edge edge)
{
    QPainterPath round;
    round.addRoundedRect(r, radius, radius);
    QRectF square = r;
    switch (edge) {
    case Qt::RightEdge:
        square.setRight(r.right() - radius);
        break;
    case Qt::BottomEdge:
        square.setBottom(r.bottom() - radius);
        break;
    case Qt::LeftEdge:
        square.setLeft(r.left() + radius);
        break;
    case Qt::TopEdge:
        square.setTop(r.top() + radius);
        break;
    }
    return round.united(rectangle(square));
}

void outlined(QPainter &p, const QPainterPath &path, const QColor &fill, const QColor &edge)
{
    p.setPen(pen(edge));
    p.setBrush(fill);
    p.drawPath(path);
}

void box(QPainter &p, const QRectF &r, const QColor &fill, const QColor &edge, qreal radius = 0)
{
    p.setPen(pen(edge));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void solid(QPainter &p, const QPainterPath &path, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A white rim around a shape laid over another picture, to keep the two
// apart at small sizes.
void rim(QPainter &p, const QPainterPath &path)
{
    p.setPen(pen(Paper, 2));
    p.setBrush(Paper);
    p.drawPath(path);
}

// Lines of text, every other one shorter, the way a ragged paragraph looks.
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count, qreal step, const QColor &colour = Rule)
{
    for (int i = 0; i < count; ++i) {
        const qreal end = (i % 2 == 1) ? right - 2 : right;
        p.fillRect(QRectF(left, top + i * step, end - left, 1), colour);
    }
}

// ---- Shared pictures ------------------------------------------------------

struct SheetColours {
    QColor paper, fold, edge, rule;
};
const SheetColours PlainSheet{Paper, PaperShade, InkSoft, Rule};
const SheetColours WarmSheet{YellowLight, Yellow, YellowDark, QColor(0xd3, 0x9c, 0x2c)};

// A page with its top right corner folded down; `r` is its outline.
void drawSheet(QPainter &p, const QRectF &r, const SheetColours &c, int lines)
{
    const qreal fold = 4;
    const QPointF foldTop(r.right() - fold, r.top()), foldSide(r.right(), r.top() + fold);
    outlined(p, polygon({r.topLeft(), foldTop, foldSide, r.bottomRight(), r.bottomLeft()}), c.paper, c.edge);
    outlined(p, polygon({foldTop, QPointF(foldTop.x(), foldSide.y()), foldSide}), c.fold, c.edge);
    textLines(p, r.left() + 1.5, r.right() - 1.5, r.top() + fold + 1.5, lines, 2, c.rule);
}

const QRectF FullSheet(2.5, 0.5, 11, 15);
const QRectF SheetWithBadge(1.5, 0.5, 10, 14);

// A closed notebook from the front: cover, darker spine and a paper label.
void drawNotebook(QPainter &p, const QRectF &r)
{
    box(p, r, Blue, BlueDark);
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, 2, r.height() - 1), BlueDark);
    p.fillRect(QRectF(r.left() + 3.5, r.top() + 2.5, r.width() - 5, 3), Paper);
}

// The back of a folder with its tab, reaching to `right`.
QPainterPath folderBack(qreal right)
{
    return polygon({{0.5, 2.5}, {5.5, 2.5}, {7, 4.5}, {right, 4.5}, {right, 13.5}, {0.5, 13.5}});
}

// A program window with its title bar; returns the client area inside it.
QRectF drawWindow(QPainter &p, const QRectF &r)
{
    box(p, r, Paper, Ink);
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2), Blue);
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 2.5, r.width() - 1, 1), Ink);
    return QRectF(r.left() + 0.5, r.top() + 3.5, r.width() - 1, r.height() - 4);
}

void drawClock(QPainter &p, const QPointF &centre, qreal radius)
{
    p.setPen(pen(BlueDark, radius > 5 ? 1.5 : 1));
    p.setBrush(Paper);
    p.drawEllipse(centre, radius, radius);
    p.setPen(pen(Ink, 1, Qt::SquareCap));
    p.drawLine(centre, centre - QPointF(0, radius * 0.62));
    p.drawLine(centre, centre + QPointF(radius * 0.48, 0));
}

void drawCalendar(QPainter &p, const QRectF &r)
{
    box(p, r, Paper, InkSoft);
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 3), Red);
    // Binding rings over the top edge.
    for (qreal x : {r.left() + 2.5, r.right() - 3.5})
        p.fillRect(QRectF(x, r.top() - 1.5, 1, 3), Ink);
    // The days, with today picked out.
    const qreal top = r.top() + 5.5;
    for (int row = 0; top + row * 3 + 2 <= r.bottom(); ++row) {
        for (int col = 0; r.left() + 1.5 + col * 3 + 2 <= r.right(); ++col) {
            const bool today = row == 0 && col == 1;
            p.fillRect(QRectF(r.left() + 1.5 + col * 3, top + row * 3, 2, 2), today ? Red : Rule);
        }
    }
}

// Small marks in the bottom right corner, over the main picture.
void drawBadge(QPainter &p, const QPainterPath &shape, const QColor &colour)
{
    rim(p, shape);
    solid(p, shape, colour);
}

void drawPlusBadge(QPainter &p)
{
    drawBadge(p, rectangle(QRectF(9, 11, 6, 2)).united(rectangle(QRectF(11, 9, 2, 6))), Green);
}

void drawArrowBadge(QPainter &p)
{
    drawBadge(p, polygon({{11, 8}, {13, 8}, {13, 11}, {15, 11}, {12, 15}, {9, 11}, {11, 11}}), Green);
}

void drawStarBadge(QPainter &p)
{
    const QPointF centre(11.5, 11);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? 5 : 2.2;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    rim(p, path);
    outlined(p, path, Yellow, YellowDark);
}

// ---- Letters --------------------------------------------------------------

QPainterPath letterB()
{
    QPainterPath holes = roundedOn(QRectF(7, 4, 2, 2), 1, Qt::RightEdge);
    holes.addPath(roundedOn(QRectF(7, 10, 3, 2), 1, Qt::RightEdge));
    return roundedOn(QRectF(4, 2, 7, 6), 3, Qt::RightEdge)
        .united(roundedOn(QRectF(4, 8, 8, 6), 3, Qt::RightEdge))
        .subtracted(holes);
}

// Horizontal serifs with a leaning stem between them, so the serifs stay
// sharp at small sizes.
QPainterPath letterI()
{
    return rectangle(QRectF(7, 2, 6, 2))
        .united(rectangle(QRectF(3, 12, 6, 2)))
        .united(polygon({{8.75, 4}, {11.25, 4}, {7.25, 12}, {4.75, 12}}));
}

QPainterPath letterU()
{
    return roundedOn(QRectF(3, 1, 10, 11), 4.5, Qt::BottomEdge)
        .subtracted(roundedOn(QRectF(6, 0, 4, 9.5), 2, Qt::BottomEdge));
}

QPainterPath letterCapitalA()
{
    return polygon({{0, 14}, {3.5, 2}, {6.5, 2}, {10, 14}, {7.5, 14}, {6.8, 11.5}, {3.2, 11.5}, {2.5, 14}})
        .subtracted(polygon({{3.8, 9.5}, {6.2, 9.5}, {5, 5}}));
}

QPainterPath letterSmallA()
{
    // A single-storey "a": a bowl with the stem on its right, no taller than
    // the bowl so it does not read as a "d".
    QPainterPath bowl;
    bowl.addEllipse(QRectF(9.5, 7.5, 5.5, 6.5));
    QPainterPath counter;
    counter.addEllipse(QRectF(11.25, 9.25, 2, 3));
    return bowl.united(rectangle(QRectF(13.25, 7.5, 2, 6.5))).subtracted(counter);
}

// ---- The pictures ---------------------------------------------------------

void drawClosedNotebook(QPainter &p)
{
    drawNotebook(p, QRectF(3.5, 1.5, 10, 13));
}

void drawOpenNotebook(QPainter &p)
{
    box(p, QRectF(0.5, 4.5, 14, 10), Blue, BlueDark);
    outlined(p, polygon({{1.5, 2.5}, {7.5, 3.5}, {13.5, 2.5}, {13.5, 12.5}, {7.5, 13.5}, {1.5, 12.5}}), Paper, InkSoft);
    p.setPen(pen(InkSoft));
    p.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 13.5));
    for (qreal y : {6.0, 8.0, 10.0}) {
        p.fillRect(QRectF(3, y, 3, 1), Rule);
        p.fillRect(QRectF(9, y, 3, 1), Rule);
    }
}

void drawFolder(QPainter &p)
{
    outlined(p, folderBack(15.5), Yellow, YellowDark);
    p.fillRect(QRectF(1, 6, 14, 1), YellowDark);
}

void drawSelectedNote(QPainter &p)
{
    drawSheet(p, FullSheet, WarmSheet, 4);
}

void drawNote(QPainter &p)
{
    drawSheet(p, FullSheet, PlainSheet, 4);
}

void drawTime(QPainter &p)
{
    drawClock(p, QPointF(7.5, 7.5), 6.75);
}

void drawNewNotebook(QPainter &p)
{
    drawNotebook(p, QRectF(2.5, 0.5, 10, 13));
    drawPlusBadge(p);
}

void drawNewSubNotebook(QPainter &p)
{
    drawNotebook(p, QRectF(1.5, 0.5, 9, 11));
    // The new notebook in front of its parent.
    const QRectF child(7.5, 6.5, 7, 9);
    rim(p, rectangle(child));
    drawNotebook(p, child);
}

void drawBold(QPainter &p)
{
    solid(p, letterB(), Ink);
}

void drawDate(QPainter &p)
{
    drawCalendar(p, QRectF(1.5, 2.5, 13, 12));
}

void drawDateAndTime(QPainter &p)
{
    drawCalendar(p, QRectF(0.5, 1.5, 12, 11));
    const QPointF centre(11.5, 11.5);
    rim(p, circle(centre, 4));
    drawClock(p, centre, 4);
}

void drawEmail(QPainter &p)
{
    box(p, QRectF(0.5, 3.5, 15, 10), Paper, InkSoft);
    p.setPen(pen(InkSoft));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{0.5, 3.5}, {8, 9}, {15.5, 3.5}}));
}

void drawTextBackup(QPainter &p)
{
    drawSheet(p, SheetWithBadge, PlainSheet, 3);
    drawArrowBadge(p);
}

// What the indexes nothing uses show: a plain page, harmless anywhere.
void drawBlank(QPainter &p)
{
    drawSheet(p, FullSheet, PlainSheet, 0);
}

void drawHelp(QPainter &p)
{
    solid(p, circle(QPointF(8, 8), 7.5), Blue);
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.2, 10.4, 3.2, 10.4, 6.0);
    hook.cubicTo(10.4, 7.8, 8, 7.6, 8, 10);
    p.setPen(pen(Paper, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.fillRect(QRectF(7, 11, 2, 2), Paper);
}

void drawWeb(QPainter &p)
{
    const QPointF centre(7.5, 7.5);
    const QPainterPath globe = circle(centre, 7);
    solid(p, globe, Blue);
    p.save();
    p.setClipPath(globe);
    p.setPen(pen(BlueLight));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 3, 7);
    p.drawLine(QPointF(0, 7.5), QPointF(15, 7.5));
    p.drawLine(QPointF(0, 3.5), QPointF(15, 3.5));
    p.drawLine(QPointF(0, 11.5), QPointF(15, 11.5));
    p.restore();
    p.setPen(pen(BlueDark));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 7, 7);
}

void drawItalic(QPainter &p)
{
    solid(p, letterI(), Ink);
}

void drawNewFile(QPainter &p)
{
    drawSheet(p, SheetWithBadge, PlainSheet, 0);
    drawStarBadge(p);
}

void drawOpenFile(QPainter &p)
{
    // The back, a sheet of paper inside, and the front flap swung open.
    outlined(p, folderBack(13.5), YellowDark.lighter(130), YellowDark);
    box(p, QRectF(3.5, 5.5, 8, 6), Paper, InkSoft);
    outlined(p, polygon({{0.5, 13.5}, {3, 7.5}, {15.5, 7.5}, {13, 13.5}}), Yellow, YellowDark);
}

void drawBreakLine(QPainter &p)
{
    textLines(p, 1, 15, 1, 2, 2, InkSoft);
    p.fillRect(QRectF(1, 7, 14, 2), Blue);
    textLines(p, 1, 15, 12, 2, 2, InkSoft);
}

void drawPrint(QPainter &p)
{
    box(p, QRectF(4.5, 1.5, 7, 6), Paper, InkSoft);
    box(p, QRectF(1.5, 6.5, 13, 6), Metal, Ink, 1);
    p.fillRect(QRectF(12, 8, 1, 1), Green);
    box(p, QRectF(4.5, 10.5, 7, 5), Paper, InkSoft);
    textLines(p, 6, 10, 12, 2, 2);
}

void drawSave(QPainter &p)
{
    outlined(p, polygon({{1.5, 1.5}, {13, 1.5}, {14.5, 3}, {14.5, 14.5}, {1.5, 14.5}}), Blue, BlueDark);
    p.fillRect(QRectF(4, 2, 7, 4), Metal);
    p.fillRect(QRectF(8, 2.5, 2, 3), BlueDark);
    p.fillRect(QRectF(4, 9, 8, 5), Paper);
    textLines(p, 5, 11, 10, 2, 2);
}

void drawSearch(QPainter &p)
{
    p.setPen(pen(Ink, 2.5, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    p.setPen(pen(Ink, 1.5));
    p.setBrush(BlueLight);
    p.drawEllipse(QPointF(6.5, 6.5), 4.75, 4.75);
}

void drawSettings(QPainter &p)
{
    const QPointF centre(8, 8);
    QPainterPath gear = circle(centre, 5.25);
    const QPainterPath tooth = rectangle(QRectF(-1.4, -7.5, 2.8, 3.5));
    for (int i = 0; i < 8; ++i)
        gear = gear.united(QTransform().translate(centre.x(), centre.y()).rotate(i * 45.0).map(tooth));
    solid(p, gear.subtracted(circle(centre, 2.25)), InkSoft);
}

// The tree above the page, in a tall window.
void drawVerticalView(QPainter &p)
{
    const QRectF client = drawWindow(p, QRectF(3.5, 0.5, 9, 15));
    p.fillRect(QRectF(client.left(), client.top(), client.width(), 4), BlueLight);
    p.fillRect(QRectF(client.left(), client.top() + 4, client.width(), 1), Ink);
    textLines(p, client.left() + 1, client.right() - 1, client.top() + 6, 2, 2);
}

void drawNewNote(QPainter &p)
{
    drawSheet(p, SheetWithBadge, PlainSheet, 3);
    drawPlusBadge(p);
}

void drawUnderline(QPainter &p)
{
    solid(p, letterU(), Ink);
    p.fillRect(QRectF(2, 13, 12, 2), Blue);
}

// Paragraph alignment: lines of two lengths, placed by `offset`, which maps a
// line length to its left end.
template <typename Offset> void drawAlignment(QPainter &p, Offset offset, bool justified = false)
{
    for (int i = 0; i < 5; ++i) {
        const bool shortLine = justified ? i == 4 : i % 2 == 1;
        const qreal length = shortLine ? 8 : 14;
        p.fillRect(QRectF(offset(length), 2 + i * 3, length, 1), Ink);
    }
}

void drawAlignLeft(QPainter &p)
{
    drawAlignment(p, [](qreal) { return 1.0; });
}

void drawAlignCentre(QPainter &p)
{
    drawAlignment(p, [](qreal length) { return (Grid - length) / 2; });
}

void drawAlignRight(QPainter &p)
{
    drawAlignment(p, [](qreal length) { return Grid - 1 - length; });
}

void drawJustify(QPainter &p)
{
    drawAlignment(
        p, [](qreal) { return 1.0; }, true);
}

void drawFont(QPainter &p)
{
    solid(p, letterCapitalA(), Ink);
    solid(p, letterSmallA(), Blue);
}

// The tree beside the page, in a wide window.
void drawHorizontalView(QPainter &p)
{
    const QRectF client = drawWindow(p, QRectF(0.5, 2.5, 15, 11));
    p.fillRect(QRectF(client.left(), client.top(), 5, client.height()), BlueLight);
    p.fillRect(QRectF(client.left() + 5, client.top(), 1, client.height()), Ink);
    textLines(p, client.left() + 7, client.right() - 1, client.top() + 1, 3, 2);
}

void drawStrikeOut(QPainter &p)
{
    solid(p, letterCapitalA(), Ink);
    p.fillRect(QRectF(1, 8, 14, 1.5), Red);
}

// List items: a mark drawn by `mark` at the left of each of three lines.
template <typename Mark> void drawListLines(QPainter &p, Mark mark)
{
    for (int i = 0; i < 3; ++i) {
        const qreal top = 2 + i * 5;
        mark(QRectF(1, top, 3, 3));
        p.fillRect(QRectF(6, top + 1, 9, 1), Ink);
    }
}

void drawBulletedList(QPainter &p)
{
    drawListLines(p, [&p](const QRectF &at) { solid(p, circle(at.center(), 1.5), Blue); });
}

void drawNumberedList(QPainter &p)
{
    drawListLines(p, [&p](const QRectF &at) { p.fillRect(QRectF(at.left() + 1, at.top() - 0.5, 1.2, 4), Blue); });
}

void drawCheckList(QPainter &p)
{
    drawListLines(p, [&p](const QRectF &at) { rim(p, rectangle(at)); });
    p.setPen(QPen(Green, 1.4));
    p.drawLine(QPointF(1, 3.5), QPointF(2.5, 5));
    p.drawLine(QPointF(2.5, 5), QPointF(5, 1));
}

void drawInlineCode(QPainter &p)
{
    // The brackets in a strong colour, which the dark theme's lighter ink
    // leaves alone: light ink on the light box would melt into it.
    p.fillRect(QRectF(0.5, 3.5, 15, 9), PaperShade);
    p.setPen(QPen(BlueDark, 1.4));
    p.drawPolyline(QPolygonF{QPointF(5, 5), QPointF(2.5, 8), QPointF(5, 11)});
    p.drawPolyline(QPolygonF{QPointF(11, 5), QPointF(13.5, 8), QPointF(11, 11)});
    p.drawLine(QPointF(9, 4.5), QPointF(7, 11.5));
}

// Nesting a list item: lines moved right or left, with an arrow that way.
void drawListLevel(QPainter &p, bool deeper)
{
    for (int i = 0; i < 4; ++i) {
        const bool moved = i == 1 || i == 2;
        p.fillRect(QRectF(moved ? 7 : 1, 2 + i * 4, moved ? 8 : 14, 1.2), Ink);
    }
    const qreal tip = deeper ? 5 : 1, back = deeper ? 1 : 5;
    solid(p, polygon({QPointF(back, 5), QPointF(tip, 8), QPointF(back, 11)}), Blue);
}

void drawIndentList(QPainter &p)
{
    drawListLevel(p, true);
}

void drawOutdentList(QPainter &p)
{
    drawListLevel(p, false);
}

// A grid of three rows and three columns, the top row shaded as a header.
void drawTable(QPainter &p)
{
    p.fillRect(QRectF(1.5, 2.5, 13, 3.5), PaperShade);
    p.setPen(QPen(Ink, 1));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    for (const qreal y : {6.0, 9.75})
        p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
    for (const qreal x : {5.83, 10.17})
        p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}

using Drawing = void (*)(QPainter &);

constexpr std::array<Drawing, 45> Drawings = {
    drawClosedNotebook, // 0
    drawOpenNotebook,   // 1
    drawFolder,         // 2
    drawSelectedNote,   // 3
    drawNote,           // 4
    drawTime,           // 5
    drawNewNotebook,    // 6
    drawNewSubNotebook, // 7
    drawBold,           // 8
    drawDate,           // 9
    drawDateAndTime,    // 10
    drawEmail,          // 11
    drawTextBackup,     // 12
    drawBlank,          // 13
    drawHelp,           // 14
    drawWeb,            // 15
    drawItalic,         // 16
    drawNewFile,        // 17
    drawOpenFile,       // 18
    drawBreakLine,      // 19
    drawPrint,          // 20
    drawSave,           // 21
    drawSearch,         // 22
    drawSettings,       // 23
    drawVerticalView,   // 24
    drawNewNote,        // 25
    drawUnderline,      // 26
    drawBlank,          // 27
    drawBlank,          // 28
    drawBlank,          // 29
    drawAlignLeft,      // 30
    drawAlignCentre,    // 31
    drawAlignRight,     // 32
    drawJustify,        // 33
    drawBlank,          // 34
    drawFont,           // 35
    drawHorizontalView, // 36
    drawStrikeOut,      // 37
    drawBulletedList,   // 38
    drawNumberedList,   // 39
    drawCheckList,      // 40
    drawInlineCode,     // 41
    drawIndentList,     // 42
    drawOutdentList,    // 43
    drawTable,          // 44
};

constexpr int IconSizes[] = {16, 24, 32};

} // namespace

QPixmap imageListPixmap(int index, int size)
{
    if (size <= 0)
        return {};
    const bool known = index >= 0 && index < int(Drawings.size());
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);
    (known ? Drawings[size_t(index)] : drawBlank)(p);
    return pixmap;
}

namespace {

// The picture with its dark greys (the ink of letters, lines and outlines)
// turned light, so it stands out on a dark window; colours stay.
QPixmap lightInk(const QPixmap &picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor colour = QColor::fromRgba(line[x]);
            if (colour.alpha() == 0 || colour.hslSaturation() > 90 || colour.lightness() >= 128)
                continue;
            colour.setHsl(colour.hslHue(), colour.hslSaturation(), 230 - colour.lightness() / 2, colour.alpha());
            line[x] = colour.rgba();
        }
    }
    QPixmap light = QPixmap::fromImage(image);
    light.setDevicePixelRatio(picture.devicePixelRatio());
    return light;
}

// An icon whose pictures are drawn when they are first shown, each size on
// its own. The window's commands hold over a hundred icons, most of them out
// of sight until a menu opens, and a toolbar shows only the small size;
// drawing every size of every icon while the window was built took a good
// part of start-up. The sizes drawn so far make an ordinary icon, which picks
// among them and derives the disabled form as any icon does.
class DrawnOnDemand : public QIconEngine {
public:
    explicit DrawnOnDemand(int index) : m_index(index) {}

    QIconEngine *clone() const override { return new DrawnOnDemand(m_index); }
    QString key() const override { return QStringLiteral("DrawnOnDemand"); }
    bool isNull() override { return false; }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        drawnFor(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnFor(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnFor(size).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawnFor(size * scale).pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : IconSizes)
            sizes << QSize(side, side);
        return sizes;
    }

private:
    // The icon with the size an icon of all sizes would pick for `wanted`
    // drawn: the smallest that covers it, else the largest.
    // On a dark window the pictures' dark ink is drawn light.
    const QIcon &drawnFor(const QSize &wanted)
    {
        size_t slot = 0;
        while (slot + 1 < std::size(IconSizes) && IconSizes[slot] * IconSizes[slot] < wanted.width() * wanted.height())
            ++slot;
        const size_t look = QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? 1 : 0;
        if (!m_done[look][slot]) {
            m_done[look][slot] = true;
            const QPixmap drawn = imageListPixmap(m_index, IconSizes[slot]);
            m_drawn[look].addPixmap(look == 1 ? lightInk(drawn) : drawn);
        }
        return m_drawn[look];
    }

    int m_index;
    std::array<QIcon, 2> m_drawn; // on a light window, on a dark one
    std::array<std::array<bool, std::size(IconSizes)>, 2> m_done{};
};

} // namespace

QIcon imageList1(int index)
{
    return QIcon(new DrawnOnDemand(index));
}

} // namespace corvanta
