#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QTextDocument;

namespace corvanta {

// Documents of more blocks than this are taken apart in steps, and made
// with room for all their blocks (see reservedDocument).
inline constexpr int LargeDocumentBlocks = 20000;

// Takes a large document apart between the window's events, then deletes
// it. Qt frees a document in one go: two million paragraphs held the window
// for two thirds of a second when the user went on to the next note. The
// editor hands its old document over here and goes on with a new one.
//
// The work waits while the editor is busy loading the next note: freed
// piece by piece in between, the old document's memory is taken up by the
// new one's small allocations, and Qt's growing block arrays can no longer
// grow in place but are copied (gaps of 200 to 300 ms at two million
// paragraphs, against 30 ms with the old document left alone meanwhile).
class DocumentDisposer : public QObject {
    Q_OBJECT
public:
    // Takes `document` over and takes it apart whenever `busy` answers
    // false; a parent of this object being deleted first deletes what is
    // left of it.
    static void dispose(QTextDocument *document, QObject *parent, std::function<bool()> busy);

    // Whether a document is large enough to be taken apart in steps.
    static bool isLarge(const QTextDocument &document);

private:
    DocumentDisposer(QTextDocument *document, QObject *parent, std::function<bool()> busy);
    void step();

    QTextDocument *m_document;
    std::function<bool()> m_busy;
    QTimer m_timer;
};

} // namespace corvanta
