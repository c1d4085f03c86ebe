#pragma once

#include <QObject>
#include <QTimer>

class QTextDocument;

namespace corvanta {

// Takes a large document apart between the window's events, then deletes
// it. Qt frees a document in one go: two million paragraphs held the window
// for two thirds of a second when the user went on to the next note. The
// editor hands its old document over here and goes on with a new one.
class DocumentDisposer : public QObject {
    Q_OBJECT
public:
    // Takes `document` over; a parent of this object being deleted first
    // deletes what is left of it.
    static void dispose(QTextDocument *document, QObject *parent);

    // Whether a document is large enough to be taken apart in steps.
    static bool isLarge(const QTextDocument &document);

private:
    DocumentDisposer(QTextDocument *document, QObject *parent);
    void step();

    QTextDocument *m_document;
    QTimer m_timer;
};

} // namespace corvanta
