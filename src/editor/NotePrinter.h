#pragma once

#include "notebody/NoteBody.h"

#include <QString>
#include <QCoreApplication>

class QPrinter;

namespace corvanta {

// Prints a note body as the editor shows it, pictures and separator lines
// included, with 20 mm margins on every side and the page background left
// unpainted. The copies, collation, page range and page order chosen in the
// print dialog are honoured.
class NotePrinter {
public:
    static constexpr double MarginMm = 20;
    static QString jobTitle() { return QCoreApplication::translate("NotePrinter", "Corvanta Printing"); }

    // The margins and the job title, set before the printer's dialogs show it.
    static void prepare(QPrinter &printer);

    struct Result {
        int pages = 0; // of one copy
        bool ok = false;
        QString error;
    };
    // A body that lays out into no pages prints nothing.
    static Result print(const NoteBody &body, QPrinter &printer);
};

} // namespace corvanta
