#pragma once

// Reading a printed PDF back with poppler-utils (pdfinfo, pdftotext,
// pdfimages), programs that know nothing of ours.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace testing {

inline bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

// What a program prints, or "<failed>" when it does not run to a good end.
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One line of pdfinfo, e.g. "Pages" or "Title", without its label.
inline QString pdfInfo(const QString &pdf, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(toolOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The text of one page (from 1), with the layout kept.
inline QString pdfPageText(const QString &pdf, int page)
{
    return toolOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                       QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The box around every word on every page, in points from the top left.
inline QList<QRectF> pdfWordBoxes(const QString &pdf)
{
    const QString html = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"));
    QList<QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return boxes;
}

// The number of pictures on all pages.
inline int pdfImageCount(const QString &pdf)
{
    const QStringList lines =
        toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    return std::max<int>(0, int(lines.size()) - 2); // two header lines
}

// The outline (bookmarks) as qpdf reads it, in order: "title page" with the
// page from 1, after one "> " for each level it is deep.
inline QStringList pdfOutline(const QString &pdf)
{
    const QString json =
        toolOutput(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    QStringList found;
    const std::function<void(const QJsonArray &, int)> walk = [&](const QJsonArray &items, int depth) {
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            found << QStringLiteral("> ").repeated(depth) + item.value(QStringLiteral("title")).toString() + u' ' +
                    QString::number(item.value(QStringLiteral("destpageposfrom1")).toInt());
            walk(item.value(QStringLiteral("kids")).toArray(), depth + 1);
        }
    };
    walk(QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("outlines")).toArray(), 0);
    return found;
}

} // namespace testing
