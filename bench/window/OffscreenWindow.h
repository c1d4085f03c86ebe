#pragma once

// The real window on a notes file under the offscreen platform, for the
// window benchmarks that measure it while it works.

#include "app/MainForm.h"
#include "app/NotesFileController.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>

namespace corvanta::bench {

// Shows the window on `path` and runs `body(app, form)` once a note is
// shown for editing; 1 when none is.
template <typename Body> int inOffscreenWindow(const char *program, const QString &path, Body body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    QByteArray name(program);
    char *argv[] = {name.data(), nullptr};
    QApplication app(argc, argv);
    TMainForm form({path});
    form.show();
    QApplication::processEvents();
    if (!form.controller().isEditing()) {
        std::fprintf(stderr, "%s: no note is shown\n", program);
        return 1;
    }
    return body(app, form);
}

} // namespace corvanta::bench
