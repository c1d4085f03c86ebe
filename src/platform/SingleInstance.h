#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace corvanta {

// One running instance of the program answers for its windows through a
// local socket private to the user: a later start of the program, asked to
// open a file that instance already has open, asks it to bring that window
// to the front instead of opening a second copy. The one question is a file
// path; nothing else is ever read from the socket or acted on.
//
// The question: "corvanta-show 1\n", the file's absolute path in UTF-8,
// "\n". The answer: "shown\n" or "not open\n".
namespace singleinstance {
inline constexpr char Question[] = "corvanta-show 1\n";
inline constexpr int MaxQuestion = 16 + 4096 + 1; // the first line, the longest path and its end
inline constexpr int WaitMs = 2000;
} // namespace singleinstance

// The user's socket: in XDG_RUNTIME_DIR (the user's own folder) when there
// is one, else in a folder of the user's own under the temporary folder,
// made 0700; empty when neither can be had.
QString instanceSocketPath();

// Asks the instance listening at `socketPath` to bring the window that has
// `filePath` open to the front. True only when it said it did; false when no
// instance listens, it does not have the file open or does not answer in time.
bool askInstanceToShow(const QString &socketPath, const QString &filePath, int waitMs = singleinstance::WaitMs);

// The listening side. `show` is called with a path checked to be absolute
// and an existing regular file, and answers whether a window with it was
// brought to the front.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    using ShowFile = std::function<bool(const QString &path)>;

    explicit InstanceServer(ShowFile show, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens at `socketPath`, the socket readable and writable by the
    // user alone. False when another instance already listens there (or
    // the socket cannot be made); a socket left by an instance that ended
    // without closing it is taken over.
    bool listen(const QString &socketPath);

private:
    void accept();
    void read(QLocalSocket *socket);
    static void drop(QLocalSocket *socket);

    ShowFile m_show;
    QLocalServer *m_server;
};

} // namespace corvanta
