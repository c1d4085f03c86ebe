#pragma once

#include <QString>

#include <cstdint>

namespace corvanta::bench {

struct GeneratorOptions {
    std::uint64_t seed = 1;
    int nodes = 100000;      // notebooks and note pages together
    double targetMb = 200.0; // aimed-at file size in MiB
    bool verbose = false;    // progress on stderr
    // The same text, with lists, check lists, headings and links laid over
    // it (body version 2): what the search of such notes is compared with.
    bool structured = false;
};

struct GeneratorResult {
    bool ok = false;
    QString error;
    int notebooks = 0;
    int notes = 0;
    int pictures = 0;
    qint64 fileSize = 0;
    qint64 largestBody = 0;
    // The size asked for leaves no room for formatted bodies (each carries a
    // style table): the bodies are plain text. formattedMb is the least size
    // at which they would have been formatted.
    bool plainBodies = false;
    double formattedMb = 0;
};

// Builds a realistic document with the program's own core (records filled as
// the add commands fill them, bodies made by the body codec) and saves it with
// the notes-file writer. The same options always give the same bytes.
GeneratorResult generateNotesFile(const QString &path, const GeneratorOptions &options);

} // namespace corvanta::bench
