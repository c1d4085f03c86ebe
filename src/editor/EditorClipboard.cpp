#include "editor/EditorClipboard.h"

#include "document/UserFileRead.h"
#include "editor/BodyBridge.h"
#include "editor/ClipboardCode.h"
#include "editor/ClipboardLists.h"
#include "notebody/BodyCodec.h"
#include "notebody/PictureDecoder.h"
#include "notebody/PicturePng.h"
#include "notebody/PlainText.h"
#include "passes/HtmlTables.h"
#include "passes/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextDocument>
#include <QUrl>

namespace corvanta {
namespace {

bool hasContent(const std::vector<Paragraph> &paragraphs)
{
    return std::any_of(paragraphs.begin(), paragraphs.end(), [](const Paragraph &p) { return !p.items.empty(); });
}

QString colorName(const QColor &color)
{
    return QColor::fromRgb(color.rgb()).name(QColor::HexRgb);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A font name as a CSS string in a style attribute that Qt's HTML reader,
// which pastes it back, reads as browsers do: a quote or a backslash escaped
// by a backslash (Qt misreads hex escapes), control characters, which a CSS
// string cannot hold, left out. Escaping the attribute keeps it whole.
QString cssString(const QString &name)
{
    QString out = QStringLiteral("'");
    for (QChar c : name) {
        if (c == u'\'' || c == u'\\')
            out += u'\\';
        if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out + u'\'';
}

QString spanStyle(const TextStyle &style)
{
    // The name goes in after the numbers: a "%2" in it stays as it is.
    QString css = QStringLiteral("font-family:") + cssString(style.FontName).toHtmlEscaped() +
        QStringLiteral("; font-size:%1pt; font-weight:%2; font-style:%3; ")
            .arg(style.Size)
            .arg(style.has(ffBold) ? 700 : 400)
            .arg(style.has(ffItalic) ? QStringLiteral("italic") : QStringLiteral("normal"));
    QStringList decoration;
    if (style.has(ffUnderline))
        decoration << QStringLiteral("underline");
    if (style.has(ffStrikeOut))
        decoration << QStringLiteral("line-through");
    css += QStringLiteral("text-decoration:%1; color:%2")
               .arg(decoration.isEmpty() ? QStringLiteral("none") : decoration.join(u' '), colorName(style.Color));
    if (style.BackColor.isValid())
        css += QStringLiteral("; background-color:%1").arg(colorName(style.BackColor));
    return css;
}

// The picture as a data: address. Its format comes from the note, so it is
// only named when it is one browsers show; any other is sent as PNG, and a
// picture that does not decode is left out.
std::optional<QString> pictureDataUrl(const Picture &picture)
{
    static const std::pair<const char *, const char *> shown[] = {
        {"png", "image/png"}, {"jpg", "image/jpeg"},   {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
        {"bmp", "image/bmp"}, {"ico", "image/x-icon"}, {"webp", "image/webp"},
    };
    const QByteArray format = picture.format.toLower();
    for (const auto &[name, type] : shown) {
        if (format == name)
            return QStringLiteral("data:%1;base64,").arg(QLatin1StringView(type)) +
                QString::fromLatin1(picture.data.toBase64());
    }
    const std::optional<PngPicture> png = pictureAsPng(picture);
    if (!png)
        return std::nullopt;
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png->png.toBase64());
}

// The body's paragraphs, their runs' styles found or appended in `sheet`.
std::vector<Paragraph> adoptStyles(NoteBody &&body, TextStyleSheet &sheet)
{
    std::vector<int> mapped(size_t(body.styles.count()), -1);
    for (Paragraph &paragraph : body.paragraphs) {
        for (BodyItem &item : paragraph.items) {
            if (auto *run = std::get_if<TextRun>(&item)) {
                int &target = mapped[size_t(run->style)];
                if (target < 0)
                    target = sheet.findOrAppend(body.styles.at(run->style));
                run->style = target;
            }
        }
    }
    return std::move(body.paragraphs);
}

std::optional<std::vector<Paragraph>> fromNoteFormat(const QByteArray &bytes, TextStyleSheet &sheet,
                                                     std::vector<ListFormat> &lists, std::vector<BlockFormat> &blocks)
{
    DecodedBody decoded = decodeBody(bytes);
    if (decoded.source != DecodedBody::Native)
        return std::nullopt;
    lists = std::move(decoded.body.lists);
    blocks = std::move(decoded.body.blocks);
    return adoptStyles(std::move(decoded.body), sheet);
}

// Pasted HTML as Qt reads it, but for the files its pictures name: Qt would
// open any path and read it to its end (a FIFO holds the window, /dev/zero
// never ends), so a file of this computer is read as a file the user
// picked, and nothing is fetched from anywhere else. A picture refused so
// is left out.
class PastedDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            return QTextDocument::loadResource(type, name);
        if (!name.isLocalFile() && !name.scheme().isEmpty())
            return {};
        const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
        UserFileRead read = readUserFile(path, wholeNoteLimit());
        if (!read.ok())
            return {};
        return read.bytes; // QVariant takes a QByteArray by reference: its data is shared, not copied
    }
};

std::vector<Paragraph> fromHtml(const QString &html, TextStyleSheet &sheet, int caretStyle,
                                std::vector<ListFormat> &lists, std::vector<BlockFormat> &blocks)
{
    PastedDocument document;
    QStringList codeLanguages;
    document.setHtml(markPreformatted(markCheckBoxes(html), codeLanguages));
    makePreformattedCode(document, codeLanguages);
    BodyReadOptions options;
    options.baseStyle = caretStyle;
    options.foreign = true;
    options.lists = &lists;
    options.blocks = &blocks;
    std::vector<Paragraph> paragraphs = readParagraphs(document, sheet, options);
    takeCheckBoxMarks(paragraphs, lists);
    return paragraphs;
}

// The name rich text goes by on this clipboard: "text/rtf" on X11 and
// Wayland, "application/rtf" from some programs, "Rich Text Format" on Windows.
QString rtfFormatOf(const QMimeData *data)
{
    for (const char *type :
         {"text/rtf", "application/rtf", "text/richtext", "application/x-qt-windows-mime;value=\"Rich Text Format\""}) {
        QString name = QString::fromLatin1(type);
        if (data->hasFormat(name))
            return name;
    }
    return {};
}

std::vector<Paragraph> fromText(const QString &text, int caretStyle, int caretParaStyle)
{
    std::vector<Paragraph> paragraphs;
    const auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < text.size() && !isBreak(text.at(end)))
            ++end;
        Paragraph paragraph;
        paragraph.paraStyle = caretParaStyle;
        if (end > start)
            paragraph.items.push_back(TextRun{caretStyle, text.mid(start, end - start)});
        paragraphs.push_back(std::move(paragraph));
        if (end >= text.size())
            break;
        start = end + ((text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n') ? 2 : 1);
    }
    return paragraphs;
}

std::optional<Picture> fromImage(const QMimeData *data)
{
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return Picture{png, QByteArrayLiteral("png")};
}

QString separatorHtml(const SeparatorLine &line)
{
    return QStringLiteral("<hr style=\"border:none; height:%1px; color:%2; background-color:%2\">")
        .arg(line.width)
        .arg(colorName(line.color));
}

// A text run or a picture, inside its paragraph's <p>.
QString inlineItemHtml(const NoteBody &body, const BodyItem &item)
{
    if (const auto *run = std::get_if<TextRun>(&item)) {
        const TextStyle &style = body.styles.at(body.styles.isValidIndex(run->style) ? run->style : 0);
        // A link to another note means nothing to another program: its text goes alone.
        const QString href = !run->webLink.isEmpty() ? run->webLink.toHtmlEscaped()
            : style.Jump && run->noteLink.isNull()   ? QStringLiteral("#")
                                                     : QString();
        const QString tag = href.isEmpty() ? QStringLiteral("span") : QStringLiteral("a");
        return QStringLiteral("<%1%2 style=\"%3\">%4</%1>")
            .arg(tag, href.isEmpty() ? QString() : QStringLiteral(" href=\"%1\"").arg(href), spanStyle(style),
                 escaped(run->text));
    }
    if (const auto *picture = std::get_if<Picture>(&item)) {
        const QString size = picture->isSized()
            ? QStringLiteral(" width=\"%1\" height=\"%2\"").arg(picture->shownWidth).arg(picture->shownHeight)
            : QString();
        if (const std::optional<QString> url = pictureDataUrl(*picture))
            return QStringLiteral("<img src=\"") + *url + QStringLiteral("\"") + size + QStringLiteral(">");
    }
    // Another program gets an attached file's name; this one, the note's own format.
    if (const auto *attached = std::get_if<Attachment>(&item))
        return QStringLiteral("<span>") + escaped(attachmentText(attached->name)) + QStringLiteral("</span>");
    return {};
}

} // namespace

QString bodyToClipboardHtml(const NoteBody &body)
{
    static const char *const alignments[] = {"left", "center", "right", "justify"};
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>");
    HtmlListNesting lists(html);
    const auto writeParagraph = [&](QString &out, const Paragraph &paragraph) {
        lists.moveTo(body, paragraph);
        const QString tag = paragraphTag(body, paragraph);
        const QString open =
            QStringLiteral("<%1%2 style=\"margin:0px; white-space:pre-wrap; text-align:%3")
                .arg(tag, checkClass(body, paragraph), QLatin1StringView(alignments[paragraph.paraStyle & 3]));
        const QString close = QStringLiteral("</%1>").arg(tag);
        QString box = checkBoxHtml(body, paragraph);
        if (paragraph.items.empty()) {
            out += open + QStringLiteral("; -qt-paragraph-type:empty\">") + box + QStringLiteral("<br>") + close;
            return;
        }
        bool inParagraph = false;
        for (const BodyItem &item : paragraph.items) {
            if (const auto *line = std::get_if<SeparatorLine>(&item)) {
                if (inParagraph)
                    out += close;
                inParagraph = false;
                out += separatorHtml(*line);
                continue;
            }
            if (!inParagraph)
                out += open + QStringLiteral("\">") + std::exchange(box, QString());
            inParagraph = true;
            out += inlineItemHtml(body, item);
        }
        if (inParagraph)
            out += close;
    };
    // A table is an HTML table, whose cells other programs take as cells.
    const HtmlTableWriting tables{false, [&](QString &out, const std::vector<size_t> &cell) {
                                      for (const size_t i : cell)
                                          writeParagraph(out, body.paragraphs[i]);
                                      lists.closeAll();
                                  }};
    for (size_t i = 0; i < body.paragraphs.size();) {
        if (body.tableOf(body.paragraphs[i])) {
            lists.closeAll();
            i = writeHtmlTable(html, body, i, tables);
        } else {
            writeParagraph(html, body.paragraphs[i++]);
        }
    }
    lists.closeAll();
    html += QStringLiteral("</body></html>");
    return html;
}

QMimeData *mimeDataFromBody(const NoteBody &selection)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(clipboardformat::NoteMimeType), encodeBody(selection));
    data->setHtml(bodyToClipboardHtml(selection));
    data->setText(bodyToPlainText(selection));
    if (selection.paragraphs.size() == 1 && selection.paragraphs.front().items.size() == 1) {
        if (const auto *picture = std::get_if<Picture>(&selection.paragraphs.front().items.front())) {
            const QImage image = decodePicture(*picture);
            if (!image.isNull())
                data->setImageData(image);
        }
    }
    return data;
}

bool canPasteMimeData(const QMimeData *data)
{
    return data->hasFormat(QString::fromLatin1(clipboardformat::NoteMimeType)) || data->hasHtml() ||
        !rtfFormatOf(data).isEmpty() || data->hasText() || data->hasImage();
}

std::optional<std::vector<Paragraph>> pasteParagraphs(const QMimeData *data, TextStyleSheet &sheet, int caretStyle,
                                                      int caretParaStyle, std::vector<ListFormat> *lists,
                                                      std::vector<BlockFormat> *blocks)
{
    std::vector<ListFormat> unkept;
    std::vector<ListFormat> &pastedLists = lists ? *lists : unkept;
    std::vector<BlockFormat> unkeptBlocks;
    std::vector<BlockFormat> &pastedBlocks = blocks ? *blocks : unkeptBlocks;
    const QString noteType = QString::fromLatin1(clipboardformat::NoteMimeType);
    if (data->hasFormat(noteType)) {
        if (auto paragraphs = fromNoteFormat(data->data(noteType), sheet, pastedLists, pastedBlocks))
            return paragraphs;
    }
    if (data->hasHtml()) {
        auto paragraphs = fromHtml(data->html(), sheet, caretStyle, pastedLists, pastedBlocks);
        if (hasContent(paragraphs))
            return paragraphs;
    }
    if (const QString rtfType = rtfFormatOf(data); !rtfType.isEmpty()) {
        NoteBody body = rtfToBody(data->data(rtfType), sheet.at(sheet.isValidIndex(caretStyle) ? caretStyle : 0));
        if (hasContent(body.paragraphs))
            return adoptStyles(std::move(body), sheet);
    }
    if (data->hasText()) {
        const QString text = data->text();
        if (!text.isEmpty())
            return fromText(text, caretStyle, caretParaStyle);
    }
    if (data->hasImage()) {
        if (auto picture = fromImage(data))
            return std::vector<Paragraph>{Paragraph{caretParaStyle, {std::move(*picture)}}};
    }
    return std::nullopt;
}

} // namespace corvanta
