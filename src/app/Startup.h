#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta {

// True when a parameter is exactly "nosplash" (case-sensitive, any position).
bool hasNoSplashSwitch(const QStringList &parameters);

// What the program prints instead of opening its window: the usage for
// "--help" or "-h", the version for "--version" or "-V", given as the first
// parameter (where a file name would go), as corvanta-cli answers them.
// Nothing for any other command line.
std::optional<QString> commandLineAnswer(const QStringList &parameters);

struct StartupDocument {
    enum Kind { OpenFile, NewDocument };
    Kind kind = NewDocument;
    QString path; // OpenFile: the full path
};

// The document start-up opens: the first parameter when it names an existing
// file; else the previous run's file when it exists and loading it is wanted;
// else a new untitled document.
StartupDocument chooseStartupDocument(const QStringList &parameters, const QString &previousFile, bool loadLastTime);

} // namespace corvanta
