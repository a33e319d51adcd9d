/*
 * Lets only the first process started for a given key keep running: that process takes a lock file
 * named after the key in the temporary folder and listens on a local socket of the same name,
 * while any later process finds the lock held, sends "show" to that socket and is told to stop.
 * The key from instanceKey names both the lock file and the server. The lock and server belong to
 * the SingleInstance object, so the claim lasts as long as that object does.
 */
#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace app {

// The key is the first 16 hex digits of a SHA-1 over the user and the folder. The folder is
// canonical and lower-cased, so another spelling, case or link to the same folder gives the same
// key. A folder that does not exist has an empty canonical path, so its key depends on the user
// alone.
QString instanceKey(const QString &programFolder)
{
    const QByteArray folder = QDir(programFolder).canonicalPath().toLower().toUtf8();
    // Both variables are joined, so the user is found under either name whichever one the platform
    // sets.
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME");
    return QStringLiteral("autelia-") +
           QString::fromLatin1(
               QCryptographicHash::hash(user + '|' + folder, QCryptographicHash::Sha1)
                   .toHex()
                   .left(16));
}

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_name(key)
{}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    // A stale time of zero means a lock held by a long-running first copy is never taken over
    // because of its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(100)) {
        // Another copy holds the lock: ask it to come forward.
        QLocalSocket socket;
        socket.connectToServer(m_name);
        // When the first copy does not answer within a second, nothing is sent and the second copy
        // still reports that it is not the first.
        if (socket.waitForConnected(1000)) {
            socket.write("show\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    QLocalServer::removeServer(m_name); // a crashed copy may have left its socket
    m_server = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // Each pending connection is taken in turn, since one newConnection signal may stand for
        // several.
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Any message starting with "show" brings the first copy forward; the socket is
                // closed after the first read either way.
                if (s->readAll().startsWith("show"))
                    emit activationRequested();
                s->disconnectFromServer();
            });
            // The socket deletes itself once disconnected, and the connection goes with it.
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace app
