#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

const QByteArray Shown = QByteArrayLiteral("shown\n");
const QByteArray NotOpen = QByteArrayLiteral("not open\n");

#if defined(Q_OS_UNIX)
// A folder of the user's own, 0700, that no one else can have planted.
bool isPrivateFolder(const QString &folder)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Whether the other end of the socket runs as this user.
bool peerIsThisUser(const QLocalSocket &socket)
{
#if defined(SO_PEERCRED)
    struct ucred peer {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::getuid();
#else
    Q_UNUSED(socket);
    return true; // the socket's own rights keep others out
#endif
}
#endif

// The path the question names, or empty when it is not a well-formed
// question about an existing file.
QString askedPath(const QByteArray &bytes)
{
    const QByteArray question = QByteArray(singleinstance::Question);
    if (!bytes.startsWith(question) || !bytes.endsWith('\n'))
        return {};
    const QByteArray pathBytes = bytes.mid(question.size(), bytes.size() - question.size() - 1);
    if (pathBytes.isEmpty() || pathBytes.contains('\n') || pathBytes.contains('\0'))
        return {};
    const QString path = QString::fromUtf8(pathBytes);
    if (path.toUtf8() != pathBytes || !QDir::isAbsolutePath(path))
        return {};
    const QFileInfo file(path);
    return file.isFile() ? path : QString();
}

} // namespace

QString instanceSocketPath()
{
#if defined(Q_OS_UNIX)
    const QString name = QStringLiteral("corvanta-%1.socket").arg(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime + QLatin1Char('/') + name;
    const QString folder = QDir::tempPath() + QStringLiteral("/corvanta-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return isPrivateFolder(folder) ? folder + QLatin1Char('/') + name : QString();
#else
    return QStringLiteral("corvanta-instance");
#endif
}

bool askInstanceToShow(const QString &socketPath, const QString &filePath, int waitMs)
{
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(QByteArray(singleinstance::Question) + QFileInfo(filePath).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < Shown.size() + NotOpen.size()) {
        if (!socket.waitForReadyRead(waitMs))
            break;
        answer += socket.readAll();
    }
    return answer == Shown;
}

InstanceServer::InstanceServer(ShowFile show, QObject *parent)
    : QObject(parent),
      m_show(std::move(show)),
      m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    // Asked first: Qt makes a socket with the user's rights aside and renames
    // it over the name, which would take the name from an instance there.
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (probe.waitForConnected(singleinstance::WaitMs))
        return false;
    // Nobody answers: a socket left there by an instance that ended without
    // closing it goes.
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void InstanceServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
#if defined(Q_OS_UNIX)
        if (!peerIsThisUser(*socket)) {
            drop(socket);
            continue;
        }
#endif
        // A caller that never finishes its question is let go.
        QTimer::singleShot(singleinstance::WaitMs, socket, [socket] { drop(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void InstanceServer::read(QLocalSocket *socket)
{
    QByteArray question = socket->property("question").toByteArray();
    question += socket->read(singleinstance::MaxQuestion + 1 - question.size());
    if (question.size() > singleinstance::MaxQuestion) {
        drop(socket);
        return;
    }
    // The question ends with its second line.
    if (question.count('\n') < 2) {
        socket->setProperty("question", question);
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QString path = askedPath(question);
    const bool shown = !path.isEmpty() && m_show && m_show(path);
    socket->write(shown ? Shown : NotOpen);
    socket->disconnectFromServer();
}

void InstanceServer::drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace corvanta
