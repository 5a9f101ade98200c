#include "test_sfu.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

namespace {

const QString kControlKey = QUuid::createUuid().toString(QUuid::WithoutBraces);

} // namespace

TestSfu::TestSfu()
{
    m_process.setWorkingDirectory(QStringLiteral(KELVARA_SFU_DIR));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{u"src/main.js"_s, u"--port"_s, u"0"_s, u"--api-key"_s, u"kelvara-test"_s,
                          u"--api-secret"_s, u"test-secret-"_s + kControlKey, u"--control-key"_s,
                          kControlKey, u"--resume-grace-ms"_s, u"3000"_s};
    // KELVARA_SFU_VERBOSE=1 shows the server's log on stderr.
    if (qEnvironmentVariableIsSet("KELVARA_SFU_VERBOSE"))
        arguments.append(u"--verbose"_s);
    m_process.start(QStringLiteral(KELVARA_NODE_PATH), arguments);
    if (!m_process.waitForStarted(5000)) {
        m_error = u"node did not start: "_s + m_process.errorString();
        return;
    }
    if (!m_process.waitForReadyRead(10000)) {
        m_error = u"the test media server printed no port"_s;
        return;
    }
    const auto line = QJsonDocument::fromJson(m_process.readLine());
    m_port = static_cast<quint16>(line.object().value(u"port"_s).toInt());
    if (m_port == 0)
        m_error = u"the test media server printed no port"_s;
}

TestSfu::~TestSfu()
{
    m_process.closeWriteChannel(); // it leaves when its stdin ends
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

QUrl TestSfu::url() const
{
    return QUrl(u"ws://127.0.0.1:"_s + QString::number(m_port));
}

std::optional<QJsonDocument> TestSfu::control(const QString &path, const QJsonObject &body,
                                              const QByteArray &method)
{
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(u"http://127.0.0.1:"_s + QString::number(m_port) + u"/control"_s + path));
    request.setRawHeader("Authorization", "Bearer " + kControlKey.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply *reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    QCoro::waitFor(qCoro(reply).waitForFinished(std::chrono::seconds(5)));
    const auto bytes = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    if (!ok)
        return std::nullopt;
    return QJsonDocument::fromJson(bytes);
}

QString TestSfu::token(const QString &room, const QString &identity, int ttlSeconds)
{
    const auto answer = control(u"/tokens"_s, {{u"room"_s, room},
                                               {u"identity"_s, identity},
                                               {u"name"_s, identity.toUpper()},
                                               {u"metadata"_s, u"{}"_s},
                                               {u"ttlSeconds"_s, ttlSeconds},
                                               // as the product's tokens: people may set their own metadata
                                               {u"grants"_s, QJsonObject{{u"canUpdateOwnMetadata"_s, true}}}});
    return answer ? answer->object().value(u"token"_s).toString() : QString();
}

} // namespace kelvara::testing
