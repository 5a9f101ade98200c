/*
 * Wraps support chat requests in JSON envelopes for the socket client and turns received text back
 * into typed messages. The request methods all end in sendEnvelope, which hands the socket one
 * text per request. Decoding is separate: decodeFrame is static and uses neither the socket nor
 * the endpoint.
 */
#include "features/support/data/support_chat_remote_source.h"

#include "features/support/data/support_socket_client.h"
#include "models/support/support_socket_decoder.h"
#include "models/support/support_socket_mapper.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

namespace kelvara::support {
namespace {

// Every frame, with what the user and the staff wrote in it: off unless asked for
// (QT_LOGGING_RULES="kelvara.support.frames.debug=true"), so a conversation does not end up in
// a terminal or a log collector by default.
Q_LOGGING_CATEGORY(lcSupportFrames, "kelvara.support.frames", QtInfoMsg)

Json envelopeOf(const QString &type, Json payload)
{
    Json envelope = Json::object();
    envelope["type"] = type.toStdString();
    envelope["payload"] = std::move(payload);
    return envelope;
}

} // namespace

SupportChatRemoteSource::SupportChatRemoteSource(SupportChatSocketClient &socket,
                                                 SupportChatEndpoint endpoint)
    : m_socket(socket)
    , m_endpoint(std::move(endpoint))
{
}

QCoro::Task<FailureOr<SupportConnection>> SupportChatRemoteSource::connect()
{
    // Address and headers are asked for on each connect, so a reconnect presents the session as it
    // is then. If a function is unset, an empty URL or default headers go to the socket client
    // instead.
    const QUrl address = m_endpoint.address ? m_endpoint.address() : QUrl();
    protocol::SessionHeaders headers;
    if (m_endpoint.headers)
        headers = m_endpoint.headers().value_or(protocol::SessionHeaders{});
    return m_socket.connect(address, std::move(headers));
}

FailureOr<Unit> SupportChatRemoteSource::sendRequest(const QString &type, Json payload)
{
    return sendEnvelope(envelopeOf(type, std::move(payload)));
}

FailureOr<Unit> SupportChatRemoteSource::sendRequestWithId(const QString &type, Json payload,
                                                           const QString &id)
{
    Json envelope = envelopeOf(type, std::move(payload));
    envelope["id"] = id.toStdString();
    return sendEnvelope(envelope);
}

FailureOr<Unit> SupportChatRemoteSource::sendRate(int rate)
{
    // The nested braces make an object: a rate of 4 gives {"rate": 4}.
    return sendRequest(QStringLiteral("rateOperator"), Json{{"rate", rate}});
}

QCoro::Task<> SupportChatRemoteSource::disconnect()
{
    return m_socket.disconnect();
}

FailureOr<Unit> SupportChatRemoteSource::sendEnvelope(const Json &envelope)
{
    // dump() throws on strings that are not valid UTF-8. Those made with QString::toStdString are,
    // and a payload filled another way has to be as well.
    return m_socket.send(QString::fromStdString(envelope.dump()));
}

FailureOr<models::SupportSocketMessage> SupportChatRemoteSource::decodeFrame(const QString &text)
{
    qCDebug(lcSupportFrames).noquote() << text;
    const QByteArray bytes = text.toUtf8();
    auto decoded = models::decodeSupportSocketMessage(bytes);
    if (!decoded) {
        qCWarning(lcSupportFrames).noquote() << "Frame dropped:" << toText(decoded.error());
        return failureOf(decoded.error());
    }
    models::SupportSocketMessage message = models::toSupportSocketEvent(std::move(*decoded));
    // An error response is still a decoded frame: it is logged and returned as a success, so
    // callers must look at the payload too.
    if (const auto *error = std::get_if<models::support_payload::ErrorMessage>(&message.payload))
        qCWarning(lcSupportFrames).noquote() << models::errorResponseLogText(*error);
    return message;
}

} // namespace kelvara::support
