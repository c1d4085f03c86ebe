#include "notebody/BodyTextScan.h"
#include "notebody/QtTextKinds.h"
#include "passes/ImportParts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

QColor opaque(const QBrush &brush)
{
    QColor color = brush.color();
    color.setAlpha(255);
    return color;
}

class DocumentConverter {
public:
    explicit DocumentConverter(const DocumentResolver &resolver) : m_resolver(resolver) {}

    NoteBody convert(const QTextDocument &document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (QTextTable *table = QTextCursor(block).currentTable()) {
                addTable(table);
                block = table->lastCursorPosition().block();
                continue;
            }
            addBlock(block);
        }
        if (m_body.paragraphs.empty())
            m_body.paragraphs.emplace_back(paLeft);
        return std::move(m_body);
    }

private:
    void addBlock(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        Paragraph paragraph(paraStyleOfAlignment(format.alignment()));
        paragraph.heading = std::min(format.headingLevel(), MaxHeadingLevel);
        if (QTextList *list = block.textList()) {
            paragraph.list = listIndex(list, format);
            paragraph.checked = format.marker() == QTextBlockFormat::MarkerType::Checked;
        }
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            paragraph.items.emplace_back(SeparatorLine{});
            m_body.paragraphs.push_back(std::move(paragraph));
            return;
        }
        // A code block's text is code whatever font its fragments name.
        const bool code =
            format.hasProperty(QTextFormat::BlockCodeFence) || format.hasProperty(QTextFormat::BlockCodeLanguage);
        addFragments(block, paragraph, code);
        m_body.paragraphs.push_back(std::move(paragraph));
    }

    // A table has no counterpart in a note: each row becomes a paragraph
    // with its cells' text separated by tabs.
    void addTable(QTextTable *table)
    {
        for (int row = 0; row < table->rows(); ++row) {
            Paragraph paragraph(paLeft);
            for (int column = 0; column < table->columns(); ++column) {
                if (column > 0)
                    paragraph.appendRun(0, u"\t");
                const QTextTableCell cell = table->cellAt(row, column);
                QTextBlock block = cell.firstCursorPosition().block();
                const QTextBlock last = cell.lastCursorPosition().block();
                for (bool first = true; block.isValid(); block = block.next()) {
                    if (!block.text().trimmed().isEmpty()) {
                        if (!std::exchange(first, false))
                            paragraph.appendRun(0, u" ");
                        addFragments(block, paragraph, false);
                    }
                    if (block == last)
                        break;
                }
            }
            m_body.paragraphs.push_back(std::move(paragraph));
        }
        tell(QCoreApplication::translate("NoteImport", "A table was brought in as rows of text separated by tabs."));
    }

    void addFragments(const QTextBlock &block, Paragraph &paragraph, bool code)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                addPicture(format.toImageFormat(), paragraph);
                continue;
            }
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            // A line break inside a paragraph (<br>) ends the paragraph here.
            const QStringList lines = text.split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    splitParagraph(paragraph);
                addRun(format, lines[i], paragraph, code);
            }
        }
    }

    void splitParagraph(Paragraph &paragraph)
    {
        Paragraph next(paragraph.paraStyle);
        next.heading = paragraph.heading;
        m_body.paragraphs.push_back(std::exchange(paragraph, std::move(next)));
    }

    void addRun(const QTextCharFormat &format, const QString &text, Paragraph &paragraph, bool code)
    {
        if (text.isEmpty())
            return;
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        QUuid noteLink;
        QString webLink;
        if (!href.isEmpty()) {
            const std::optional<QUuid> note = m_resolver.resolveLink ? m_resolver.resolveLink(href) : std::nullopt;
            if (note)
                noteLink = *note;
            else if (isKeptWebAddress(href))
                webLink = href;
            else
                tell(QCoreApplication::translate("NoteImport",
                                                 "The link to %1 was left out: it leads "
                                                 "nowhere this program can follow.")
                         .arg(href.left(200)));
        }
        const bool link = !webLink.isEmpty() || !noteLink.isNull();
        const int style = m_body.styles.findOrAppend(styleFor(format, link, code));
        if (link)
            paragraph.items.emplace_back(TextRun(style, text, webLink, noteLink));
        else
            paragraph.appendRun(style, text);
    }

    TextStyle styleFor(const QTextCharFormat &format, bool link, bool code) const
    {
        TextStyle style = m_body.styles.at(0);
        style.StyleName.clear();
        if (code || format.fontFixedPitch() || format.fontFamilies().toStringList().contains(u"monospace"_qs)) {
            makeCodeStyle(style);
        }
        if (format.hasProperty(QTextFormat::FontPointSize))
            style.Size = std::clamp(int(std::lround(format.fontPointSize())), 1, 1638);
        else if (format.hasProperty(QTextFormat::FontSizeAdjustment))
            style.Size = std::clamp(style.Size + 2 * format.intProperty(QTextFormat::FontSizeAdjustment), 6, 40);
        style.set(ffBold, format.fontWeight() >= QFont::DemiBold);
        style.set(ffItalic, format.fontItalic());
        style.set(ffUnderline, format.fontUnderline() || link);
        style.set(ffStrikeOut, format.fontStrikeOut());
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            style.Color = opaque(format.foreground());
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            style.BackColor = opaque(format.background());
        style.Jump = link;
        return style;
    }

    void addPicture(const QTextImageFormat &format, Paragraph &paragraph)
    {
        if (!m_resolver.resolvePicture)
            return;
        const std::optional<QByteArray> bytes = m_resolver.resolvePicture(format.name());
        if (!bytes)
            return;
        QString reason;
        const QByteArray type = importedPictureFormat(*bytes, reason);
        if (type.isEmpty()) {
            tell(QCoreApplication::translate("NoteImport", "The picture %1 was left out: it %2.")
                     .arg(format.name().left(200), reason));
            return;
        }
        const auto side = [](double length) { return std::clamp(int(std::lround(length)), 0, MaxPictureSide); };
        const int width = side(format.width()), height = side(format.height());
        paragraph.items.emplace_back(
            Picture(*bytes, type, width > 0 && height > 0 ? width : 0, width > 0 && height > 0 ? height : 0));
    }

    int listIndex(QTextList *list, const QTextBlockFormat &itemFormat)
    {
        const auto found = m_lists.constFind(list);
        if (found != m_lists.constEnd())
            return *found;
        const QTextListFormat format = list->format();
        ListFormat entry;
        entry.kind = itemFormat.marker() != QTextBlockFormat::MarkerType::NoMarker ? ListKind::Check
                                                                                   : listKindOfStyle(format.style());
        entry.level = std::clamp(format.indent(), 1, MaxListLevel);
        m_body.lists.push_back(entry);
        const int index = int(m_body.lists.size()) - 1;
        m_lists.insert(list, index);
        return index;
    }

    void tell(const QString &line) const
    {
        if (m_resolver.report)
            m_resolver.report(line);
    }

    const DocumentResolver &m_resolver;
    NoteBody m_body;
    QHash<const QTextList *, int> m_lists;
};

} // namespace

void makeCodeStyle(TextStyle &style)
{
    style.FontName = QStringLiteral("Courier New"); // not a text
    style.set(ffCode, true);
}

bool isKeptWebAddress(const QString &address)
{
    static const char *const schemes[] = {"http:", "https:", "mailto:", "ftp:", "file:"};
    return std::any_of(
               std::begin(schemes), std::end(schemes),
               [&](const char *scheme) { return address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive); }) &&
        bodytext::isValidLinkAddress(address.toUtf8());
}

NoteBody textDocumentToBody(const QTextDocument &document, const DocumentResolver &resolver)
{
    DocumentConverter converter(resolver);
    return converter.convert(document);
}

} // namespace corvanta
