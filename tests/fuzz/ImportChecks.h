#pragma once

// What every import fuzz target holds of what an import answers.

#include "notebody/BodyCodec.h"
#include "passes/NoteImport.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

[[noreturn]] inline void importMismatch(const char *target, const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "%s: %s %s\n", target, what, qPrintable(detail));
    std::abort();
}

// A tree or a sentence saying why not, never both and never neither, and
// every note of a tree decodes as a note body.
inline void checkImport(const corvanta::ImportResult &result, const char *target)
{
    if (result.ok() == !result.error.isEmpty())
        importMismatch(target, "a tree and an error, or neither");
    if (!result.ok())
        return;
    const corvanta::Node *top = result.notebook.get();
    for (const corvanta::Node *node = top; node; node = node->nextInWalk(top)) {
        if (const corvanta::DecodedBody decoded = corvanta::decodeBody(node->Content);
            node->rec.isNote() && !decoded.ok())
            importMismatch(target, "a note whose body does not decode:", decoded.error);
    }
}

} // namespace fuzzing
