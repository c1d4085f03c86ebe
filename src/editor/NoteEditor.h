#pragma once

#include "editor/BlockCounts.h"
#include "editor/BodyBridge.h"
#include "editor/BridgeLinks.h"
#include "editor/ShapingKeeper.h"
#include "notebody/TextCounts.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"
#include "notebody/StyleConversion.h"

#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

namespace corvanta {

class CodeHighlighter;
class NoteLoader;
class SpellingMarks;

// The note editor: a QTextEdit that shows one note body at a time. Each text
// fragment carries its text style index and each block its paragraph style,
// so the document converts back to a body without guessing.
class NoteEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit NoteEditor(QWidget *parent = nullptr);

    // Undo or Redo of one step. A step that changed only formats leaves the
    // caret and the selection where they were.
    enum class Step { Undo, Redo };
    void undoOrRedo(Step step);

    // Shows a note body (its bytes as stored). The undo history is emptied and
    // noteChanged() is not emitted. A body that does not decode leaves the
    // editor empty and returns the failure; the caller keeps it read-only.
    DecodedBody loadBody(QByteArrayView content);
    // Shows a note body as loadBody does; a large one is decoded on another
    // thread meanwhile the window goes on, the editor empty and loading until
    // then. Its answer for a large body is the source its signature
    // promises; should the body then fail to decode, the editor stays empty
    // and read-only and unreadable() says why (tooLargeForMemory() when
    // memory ran short).
    DecodedBody openBody(const QByteArray &content);
    // Shows a body already decoded, as loadBody does.
    void setBody(const NoteBody &body);
    void setBody(NoteBody &&body);
    // A huge body goes into the document a piece at a time between the
    // window's events (see NoteLoader); its beginning shows at once. Until the
    // whole body is in, the editor is read-only and has no undo history;
    // body() and storeBody() answer the whole body all the same.
    bool isLoading() const;
    // Puts the rest of the body in at once.
    void finishLoading();
    // Read-only as the caller wants it; while loading it is read-only anyway
    // and becomes what was asked once the whole body is in.
    void setReadOnly(bool readOnly);
    // Selects `length` characters from `offset` in paragraph `paragraph`
    // (a separator line or a picture counts as one character) and scrolls them
    // into view; a paragraph not loaded yet is selected once it is in.
    void selectInParagraph(int paragraph, int offset, int length);
    // Clears the document and the undo history; the text styles return to the
    // six initial ones.
    void clearNote();
    // The whole document as a note body, and encoded in the native format.
    // Adjacent text of one style comes back as one run, so an unchanged note
    // stores the bytes it was loaded from when this editor wrote them.
    NoteBody body() const;
    QByteArray storeBody() const;
    // The note drawn larger or smaller (percent, MinZoom to MaxZoom); what is
    // stored, printed and exported keeps its sizes. zoomBy() goes one step
    // of the usual zoom levels up (> 0) or down.
    static constexpr int MinZoom = 25;
    static constexpr int MaxZoom = 500;
    void setZoom(int percent);
    void zoomBy(int steps);
    int zoom() const { return m_zoom; }
    // The identity of the note shown, which its stored body keeps; a note
    // that becomes the target of a link gets one.
    QUuid noteIdentity() const;
    void setNoteIdentity(const QUuid &identity);

    // The text styles of the note shown (replaced by each loadBody).
    const TextStyleSheet &textStyles() const;

    // Where the caret and the view stand, in body items: a paragraph's text
    // runs, separators and pictures counted in order over the whole note; an
    // empty paragraph counts as one empty item. The offset is in characters
    // inside a text run, 0 or 1 at a separator or picture. -1 when none.
    int caretItem() const;
    int caretOffset() const;
    int topItem() const;

    // The text style that typing at the caret uses, and the caret
    // paragraph's style (0 left, 1 centred, 2 right, 3 justified).
    int caretTextStyle() const;
    int caretParaStyle() const;
    // The entry of the caret's text style.
    const TextStyle &caretStyle() const;

    bool hasSelectedText() const { return textCursor().hasSelection(); }
    // The user or a command changed the note since it was loaded.
    bool isChangedSinceLoad() const { return m_changedSinceLoad; }

    // Appends a text style to the note's sheet (which only grows) and gives
    // its index; for style conversions that find no suitable entry.
    int appendTextStyle(const TextStyle &style);
    // The lowest entry equal to the style, appended when there is none.
    int findOrAppendTextStyle(const TextStyle &style);
    // A style conversion: the caret's style, and then each run of selected
    // text (runs cut at the selection's bounds), get the style that `convert`
    // answers for their own. Separators and pictures keep theirs. One undo
    // step; nothing while read-only.
    void applyStyleConversion(const std::function<int(int style)> &convert);
    // The same with a formatting code: each style is converted by
    // convertStyle() on the note's own sheet.
    void applyStyleConversion(const StyleConversion &conversion);
    // The paragraphs the selection touches, or the caret's paragraph, get the
    // paragraph style (0 to 3). One undo step; nothing while read-only.
    void applyParagraphStyle(int paraStyle);

    // Insertions at the caret. Each replaces the selection, takes the caret's
    // text style and paragraph style, and is one undo step; nothing while
    // read-only. In text, every line break starts a paragraph and every tab
    // becomes spacesInTab() spaces.
    void insertText(const QString &text);
    // A separator line in a paragraph of its own.
    void insertSeparator(int width, const QColor &color);
    void insertPicture(const Picture &picture);

    // Lists, check lists and headings, for the paragraphs the selection
    // touches or the caret's (each one undo step; nothing while read-only).
    // A list kind that all of them already have takes them out of their
    // lists; the caret's own list changes its kind as a whole; else they
    // become one new list.
    void applyList(ListKind kind);
    // Nests list items deeper (Tab) or less deep (Shift+Tab); an item at
    // the top level leaves its list. False when the caret is in no list.
    bool changeListLevel(int steps);
    // Ticks the check-list items, or unticks them when all are ticked.
    void toggleChecked();
    // Heading 1 to 3, or 0 for normal text: the heading level and the look
    // of the heading's text styles.
    void applyHeading(int level);
    // Tables (each change one undo step; nothing while read-only). A table
    // is not put inside another: false there, and for a size past what a
    // note holds.
    bool insertTable(int rows, int columns);
    enum class TableChange {
        RowAbove,
        RowBelow,
        ColumnLeft,
        ColumnRight,
        RemoveRow,
        RemoveColumn,
        Merge,
        Split,
        HeaderRow
    };
    // At the caret's cell: Merge joins the selected cells, or without a
    // selection the caret's cell and the one to its right; HeaderRow makes
    // the first row the header or no row.
    void changeTable(TableChange change);
    QTextTable *caretTable() const;
    bool caretInHeaderRow() const;
    // Whether the caret's table (all its bands) has a header row.
    bool caretTableHasHeaderRow() const;
    // The caret table's column widths (0 automatic, else pixels), and new ones.
    std::vector<int> caretTableColumnWidths() const;
    void setCaretTableColumnWidths(const std::vector<int> &widths);

    // The caret paragraph's list kind, or none; its heading level (0: none).
    std::optional<ListKind> caretListKind() const;
    int caretHeading() const;
    // The note's check-list items, and how many of them are ticked.
    struct CheckCount {
        int ticked = 0;
        int items = 0;
    };
    CheckCount checkCount() const;
    // The words and characters of the note, and of the selection (none
    // without one). It reads the paragraphs changed since the last count
    // (all of them after a load), and the selection: call it after a pause,
    // not on every key.
    struct NoteCounts {
        TextCounts note;
        TextCounts selection;
    };
    NoteCounts textCounts() const;
    // Whether ticking a check-list item strikes it through; whether "* ",
    // "- " and "1. " at a paragraph's start begin a list.
    void setStrikeTicked(bool strike);
    void setListsAsYouType(bool on);
    // Links (see BridgeLinks). The link at a document position, and the
    // positions [first, second) of the link text around it (empty when none).
    LinkTarget linkAt(int position) const;
    std::pair<int, int> linkRangeAt(int position) const;
    // The link the caret or the selection's start stands in.
    LinkTarget caretLink() const;
    // Makes the selection a link; without one, the link the caret stands in
    // leads to the new place, and elsewhere `text` is inserted as the link.
    // One undo step; nothing while read-only.
    void setWebLink(const QString &address, const QString &text = {});
    void setNoteLink(const QUuid &identity, const QString &text = {});
    // The selection, or the link the caret stands in, leads nowhere any more
    // and looks as its text style does. One undo step.
    void removeLink();
    // Typed addresses (http://, https://, mailto:, www.) become links when
    // the word ends (on at start).
    bool linksTypedAddresses() const { return m_linkTypedAddresses; }
    void setLinksTypedAddresses(bool on) { m_linkTypedAddresses = on; }
    // Picture sizes: the picture at the caret (just before or just after it),
    // its shown size, and a new shown size for it (one undo step; an invalid
    // size shows the picture at its own size again).
    int pictureAtCaret() const;
    QSize pictureShownSize(int position) const;
    QSize pictureNaturalSize(int position) const;
    void setPictureShownSize(int position, const QSize &size);
    // Attached files (EditorAttachments.cpp): one is put in at the caret as
    // a picture is; the attachment at a document position, or at the caret
    // (just before or just after it), else -1; its name and bytes; a new
    // name for it (one undo step).
    void insertAttachment(const Attachment &attachment);
    int attachmentAt(int position) const;
    int attachmentAtCaret() const;
    std::optional<Attachment> attachment(int position) const;
    void renameAttachment(int position, const QString &name);

    // Tab inserts this many spaces (1 to 1000; 4 at start).
    int spacesInTab() const;
    void setSpacesInTab(int spaces);

    // Code blocks (CodeEditing.cpp). The paragraphs the selection touches
    // become one code block, or leave theirs when all are code (one undo
    // step). Inside code, Tab inserts a tab (or spacesInTab() spaces with
    // setTabsInCode(false)), Enter starts a line indented as the caret's,
    // Enter on an empty last line and Ctrl+Enter leave the block, lists and
    // links are not made as typed, and pasted text goes in as plain text.
    // Enter on a paragraph of ``` and a language name (```cpp) makes it a
    // code block in that language.
    void toggleCodeBlock();
    bool caretInCode() const;
    QString caretCodeLanguage() const;
    // The caret's code block gets the language (one undo step).
    void setCodeLanguage(const QString &language);
    void setTabsInCode(bool tabs);
    void setCodeColouring(bool on);
    CodeHighlighter &codeHighlighter() const;

    // Spelling as you type (SpellingMarks): its dictionaries, the marks of
    // the words on screen, and the word a suggestion replaces (one undo
    // step, the word's own text style kept; nothing while read-only).
    SpellingMarks &spelling() const { return *m_spelling; }
    void replaceWord(int from, int to, const QString &word);

signals:
    // A body that openBody() decoded on another thread did not decode.
    void unreadable(const QString &error);
    // There was not enough memory to decode it; the editor stays empty and
    // read-only as for a body that does not decode.
    void tooLargeForMemory();
    // The whole body is in the document.
    void loaded();
    // The user or a command changed the document (never a load or a clear).
    void noteChanged();
    // The keyboard focus moved to another control of the window.
    void focusLost();
    void focusGained();
    // Shift+Tab was pressed: Tab inserts spaces, so the window's order of
    // controls cannot be walked from here; the window takes the keyboard
    // back to the tree instead.
    void backtabPressed();
    void clicked();
    // A link was clicked with Ctrl held (its href: a web address, or a
    // note link's, see noteLinkTarget); and the link under the mouse changed
    // (empty: none), for the status bar.
    void linkActivated(const QString &href);
    void linkHovered(const QString &href);
    // The caret moved into text of another style, or the style was changed
    // at the caret; likewise for the caret's paragraph style.
    void caretTextStyleChanged(int style);
    void caretParaStyleChanged(int paraStyle);
    // A list, a check box or a heading changed (the caret's among them).
    void listStateChanged();
    void zoomChanged(int percent);
    // Files from the file manager were dropped (or pasted) at the caret:
    // the caller attaches them or puts them in as pictures.
    void filesDropped(const QList<QUrl> &files);
    // An attached file was double-clicked, at this document position.
    void attachmentActivated(int position);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Gives `document` the paint device of the zoom (a document the editor
    // takes in, or the shown one when the zoom changes).
    void applyZoom(QTextDocument *document);
    int m_zoom = 100;
    QImage m_zoomDevice{1, 1, QImage::Format_RGB32};
    int styleAt(int position) const;
    // Selects the word around a document position (see wordAt), or places
    // the caret there when it stands between delimiters.
    void selectWordAt(int position);
    void tidyCaretFormat();
    void stepOverDisplaySplit(bool forward);
    void startParagraph();
    void followCaret();
    void insertParagraphs(const std::vector<Paragraph> &paragraphs, int style);
    // Puts the caret at the end of what was inserted and shows it.
    void showInserted(const QTextCursor &end);
    // Connects a document the loader set up to the note's change signal.
    void watchChanges(QTextDocument *doc);
    // A body went into the document: a note begins, unchanged.
    void startNote();
    void loadFinished();
    void selectPendingParagraph();
    // Lists and headings (ListEditing.cpp).
    std::vector<QTextBlock> selectedParagraphStarts() const;
    bool listKey(QKeyEvent *event);
    // Tab and Shift+Tab in a table: the next or the previous cell, Tab in
    // the last cell adding a row. False outside a table.
    bool moveToNextCell(bool forward);
    static void fitColumnWidths(QTextTable &table);
    void stepOutOfBandJoint();
    // A column's right border under the mouse, and dragging it.
    struct ColumnBorder {
        QPointer<QTextTable> table;
        int column; // the column left of the border, which a drag sizes
        int left;   // its left edge, in viewport pixels
    };
    std::optional<ColumnBorder> columnBorderAt(const QPoint &viewportPoint) const;
    // Takes the mouse event when it grips, drags or lets go of a border.
    bool dragColumnBorder(QMouseEvent *event);
    void startListAsTyped();
    bool tickBoxAt(const QPoint &viewportPoint);
    // A press that ticked a box: its release is not Qt's to see, whose
    // text control ticks a box under the mouse on release too and so took
    // the tick back whenever the mouse had moved over the box first.
    bool m_tickPressed = false;
    void setChecked(const std::vector<QTextBlock> &items, bool tick);
    void strikeParagraph(const QTextBlock &first, bool strike);
    // Code blocks (CodeEditing.cpp).
    bool codeKey(QKeyEvent *event);
    bool startCodeAsTyped();
    void takeOutOfCode(const std::vector<QTextBlock> &paragraphs);
    void leaveCodeBelow();
    void insertCodeText(const QString &text);
    bool pasteIntoCode(const QMimeData *source);
    void colourShownCode();
    // A style's format as text in `block` shows it: in code, in code's look.
    QTextCharFormat lookIn(const QTextBlock &block, const QTextCharFormat &format) const;
    // Text of a code block as its style shows it outside code.
    QTextCharFormat normalLook(const QTextCharFormat &code) const;
    // A style conversion over `range` (its paragraph's typing style when
    // empty), the caret left where it was.
    void convertRange(const QTextCursor &range, const std::function<int(int)> &convert);
    // Gives [from, to) the format `relinked` answers for each piece's own
    // style look; pictures and separators are left as they are.
    void relink(int from, int to, const std::function<QTextCharFormat(const QTextCharFormat &)> &relinked);
    void setLink(const std::function<QTextCharFormat(const QTextCharFormat &)> &relinked, const QString &text);
    // The selection, or without one the link the caret stands in (empty when none).
    std::pair<int, int> linkedRange() const;
    // After a word ends at `position`: the address typed just before it
    // becomes a link, an undo step of its own.
    void linkTypedAddress(int position);
    // The attachment under a point of the viewport, or -1.
    int attachmentUnder(const QPoint &viewportPoint) const;

    // The sheet only grows; converting text that arrived without a style
    // index appends its entry even from the const conversions.
    mutable TextStyleSheet m_sheet = TextStyleSheet::initial();
    mutable StyleFormats m_formats;
    int m_spacesInTab = 4;
    bool m_changedSinceLoad = false;
    int m_caretStyle = -1;
    int m_caretParaStyle = -1;
    bool m_readOnly = false;
    bool m_strikeTicked = false;
    std::optional<ColumnBorder> m_columnDrag;
    bool m_overColumnBorder = false;
    int m_lastCaretPosition = 0;
    bool m_listsAsYouType = true;
    bool m_linkTypedAddresses = true;
    bool m_tabsInCode = true;
    QString m_lastCodeLanguage;              // a new code block's, as last chosen
    QPointer<CodeHighlighter> m_highlighter; // the shown document's
    ShapingKeeper m_shaping;
    bool m_codeColouring = true;
    QString m_hoveredHref;
    // Decodes bodies and puts them into the document (see NoteLoader).
    NoteLoader *m_loader = nullptr;
    struct ParagraphSelection {
        int paragraph = -1;
        int offset = 0;
        int length = 0;
    };
    ParagraphSelection m_pendingSelection;
    SpellingMarks *m_spelling = nullptr;
    // The note's counts, block by block, recounted where it changed.
    mutable BlockCounts m_counts;
};

} // namespace corvanta
