/*
 * Starts the Node media server for one test and turns its HTTP control API into typed calls. The
 * constructor either fills m_server or leaves a reason in m_error; the other methods use m_server
 * directly, so a test must check isRunning() first. Most calls go through control(), which lets
 * the event loop run while it waits, so rooms in the same thread keep handling their input.
 * controlLeavingInputUnread() is the exception and blocks on a plain socket.
 */
#include "test_sfu.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

TestSfu::TestSfu(SfuPingTimes ping)
{
    auto options = backend::bundledTestMediaServer();
    if (!options) {
        m_error = options.error();
        return;
    }
    options->resumeGraceMs = 3000;
    options->pingIntervalSeconds = ping.interval;
    options->pingTimeoutSeconds = ping.timeout;
    // KELVARA_SFU_VERBOSE=1 shows the server's log on stderr.
    options->verbose = qEnvironmentVariableIsSet("KELVARA_SFU_VERBOSE");
    auto server = backend::TestMediaServer::start(*options);
    // On failure m_server stays null, which is what isRunning() looks at.
    if (server)
        m_server = std::move(*server);
    else
        m_error = server.error();
}

QUrl TestSfu::url() const
{
    return QUrl(QString::fromStdString(m_server->access().signalUrl));
}

QString TestSfu::controlKey() const
{
    return QString::fromStdString(m_server->access().controlKey);
}

std::optional<QJsonDocument> TestSfu::control(const QString &path, const QJsonObject &body,
                                              const QByteArray &method)
{
    QNetworkAccessManager network;
    // Keeps this loopback request away from a proxy set for the application or the system.
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(u"http://127.0.0.1:"_s +
                                 QString::number(m_server->access().controlPort) + u"/control"_s +
                                 path));
    request.setRawHeader("Authorization", "Bearer " + controlKey().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply *reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    // Runs a nested event loop, so signals and timers of the calling test can fire before
    // control() returns.
    QCoro::waitFor(qCoro(reply).waitForFinished(std::chrono::seconds(5)));
    const auto bytes = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    if (!ok)
        return std::nullopt;
    // A successful answer whose body is not JSON gives a null document, not nullopt, so
    // has_value() speaks for the HTTP exchange and not for the content.
    return QJsonDocument::fromJson(bytes);
}

// Uses the blocking waitFor functions of QTcpSocket, which serve this one socket without an event
// loop. Other sockets of the thread get no readyRead meanwhile, and their data waits until the
// caller returns to the loop.
bool TestSfu::controlLeavingInputUnread(const QString &path, const QJsonObject &body)
{
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(u"127.0.0.1"_s, static_cast<quint16>(m_server->access().controlPort));
    if (!socket.waitForConnected(3000))
        return false;
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The request is written by hand. Content-Length counts the bytes of the UTF-8 JSON, and
    // Connection: close lets the read loop below end with the connection instead of waiting out
    // its timeout.
    socket.write("POST /control" + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                 "Authorization: Bearer " + controlKey().toUtf8() + "\r\n" +
                 "Content-Type: application/json\r\nConnection: close\r\n" +
                 "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json);
    QByteArray answer;
    while (socket.waitForReadyRead(3000)) // the server closes after answering
        answer += socket.readAll();
    // An empty answer, after a close or three silent seconds, also gives false.
    return answer.startsWith("HTTP/1.1 200");
}

QList<SyntheticPublisher> TestSfu::addSynthetic(const QString &room, const QString &identity,
                                                int count, const QString &colour, bool screenShare)
{
    QJsonObject body{
        {u"identity"_s, identity}, {u"count"_s, count}, {u"screenShare"_s, screenShare}};
    // The key is left out when no colour is given, which asks for the shared pattern.
    if (!colour.isEmpty())
        body.insert(u"colour"_s, colour);
    const auto answer = control(u"/rooms/"_s + room + u"/synthetic"_s, body);
    QList<SyntheticPublisher> publishers;
    for (const auto &value :
         answer ? answer->object().value(u"publishers"_s).toArray() : QJsonArray()) {
        const QJsonObject publisher = value.toObject();
        // A colour missing from the answer becomes an empty string, which makes an invalid QColor.
        publishers.append({publisher[u"identity"_s].toString(), publisher[u"sid"_s].toString(),
                           QColor::fromString(publisher[u"colour"_s].toString()),
                           QColor::fromString(publisher[u"screenColour"_s].toString())});
    }
    return publishers;
}

bool TestSfu::setQuality(const QString &room, const QString &identity, const QString &quality)
{
    return control(u"/rooms/"_s + room + u"/participants/"_s + identity + u"/quality"_s,
                   {{u"quality"_s, quality}})
        .has_value();
}

bool TestSfu::setSpeakers(const QString &room, const QList<std::pair<QString, double>> &levels)
{
    QJsonArray speakers;
    for (const auto &[identity, level] : levels)
        speakers.append(QJsonObject{{u"identity"_s, identity}, {u"level"_s, level}});
    return control(u"/rooms/"_s + room + u"/speakers"_s, {{u"speakers"_s, speakers}}).has_value();
}

QString TestSfu::token(const QString &room, const QString &identity, int ttlSeconds)
{
    // The display name is the identity in capitals, so "ann" appears as "ANN" and a test can tell
    // the two apart. The metadata is a string holding JSON, not a nested object. A failed call
    // gives an empty token.
    const auto answer =
        control(u"/tokens"_s, {{u"room"_s, room},
                               {u"identity"_s, identity},
                               {u"name"_s, identity.toUpper()},
                               {u"metadata"_s, u"{}"_s},
                               {u"ttlSeconds"_s, ttlSeconds},
                               // as the product's tokens: people may set their own metadata
                               {u"grants"_s, QJsonObject{{u"canUpdateOwnMetadata"_s, true}}}});
    return answer ? answer->object().value(u"token"_s).toString() : QString();
}

} // namespace kelvara::testing
