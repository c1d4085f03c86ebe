// Runs a libFuzzer target over saved inputs without libFuzzer, so that the
// ordinary test run replays the seed corpus (and any crash found since) with
// any compiler. Arguments are folders, whose files are run in name order, or
// single files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

bool runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER|FILE...\n", argv[0]);
        return 2;
    }
    int runs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(arg);
        if (info.isDir()) {
            const QDir dir(arg);
            const QStringList names = dir.entryList(QDir::Files, QDir::Name);
            if (names.isEmpty()) {
                std::fprintf(stderr, "%s holds no inputs\n", qPrintable(arg));
                ok = false;
            }
            for (const QString &name : names) {
                ok = runFile(dir.filePath(name)) && ok;
                ++runs;
            }
        } else if (info.isFile()) {
            ok = runFile(arg) && ok;
            ++runs;
        } else {
            std::fprintf(stderr, "%s does not exist\n", qPrintable(arg));
            ok = false;
        }
    }
    std::fprintf(stderr, "%d inputs run\n", runs);
    return ok ? 0 : 1;
}
