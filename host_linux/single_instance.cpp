#include "single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kelvara::host {
namespace {
Q_LOGGING_CATEGORY(lcInstance, "kelvara.host")

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAckTimeoutMs = 3000;
constexpr char kAck = 'k';

// Frame: quint32 payload size, then a QDataStream of the QStringList.
QByteArray encode(const QStringList &commandLine)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << commandLine;
    }
    QByteArray frame;
    QDataStream header(&frame, QIODevice::WriteOnly);
    header.setVersion(QDataStream::Qt_6_4);
    header << quint32(payload.size());
    return frame + payload;
}

std::optional<QStringList> decode(const QByteArray &payload)
{
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    QStringList commandLine;
    in >> commandLine;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return commandLine;
}
} // namespace

SingleInstance::SingleInstance(QString socketPath)
    : m_socketPath(std::move(socketPath))
    , m_startLock(m_socketPath + u".lock"_s)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + u"/kelvara-%1.instance"_s.arg(::getuid());
}

SingleInstance::Role SingleInstance::handOverOrClaim(const QStringList &commandLine)
{
    if (!m_startLock.lock()) {
        qCWarning(lcInstance) << "cannot take the start lock" << m_startLock.fileName();
        return Role::Failed;
    }
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return Role::Primary; // nobody listens: a first start, or a stale socket
    m_startLock.unlock();

    const QByteArray frame = encode(commandLine);
    if (frame.size() > kMaxMessageBytes) {
        qCWarning(lcInstance) << "command line of" << frame.size()
                              << "bytes is too long to hand over; refused";
        return Role::Failed;
    }
    socket.write(frame);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAckTimeoutMs)) {
    }
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(kAckTimeoutMs)) {
    }
    if (socket.read(1) != QByteArray(1, kAck)) {
        qCWarning(lcInstance) << "the running instance did not confirm the hand-over";
        return Role::Failed;
    }
    return Role::HandedOver;
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath); // nobody answered on it: stale
    const bool listening = m_server->listen(m_socketPath);
    if (listening)
        connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
    else
        qCWarning(lcInstance) << "cannot listen on" << m_socketPath << m_server->errorString();
    m_startLock.unlock();
    return listening;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < qint64(sizeof(quint32)))
                return;
            quint32 size = 0;
            QDataStream(socket->peek(sizeof(quint32))) >> size;
            if (size > kMaxMessageBytes) {
                qCWarning(lcInstance) << "refused a hand-over of" << size << "bytes";
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < qint64(sizeof(quint32)) + size)
                return;
            socket->skip(sizeof(quint32));
            const auto commandLine = decode(socket->read(size));
            if (!commandLine) {
                qCWarning(lcInstance) << "refused a malformed hand-over";
                socket->abort();
                return;
            }
            socket->write(&kAck, 1);
            socket->flush();
            Q_EMIT commandLineReceived(*commandLine);
        });
    }
}

} // namespace kelvara::host
