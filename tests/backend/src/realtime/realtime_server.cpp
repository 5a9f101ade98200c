/*
 * Keeps a session for each WebSocket and answers the JSON commands its text frames carry. onFrame
 * splits a frame into lines, handle picks the method by name, and a publish goes on to publishNow
 * at once or after a delay. A connect has to succeed before other commands are accepted, and a
 * subscribe needs a token for the same user and channel. Sessions live in one map keyed by socket
 * and vanish when the socket disconnects or is destroyed, so code that runs later, or after a
 * callback, looks the socket up again before using its session.
 */
#include "realtime_server.h"

#include "chat_channels.h"
#include "poll_channels.h"
#include "realtime_tokens.h"
#include "websocket_endpoint.h"

#include <QTimer>
#include <QWebSocket>

namespace kelvara::backend {

using Json = RealtimeServer::Json;

namespace code {
// These numbers travel in the error object of a reply and leave the connection open, unlike the
// 35xx and 3005 codes below, which close the WebSocket.
constexpr int unauthorized = 101;
constexpr int unknownChannel = 102;
constexpr int permissionDenied = 103;
constexpr int methodNotFound = 104;
constexpr int alreadySubscribed = 105;
constexpr int badRequest = 107;
constexpr int tokenExpired = 109;
} // namespace code

Json realtimeError(int id, int errorCode, const std::string &message)
{
    return {{"id", id}, {"error", {{"code", errorCode}, {"message", message}}}};
}

namespace {

// A number not listed here, such as one given to setPublishRefusal, gets the default text, while
// the number itself still reaches the client unchanged.
std::string messageOf(int errorCode)
{
    switch (errorCode) {
    case code::unauthorized:
        return "unauthorized";
    case code::unknownChannel:
        return "unknown channel";
    case code::permissionDenied:
        return "permission denied";
    case code::methodNotFound:
        return "method not found";
    case code::alreadySubscribed:
        return "already subscribed";
    case code::badRequest:
        return "bad request";
    case code::tokenExpired:
        return "token expired";
    default:
        return "internal server error";
    }
}

Json errorReply(int id, int errorCode)
{
    return realtimeError(id, errorCode, messageOf(errorCode));
}

// The whole rest of the name has to be a number: "chat:42" gives 42, but "chat:42x" gives nothing,
// because stoi uses 2 of the 3 characters.
std::optional<int> chatIdOf(const std::string &channel)
{
    static const std::string prefix = "chat:";
    if (!channel.starts_with(prefix))
        return std::nullopt;
    // stoi throws when no number starts the text, as in "chat:", and when the number does not fit
    // an int; both count as "not a chat channel".
    try {
        std::size_t used = 0;
        const int id = std::stoi(channel.substr(prefix.size()), &used);
        return used == channel.size() - prefix.size() ? std::optional(id) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

// m_state is declared before m_chats and m_polls, so it already holds the moved pointer when they
// receive it. The parameter is empty by then and must not be used in its place.
RealtimeServer::RealtimeServer(WebSocketEndpoint &endpoint, std::shared_ptr<BackendState> state)
    : m_endpoint(&endpoint)
    , m_state(std::move(state))
    , m_chats(std::make_unique<ChatChannels>(*this, m_state))
    , m_polls(std::make_unique<PollChannels>(*this, m_state))
{
    endpoint.setConnectionHandler([this](QWebSocket *socket) { onConnection(socket); });
}

// The endpoint's handler holds `this`, so it is replaced before the server goes. m_endpoint is a
// QPointer and is null when the endpoint was destroyed first.
RealtimeServer::~RealtimeServer()
{
    // Connections made with this server as their context go with it.
    if (m_endpoint)
        m_endpoint->setConnectionHandler(&WebSocketEndpoint::echo);
}

std::vector<RealtimeServer::LoggedCommand>
RealtimeServer::commandsOf(const std::string &method) const
{
    std::vector<LoggedCommand> found;
    for (const auto &command : m_log)
        if (command.method == method)
            found.push_back(command);
    return found;
}

// Sockets that are open but have no accepted connect yet are left out.
int RealtimeServer::connectionCount() const
{
    int count = 0;
    for (const auto &[socket, session] : m_sessions)
        count += session.connected ? 1 : 0;
    return count;
}

// Read when a connect is accepted, so connections already made keep the timer they started with.
void RealtimeServer::setPingInterval(std::chrono::seconds interval)
{
    m_pingInterval = interval;
}

// Read at every tick of the ping timers, so it also changes connections that are already open.
void RealtimeServer::setPinging(bool pinging)
{
    m_pinging = pinging;
}

// Null means the connection is gone. A pointer that is found stays good until its own entry is
// erased, since a std::map does not move its elements.
RealtimeServer::Session *RealtimeServer::sessionOf(QWebSocket *socket)
{
    const auto found = m_sessions.find(socket);
    return found == m_sessions.end() ? nullptr : &found->second;
}

void RealtimeServer::onConnection(QWebSocket *socket)
{
    Session &session = m_sessions[socket];
    session.socket = socket;
    // The lambda keeps the socket and not the session, whose entry may have been erased by the
    // time a message arrives.
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        if (Session *session = sessionOf(socket))
            onFrame(*session, text);
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [socket] {
        socket->close(QWebSocketProtocol::CloseCode(3501), QStringLiteral("bad request"));
    });
    // One socket can raise both signals below. The second erase finds nothing, so
    // connectionsChanged goes out once. The pointer serves only as a key here, which matters when
    // the socket is already being destroyed.
    const auto forget = [this, socket] {
        if (m_sessions.erase(socket) > 0)
            Q_EMIT connectionsChanged();
    };
    connect(socket, &QWebSocket::disconnected, this, forget);
    // The endpoint deletes its sockets without a close when it goes first.
    connect(socket, &QObject::destroyed, this, forget);
}

void RealtimeServer::send(QWebSocket *socket, const Json &message)
{
    socket->sendTextMessage(QString::fromStdString(message.dump()));
}

void RealtimeServer::onFrame(Session &session, const QString &text)
{
    QWebSocket *socket = session.socket;
    // Counted once per frame, so log entries with the same number show which commands the client
    // sent together.
    const int frame = ++m_frames;
    std::string replies;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
        const Json command = Json::parse(line.toStdString(), nullptr, false);
        if (command.is_discarded() || !command.is_object()) {
            // The rest of the frame is dropped, and replies gathered from its earlier lines are
            // not sent, though those commands have taken effect.
            socket->close(QWebSocketProtocol::CloseCode(3501), QStringLiteral("bad request"));
            return;
        }
        if (command.empty()) { // the answer to a ping
            ++m_pongs;
            continue;
        }
        // A command without an id counts as 0. It is carried out, but its reply from handle is not
        // sent.
        const int id = command.value("id", 0);
        std::string method;
        Json body = Json::object();
        // The method is the key beside the id: {"id":3,"subscribe":{"channel":"chat:7"}} gives
        // "subscribe" with the inner object as its body.
        for (const auto &[key, value] : command.items()) {
            if (key != "id") {
                method = key;
                body = value;
            }
        }
        // Logged before it is handled, so refused and unknown commands appear too, and a first
        // connect is logged with an empty user.
        m_log.push_back({session.user, method, body, frame});
        Q_EMIT commandLogged();
        if (!sessionOf(socket))
            return; // a test closed it on the log
        if (auto reply = handle(session, id, method, body); reply && id > 0) {
            if (!replies.empty())
                replies += '\n';
            replies += reply->dump();
        }
        // Handling the command may have ended the connection and erased the entry `session` refers
        // to, so the loop must not go on with it.
        if (!sessionOf(socket))
            return;
    }
    // Replies to the commands of one frame go back in one frame.
    if (!replies.empty())
        socket->sendTextMessage(QString::fromStdString(replies));
}

std::optional<Json> RealtimeServer::handle(Session &session, int id, const std::string &method,
                                           const Json &body)
{
    if (!body.is_object())
        return errorReply(id, code::badRequest);
    // Tested before the connected check, as this is the one command a new connection may send.
    if (method == "connect")
        return onConnect(session, id, body);
    if (!session.connected)
        return errorReply(id, code::unauthorized);
    if (method == "subscribe")
        return onSubscribe(session, id, body);
    if (method == "publish")
        return onPublish(session, id, body);
    if (method == "unsubscribe") {
        // Leaving a channel that was never joined erases nothing and still gets a success reply.
        session.channels.erase(body.value("channel", ""));
        return Json{{"id", id}, {"unsubscribe", Json::object()}};
    }
    if (method == "refresh")
        return onRefresh(session, id, body);
    return errorReply(id, code::methodNotFound);
}

Json RealtimeServer::onConnect(Session &session, int id, const Json &body)
{
    if (session.connected)
        return errorReply(id, code::badRequest);
    const std::string token = body.value("token", "");
    CheckedToken checked;
    {
        // The secret belongs to the shared state, so the lock covers just the check and is
        // released before any reply is built.
        std::scoped_lock lock(m_state->mutex);
        checked = checkRealtimeToken(m_state->realtimeTokens.secret, token);
    }
    if (checked.check == TokenCheck::expired)
        return errorReply(id, code::tokenExpired);
    // A connect token must carry no channel. A correctly signed subscription token is therefore
    // refused here as well.
    if (checked.check != TokenCheck::valid || !checked.claims.channel.empty()) {
        // A forged token ends the connection once the refusal has gone out.
        QTimer::singleShot(0, session.socket, [socket = session.socket] {
            socket->close(QWebSocketProtocol::CloseCode(3500), QStringLiteral("invalid token"));
        });
        return errorReply(id, code::unauthorized);
    }
    session.user = checked.claims.user;
    session.connected = true;
    startPinging(session);
    armExpiry(session, checked.claims.expiresAt);
    Q_EMIT connectionsChanged();
    // "subs" tells the client it already has its "#<user>" channel. That channel is not put into
    // session.channels; publishToUser finds its receivers by user name instead.
    Json reply = {{"client", "local-" + std::to_string(m_nextClient++)},
                  {"version", "local"},
                  {"expires", true},
                  {"ttl", std::max(0LL, checked.claims.expiresAt - secondsSinceEpoch())},
                  {"subs", {{"#" + session.user, Json::object()}}}};
    // Announces the interval in seconds and asks for answers; onFrame counts each empty object
    // that comes back as one.
    if (m_pingInterval.count() > 0) {
        reply["ping"] = m_pingInterval.count();
        reply["pong"] = true;
    }
    return Json{{"id", id}, {"connect", reply}};
}

Json RealtimeServer::onRefresh(Session &session, int id, const Json &body)
{
    CheckedToken checked;
    {
        std::scoped_lock lock(m_state->mutex);
        checked = checkRealtimeToken(m_state->realtimeTokens.secret, body.value("token", ""));
    }
    if (checked.check == TokenCheck::expired)
        return errorReply(id, code::tokenExpired);
    // The new token must name the user who connected, so a refresh can extend a session but not
    // hand it to another user.
    if (checked.check != TokenCheck::valid || checked.claims.user != session.user)
        return errorReply(id, code::unauthorized);
    armExpiry(session, checked.claims.expiresAt);
    return Json{{"id", id},
                {"refresh",
                 {{"expires", true},
                  {"ttl", std::max(0LL, checked.claims.expiresAt - secondsSinceEpoch())}}}};
}

void RealtimeServer::armExpiry(Session &session, long long expiresAt)
{
    // Made once per session, as a child of the socket so that it goes with it. A refresh reuses
    // it, and starting a running timer replaces the old deadline.
    if (!session.expiryTimer) {
        session.expiryTimer = new QTimer(session.socket);
        session.expiryTimer->setSingleShot(true);
        connect(session.expiryTimer, &QTimer::timeout, this, [socket = session.socket] {
            // Not refreshed in time: the client reconnects with a fresh token.
            socket->close(QWebSocketProtocol::CloseCode(3005), QStringLiteral("expired"));
        });
    }
    // A token that expires at 1000 when the clock says 940 gives 60 seconds. The minimum of 1
    // keeps the timer from firing at once when the expiry has just been reached.
    const long long left = std::max(1LL, expiresAt - secondsSinceEpoch());
    session.expiryTimer->start(std::chrono::seconds(left));
}

void RealtimeServer::startPinging(Session &session)
{
    if (m_pingInterval.count() <= 0)
        return;
    session.pingTimer = new QTimer(session.socket);
    // The timer runs even while pinging is switched off, so pings can be announced, go silent and
    // resume on the same connection.
    connect(session.pingTimer, &QTimer::timeout, this, [this, socket = session.socket] {
        if (m_pinging)
            socket->sendTextMessage(QStringLiteral("{}"));
    });
    session.pingTimer->start(m_pingInterval);
}

Json RealtimeServer::onSubscribe(Session &session, int id, const Json &body)
{
    const std::string channel = body.value("channel", "");
    // Names starting with '#' are the server-side channels, which a client cannot ask for.
    if (channel.empty() || channel.starts_with('#'))
        return errorReply(id, code::permissionDenied);
    if (session.channels.contains(channel))
        return errorReply(id, code::alreadySubscribed);
    CheckedToken checked;
    // Stays true for a channel that is neither a chat nor a poll, so such a channel needs no entry
    // in the state, only a matching token.
    bool knownChat = true;
    {
        std::scoped_lock lock(m_state->mutex);
        checked = checkRealtimeToken(m_state->realtimeTokens.secret, body.value("token", ""));
        if (const auto chatId = chatIdOf(channel))
            knownChat = m_state->chat(*chatId) != nullptr;
        if (const auto roomId = pollRoomOf(channel))
            knownChat = m_state->room(*roomId) != nullptr;
    }
    // Comes before the token checks, so a missing chat or room is reported as such even when the
    // token is bad too.
    if (!knownChat)
        return errorReply(id, code::unknownChannel);
    if (checked.check == TokenCheck::expired)
        return errorReply(id, code::tokenExpired);
    if (checked.check != TokenCheck::valid || checked.claims.user != session.user ||
        checked.claims.channel != channel)
        return errorReply(id, code::permissionDenied);
    session.channels.insert(channel);
    if (const auto roomId = pollRoomOf(channel)) {
        // Where the running poll stands, to this subscriber alone, after its subscribe reply.
        QTimer::singleShot(
            0, session.socket, [this, socket = session.socket, channel, roomId = *roomId] {
                // The client may have disconnected or unsubscribed before this runs.
                Session *later = sessionOf(socket);
                if (!later || !later->channels.contains(channel))
                    return;
                if (auto progress = m_polls->progressFor(roomId, later->user))
                    send(socket,
                         Json{{"push", {{"channel", channel}, {"pub", {{"data", *progress}}}}}});
            });
    }
    return Json{{"id", id}, {"subscribe", Json::object()}};
}

// Returns nothing once the publish is taken on, because publishNow sends its own reply; that reply
// is not joined with the others of the frame.
std::optional<Json> RealtimeServer::onPublish(Session &session, int id, const Json &body)
{
    const std::string channel = body.value("channel", "");
    if (!session.channels.contains(channel))
        return errorReply(id, code::permissionDenied);
    if (!body.contains("data"))
        return errorReply(id, code::badRequest);
    if (m_publishDelay.count() == 0) {
        if (m_publishRefusal != 0)
            return errorReply(id, m_publishRefusal);
        publishNow(session, id, channel, body["data"]);
        return std::nullopt;
    }
    // The refusal is read when the delay ends, so a test can change it in between. The QPointer
    // turns null if the socket is deleted, so a new socket at the same address is not taken for
    // the old one. The data is captured by copy, as the body does not last that long.
    QTimer::singleShot(
        m_publishDelay, this,
        [this, socket = QPointer<QWebSocket>(session.socket), id, channel, data = body["data"]] {
            Session *later = socket ? sessionOf(socket) : nullptr;
            if (!later)
                return;
            if (m_publishRefusal != 0)
                send(socket, errorReply(id, m_publishRefusal));
            else
                publishNow(*later, id, channel, data);
        });
    return std::nullopt;
}

void RealtimeServer::publishNow(Session &session, int id, const std::string &channel,
                                const Json &data)
{
    // Copied out first, because the session may be erased while a handler runs; after that only
    // the socket is used, and only if it is still in the map.
    QWebSocket *socket = session.socket;
    const std::string user = session.user;
    if (const auto chatId = chatIdOf(channel)) {
        // The callback answers this one connection over its "#<user>" channel, not the user's
        // other connections. The returned number becomes the reply to the publish: 0 for success,
        // anything else as an error code.
        const int refusal =
            m_chats->handle(*chatId, user, data, [this, socket, user](const Json &reply) {
                if (sessionOf(socket))
                    send(socket,
                         Json{{"push", {{"channel", "#" + user}, {"pub", {{"data", reply}}}}}});
            });
        if (!sessionOf(socket))
            return;
        send(socket, refusal != 0 ? errorReply(id, refusal)
                                  : Json{{"id", id}, {"publish", Json::object()}});
        return;
    }
    if (const auto roomId = pollRoomOf(channel)) {
        const int refusal =
            m_polls->handle(*roomId, user, data, [this, socket, user](const Json &reply) {
                if (sessionOf(socket))
                    send(socket,
                         Json{{"push", {{"channel", "#" + user}, {"pub", {{"data", reply}}}}}});
            });
        if (!sessionOf(socket))
            return;
        send(socket, refusal != 0 ? errorReply(id, refusal)
                                  : Json{{"id", id}, {"publish", Json::object()}});
        return;
    }
    // The reply goes out before the broadcast, so a publisher that is itself subscribed sees its
    // publish confirmed before its own message arrives.
    send(socket, Json{{"id", id}, {"publish", Json::object()}});
    broadcast(channel, data);
}

void RealtimeServer::broadcast(const std::string &channel, const Json &data)
{
    const Json push = {{"push", {{"channel", channel}, {"pub", {{"data", data}}}}}};
    // Receivers are gathered before anything is sent, so the loop over m_sessions is finished
    // should a send lead to an entry being erased.
    std::vector<QWebSocket *> to;
    for (const auto &[socket, session] : m_sessions)
        if (session.channels.contains(channel))
            to.push_back(socket);
    for (QWebSocket *socket : to)
        send(socket, push);
}

// A user connected twice gets the message twice, once on each connection, without having
// subscribed.
void RealtimeServer::publishToUser(const std::string &user, const Json &data)
{
    const Json push = {{"push", {{"channel", "#" + user}, {"pub", {{"data", data}}}}}};
    for (const auto &[socket, session] : m_sessions)
        if (session.connected && session.user == user)
            send(socket, push);
}

void RealtimeServer::dropConnections()
{
    // abort can raise disconnected right away, which erases from m_sessions; looping over a copy
    // keeps the iteration valid.
    std::vector<QWebSocket *> sockets;
    sockets.reserve(m_sessions.size());
    for (const auto &[socket, session] : m_sessions)
        sockets.push_back(socket);
    for (QWebSocket *socket : sockets)
        socket->abort();
}

void RealtimeServer::closeConnectionsOf(const std::string &user, int closeCode,
                                        const QString &reason)
{
    // Copied for the same reason as in dropConnections.
    std::vector<QWebSocket *> sockets;
    for (const auto &[socket, session] : m_sessions)
        if (session.user == user)
            sockets.push_back(socket);
    for (QWebSocket *socket : sockets)
        socket->close(QWebSocketProtocol::CloseCode(closeCode), reason);
}

void RealtimeServer::unsubscribe(const std::string &user, const std::string &channel, int code)
{
    const Json push = {{"push", {{"channel", channel}, {"unsubscribe", {{"code", code}}}}}};
    for (auto &[socket, session] : m_sessions) {
        // erase returns 0 for a session that was not subscribed, so only real subscribers are
        // told. The connection itself stays open.
        if (session.user == user && session.channels.erase(channel) > 0)
            send(socket, push);
    }
}

// The text is sent as it stands, so it need not be valid JSON or a known message.
void RealtimeServer::sendRaw(const std::string &user, const QString &frame)
{
    for (const auto &[socket, session] : m_sessions)
        if (session.connected && session.user == user)
            socket->sendTextMessage(frame);
}

} // namespace kelvara::backend
