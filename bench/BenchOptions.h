#pragma once

// The "--name value" options of the benchmarks: each value is read into the
// variable registered under its name.

#include "NotesGenerator.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace corvanta::bench {

class BenchOptions {
public:
    // `usage` is the line that says how to call the program.
    explicit BenchOptions(const char *usage) : m_usage(usage) {}

    BenchOptions &add(const char *name, double &target)
    {
        return addReader(name, [&target](const QString &value) {
            bool ok = false;
            target = value.toDouble(&ok);
            return ok;
        });
    }
    BenchOptions &add(const char *name, int &target)
    {
        return addReader(name, [&target](const QString &value) {
            bool ok = false;
            target = value.toInt(&ok);
            return ok;
        });
    }
    BenchOptions &add(const char *name, unsigned &target)
    {
        return addReader(name, [&target](const QString &value) {
            bool ok = false;
            target = value.toUInt(&ok);
            return ok;
        });
    }
    BenchOptions &add(const char *name, std::uint64_t &target)
    {
        return addReader(name, [&target](const QString &value) {
            bool ok = false;
            target = value.toULongLong(&ok);
            return ok;
        });
    }
    // The options of the benchmarks that generate their notes file: the
    // folder it is kept in, and what makes it.
    BenchOptions &addGenerator(QString &dataDir, GeneratorOptions &generator)
    {
        return add("--data", dataDir)
            .add("--nodes", generator.nodes)
            .add("--target-mb", generator.targetMb)
            .add("--seed", generator.seed);
    }
    BenchOptions &add(const char *name, QString &target)
    {
        return addReader(name, [&target](const QString &value) {
            target = value;
            return true;
        });
    }

    // Reads the arguments after the program's name; false for a name not
    // registered, a missing value or one that is not a number.
    bool parse(const QStringList &arguments) const
    {
        for (qsizetype i = 1; i < arguments.size(); i += 2) {
            if (i + 1 >= arguments.size() || !read(arguments[i], arguments[i + 1]))
                return false;
        }
        return true;
    }

    // Reads the arguments, or says how to call the program and exits, also
    // when `valid` (the values read make sense together) is false.
    void parseOrExit(
        const QStringList &arguments, const std::function<bool()> &valid = [] { return true; }) const
    {
        if (!parse(arguments) || !valid()) {
            std::fprintf(stderr, "usage: %s\n", m_usage);
            std::exit(2);
        }
    }

private:
    using Reader = std::function<bool(const QString &)>;

    BenchOptions &addReader(const char *name, Reader reader)
    {
        m_options.emplace_back(QString::fromLatin1(name), std::move(reader));
        return *this;
    }

    bool read(const QString &name, const QString &value) const
    {
        for (const auto &[known, reader] : m_options) {
            if (known == name)
                return reader(value);
        }
        return false;
    }

    const char *m_usage;
    std::vector<std::pair<QString, Reader>> m_options;
};

} // namespace corvanta::bench
