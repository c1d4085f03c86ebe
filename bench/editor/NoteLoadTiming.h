#pragma once

// A note loaded into the editor and stored back, timed, for the editor
// benchmarks that compare notes of one text in different shapes.

#include "../BenchTiming.h"

#include "editor/NoteEditor.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace corvanta::bench {

struct LoadFigures {
    std::vector<double> shows, stores;
    double show() const { return median(shows); }
    double store() const { return median(stores); }
};

// One load and one store of the note, checked to store what it loaded;
// `program` names the benchmark in the message when it does not.
inline void timeNoteLoad(NoteEditor &editor, const QByteArray &stored, LoadFigures &figures, const char *program)
{
    figures.shows.push_back(seconds([&] {
        editor.loadBody(stored);
        editor.finishLoading();
    }));
    QApplication::processEvents();
    QByteArray back;
    figures.stores.push_back(seconds([&] { back = editor.storeBody(); }));
    if (back != stored) {
        std::fprintf(stderr, "%s: the stored note differs from the loaded one\n", program);
        std::exit(1);
    }
}

} // namespace corvanta::bench
