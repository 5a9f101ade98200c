/*
 * Runs one JSON-over-WebSocket session and keeps it going across losses. connect() checks the
 * address and startAttempt() opens a socket; once it is open the token is sent, and the reply to
 * that makes the state connected. Commands get an id, wait in m_pending and leave together on the
 * next event loop turn; incoming frames are split into lines, which either settle a pending
 * command or push something to a channel. Losses meet in onSocketClosed(), which fails what is
 * pending and then ends the session or schedules a retry, depending on m_wanted and the close
 * code.
 */
#include "platform/realtime/realtime_client.h"

#include "base/logging/log_values.h"
#include "base/state/detach.h"
#include "platform/realtime/realtime_subscription.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QWebSocket>

namespace kelvara::realtime {

Q_LOGGING_CATEGORY(lcRealtime, "kelvara.realtime")

using Json = nlohmann::ordered_json;
using namespace std::chrono;

namespace {

// Judges the host as written, without a DNS lookup: "localhost" in any letter case or a literal
// loopback address passes. Another name that merely resolves to loopback does not, because
// QHostAddress parses literals only and stays null for it.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Protocol frames nest a few levels; the chat's records refuse more than 64 replies deep. A
// frame nested deeper than this is dropped unparsed: re-encoding a publication's data and the
// readers behind it recurse once per level.
constexpr int kMaxFrameNesting = 128;

// Counts open brackets in one pass without recursion, so the check itself costs no stack. With
// limit 2, {"a":["[["]} passes, since the brackets inside the string do not count, while [[[ fails
// at its third bracket. Whether the brackets match is left to the parser.
bool nestedWithin(QByteArrayView json, int limit)
{
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : json) {
        if (inText) {
            // An escape covers one character only: in "a\\" the second backslash is the escaped
            // one, so the quote after it still ends the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Why an address may not be used, or nothing.
std::optional<QString> addressRefusal(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the address is not valid");
    if (url.scheme() == u"wss")
        return std::nullopt;
    // The connect command carries the token, which plain ws would send unencrypted over a network.
    if (url.scheme() == u"ws")
        return isLoopbackHost(url.host())
                   ? std::nullopt
                   : std::optional(QStringLiteral("plain ws is allowed on loopback only"));
    return QStringLiteral("the scheme is neither ws nor wss");
}

// An "error" key wins over a result, and its value becomes the body so that errorTextOf() can read
// the message. Without an error the body is an object even when the method's key is absent or
// holds something else, so callers may use value() and find() on it directly.
Reply replyOf(const Json &message, const char *method)
{
    Reply reply;
    if (const auto error = message.find("error"); error != message.end()) {
        reply.errorCode = error->is_object() ? error->value("code", 0) : 0;
        reply.failure = failureOfErrorCode(reply.errorCode);
        reply.body = *error;
        return reply;
    }
    if (const auto body = message.find(method); body != message.end() && body->is_object())
        reply.body = *body;
    else
        reply.body = Json::object();
    return reply;
}

// The body of a failed reply can be any JSON type, and value() throws on a non-object, hence the
// check. Code 7 with the message "busy" gives "7 busy"; without a message only the code and a
// space remain.
QString errorTextOf(const Reply &reply)
{
    const std::string message = reply.body.is_object() ? reply.body.value("message", "") : "";
    return QStringLiteral("%1 %2").arg(reply.errorCode).arg(QString::fromStdString(message));
}

} // namespace

RealtimeClient::RealtimeClient(ClientSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    m_flushTimer.setSingleShot(true);
    // Zero means as soon as control is back in the event loop, which lets enqueue() gather several
    // commands before flush() runs.
    m_flushTimer.setInterval(0);
    QObject::connect(&m_flushTimer, &QTimer::timeout, this, &RealtimeClient::flush);
    m_reconnectTimer.setSingleShot(true);
    QObject::connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::startAttempt);
    m_refreshTimer.setSingleShot(true);
    QObject::connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        detach(refreshBeforeExpiry(), QStringLiteral("realtime token renewal"));
    });
    m_pingTimer.setSingleShot(true);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcRealtime) << "no ping from the server in time: reconnecting";
        reportError(ConnectionFailure{}, QStringLiteral("the server's ping is late"));
        dropTransport(QStringLiteral("no ping"), 0);
    });
}

// The socket's signals are cut before abort(), so closing it cannot call back into a
// half-destroyed client. Code waiting on a completion resumes later from the event loop, when this
// object is gone; that works because the completion's state is shared and connect() touches no
// member after its wait.
RealtimeClient::~RealtimeClient()
{
    m_wanted = false;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    failPending(CancelledFailure{});
    finishFirstConnect(std::unexpected(Failure(CancelledFailure{})));
}

// The new state is stored before the signal goes out, so a slot that asks state() sees it. Setting
// the same state again emits nothing, which keeps repeated retries quiet.
void RealtimeClient::setState(ClientState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void RealtimeClient::reportError(const Failure &failure, const QString &detail)
{
    Q_EMIT errorOccurred(failure, detail);
}

QCoro::Task<FailureOr<Unit>> RealtimeClient::connect()
{
    if (m_state == ClientState::connected)
        co_return Unit{};
    if (const auto refusal = addressRefusal(m_settings.address)) {
        qCWarning(lcRealtime).noquote()
            << "refused" << logs::linkForLog(m_settings.address.toString()) << *refusal;
        co_return std::unexpected(Failure(ConnectionFailure{}));
    }
    if (!m_firstConnect)
        m_firstConnect.emplace();
    // This copy shares its state with m_firstConnect, so the result still arrives after
    // finishFirstConnect() has emptied the member.
    const auto waiting = *m_firstConnect;
    // Only a disconnected client starts an attempt here. While a reconnect is already under way or
    // waiting for its timer, the call just waits for the outcome of that one.
    if (m_state == ClientState::disconnected) {
        m_wanted = true;
        m_attempt = 0;
        m_refreshedOnce = false;
        setState(ClientState::connecting);
        startAttempt();
    }
    co_return co_await waiting;
}

// Nothing in here suspends, so the whole teardown is done by the time the call returns. Calling it
// on a disconnected client is harmless to listeners: no signal is emitted then.
QCoro::Task<> RealtimeClient::disconnect()
{
    m_wanted = false;
    m_reconnectTimer.stop();
    if (m_socket) {
        // A normal close: the server forgets this client.
        QWebSocket *socket = m_socket;
        // Without this the socket's own disconnected signal would run onSocketClosed() and repeat
        // the steps below.
        socket->disconnect(this);
        socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("disconnect called"));
        socket->deleteLater();
        m_socket = nullptr;
    }
    m_pingTimer.stop();
    m_refreshTimer.stop();
    m_outgoing.clear();
    failPending(ConnectionFailure{});
    for (auto &[channel, subscription] : m_subscriptions)
        subscription->onConnectionLost(ConnectionFailure{});
    finishFirstConnect(std::unexpected(Failure(ConnectionFailure{})));
    // Read before setState() overwrites it.
    const bool was = m_state != ClientState::disconnected;
    setState(ClientState::disconnected);
    if (was)
        Q_EMIT disconnected();
    co_return;
}

FailureOr<RealtimeSubscription *> RealtimeClient::newSubscription(const QString &channel,
                                                                  SubscriptionSettings settings)
{
    // An empty channel name is refused with the same failure as a duplicate.
    if (channel.isEmpty() || m_subscriptions.contains(channel))
        return std::unexpected(Failure(AlreadyExistsFailure{}));
    auto *subscription = new RealtimeSubscription(this, channel, std::move(settings));
    m_subscriptions.emplace(channel, subscription);
    return subscription;
}

QCoro::Task<> RealtimeClient::removeSubscription(RealtimeSubscription *subscription)
{
    if (!subscription || !m_subscriptions.contains(subscription->channel()))
        co_return;
    // The subscription can be destroyed while the unsubscribe is awaited; then there is nothing
    // left to erase. Until the wait is over the entry stays in the map, so newSubscription() goes
    // on refusing the channel.
    const QPointer<RealtimeSubscription> held(subscription);
    auto unsubscribing = subscription->unsubscribe();
    co_await unsubscribing;
    if (held) {
        m_subscriptions.erase(held->channel());
        held->deleteLater();
    }
}

RealtimeSubscription *RealtimeClient::subscription(const QString &channel) const
{
    const auto found = m_subscriptions.find(channel);
    return found == m_subscriptions.end() ? nullptr : found->second;
}

// Outside the connected state nothing is queued and no id is used: the completion returns already
// resolved with a ConnectionFailure.
Completion<Reply> RealtimeClient::send(const char *method, Json body)
{
    Completion<Reply> completion;
    if (m_state != ClientState::connected) {
        completion.resolve({Json::object(), ConnectionFailure{}, 0});
        return completion;
    }
    enqueue(method, std::move(body), Pending{completion, {}, {}});
    return completion;
}

// Does not check the state, unlike the overload above, because the "connect" command has to go out
// while the client is still connecting.
void RealtimeClient::send(const char *method, Json body, ReplyHandler handler)
{
    enqueue(method, std::move(body), Pending{{}, std::move(handler), {}});
}

// Writes one line such as {"id":1,"connect":{...}} and files the pending entry under the same id.
// Ids keep rising across reconnects, so a number is not reused for a later command. The entry owns
// its time-out timer; erasing the entry therefore cancels the time-out.
int RealtimeClient::enqueue(const char *method, Json body, Pending pending)
{
    const int id = m_nextId++;
    Json command = Json::object();
    command["id"] = id;
    command[method] = std::move(body);
    m_outgoing += QByteArray::fromStdString(command.dump());
    m_outgoing += '\n';
    pending.timer = std::make_unique<QTimer>();
    pending.timer->setSingleShot(true);
    QObject::connect(pending.timer.get(), &QTimer::timeout, this, [this, id] {
        const auto found = m_pending.find(id);
        if (found == m_pending.end())
            return;
        // The entry leaves the map before it is resolved, so a reply that comes after the time-out
        // finds no entry and is ignored.
        Pending timedOut = std::move(found->second);
        m_pending.erase(found);
        resolve(std::move(timedOut), {Json::object(), DeadlineExceededFailure{}, 0});
    });
    pending.timer->start(m_settings.timeout);
    m_pending.emplace(id, std::move(pending));
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
    return id;
}

// A handler runs inside this call, while a completion's waiter resumes on a later event loop turn,
// by which time the client's state may have moved on.
void RealtimeClient::resolve(Pending pending, const Reply &reply)
{
    if (pending.handler)
        pending.handler(reply);
    else
        pending.completion.resolve(reply);
}

void RealtimeClient::flush()
{
    if (m_outgoing.isEmpty() || !m_socket)
        return;
    m_outgoing.chop(1); // commands of one turn go out as one frame, one per line
    m_socket->sendTextMessage(QString::fromUtf8(m_outgoing));
    m_outgoing.clear();
}

// Expects the previous socket to be released already, since m_socket is simply overwritten.
// connect(), the reconnect timer and refreshToken() all come here with it cleared.
void RealtimeClient::startAttempt()
{
    if (!m_wanted)
        return;
    setState(ClientState::connecting);
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // Qt closes the connection itself when a message or frame exceeds these limits;
    // onSocketClosed() recognises that by the close code and reports it.
    socket->setMaxAllowedIncomingMessageSize(quint64(m_settings.maxFrameBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(m_settings.maxFrameBytes));
    if (m_settings.tls)
        socket->setSslConfiguration(*m_settings.tls);
    QObject::connect(socket, &QWebSocket::connected, this, &RealtimeClient::onSocketOpen);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onFrame);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this] {
        qCWarning(lcRealtime) << "binary frame dropped: the session speaks JSON";
        reportError(ReceiveEventFailure{}, QStringLiteral("binary frame"));
    });
    QObject::connect(socket, &QWebSocket::sslErrors, this, [](const QList<QSslError> &errors) {
        for (const auto &error : errors)
            qCWarning(lcRealtime).noquote() << "TLS error:" << error.errorString();
    });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // A late signal from a socket that has since been replaced must not tear down the current
        // connection.
        if (socket != m_socket)
            return;
        onSocketClosed(socket->closeCode(), socket->closeReason());
    });
    QNetworkRequest request(m_settings.address);
    for (const auto &[name, value] : m_settings.headers)
        request.setRawHeader(name, value);
    socket->open(request);
    // The socket's own connect can hang on a silent host; the command time-out bounds it.
    QTimer::singleShot(m_settings.timeout, socket, [this, socket] {
        // The socket is the timer's context, so the check vanishes with it. Once the socket is
        // open, the time-out that enqueue() puts on the connect command bounds the rest of the
        // attempt.
        if (socket == m_socket && m_state == ClientState::connecting &&
            socket->state() != QAbstractSocket::ConnectedState)
            dropTransport(QStringLiteral("the connection did not open in time"), 0);
    });
}

// An open socket does not count as connected yet: the state stays connecting until the reply. The
// token is read from m_settings on each attempt, so one stored by a renewal is used by the next
// connect.
void RealtimeClient::onSocketOpen()
{
    Json body = Json::object();
    body["token"] = m_settings.token.toStdString();
    body["name"] = m_settings.name.toStdString();
    body["version"] = m_settings.version.toStdString();
    // Handled as read: a close right behind the refusal must not overtake it.
    send("connect", std::move(body), [this](const Reply &reply) {
        if (reply.failure)
            onConnectError(reply);
        else
            onConnectReply(reply);
    });
}

// Success resets the back-off count and allows one token refresh again. The state must change
// before the calls that follow, because restartPingTimer() does nothing unless connected and
// send() without a handler refuses commands.
void RealtimeClient::onConnectReply(const Reply &reply)
{
    const Json &body = reply.body;
    m_attempt = 0;
    m_refreshedOnce = false;
    m_pingInterval = seconds(body.value("ping", 0));
    m_answerPings = body.value("pong", false);
    // The set is rebuilt from the reply, so channels of an earlier session do not linger.
    m_serverChannels.clear();
    if (const auto subs = body.find("subs"); subs != body.end() && subs->is_object())
        for (const auto &[channel, _] : subs->items())
            m_serverChannels.insert(QString::fromStdString(channel));
    setState(ClientState::connected);
    restartPingTimer();
    armRefresh(body);
    qCInfo(lcRealtime) << "connected, ping every" << m_pingInterval.count() << "ms";
    for (auto &[channel, subscription] : m_subscriptions)
        if (subscription->state() == SubscriptionState::subscribing)
            subscription->sendSubscribe();
    finishFirstConnect(Unit{});
    Q_EMIT connected();
}

// Tries three outcomes in order: one token refresh for an expired token, a retry for a temporary
// error, and otherwise the end of the session. reply.failure must be set, as it is dereferenced
// unchecked. refreshToken() also comes here, with a reply it builds itself, when the getter fails.
void RealtimeClient::onConnectError(const Reply &reply)
{
    qCWarning(lcRealtime).noquote() << "connect refused:" << errorTextOf(reply);
    // The flag is cleared by a successful connect or a new connect() call, so a server that keeps
    // answering "expired" cannot cause an endless round of refreshes.
    if (reply.errorCode == error_code::tokenExpired && m_settings.getToken && !m_refreshedOnce) {
        m_refreshedOnce = true;
        detach(refreshToken(), QStringLiteral("realtime token refresh"));
        return;
    }
    // A command that timed out has error code 0, so it is recognised by its failure type instead.
    if (reply.failure->is<DeadlineExceededFailure>() || isTemporaryErrorCode(reply.errorCode)) {
        dropTransport(QStringLiteral("connect failed for now"), 0);
        return;
    }
    // A lasting refusal: the session ends, as after a terminal close.
    m_wanted = false;
    if (m_socket) {
        QWebSocket *socket = m_socket;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
        m_socket = nullptr;
    }
    failPending(*reply.failure);
    for (auto &[channel, subscription] : m_subscriptions)
        subscription->onConnectionLost(*reply.failure);
    setState(ClientState::disconnected);
    reportError(*reply.failure, errorTextOf(reply));
    finishFirstConnect(std::unexpected(*reply.failure));
    Q_EMIT disconnected();
}

QCoro::Task<> RealtimeClient::refreshToken()
{
    // The client may be destroyed or disconnected while the getter runs, so everything after the
    // wait goes through this pointer. The getter itself must be set; onConnectError() checks that
    // before starting this task.
    const QPointer<RealtimeClient> alive(this);
    auto getting = m_settings.getToken();
    const auto token = co_await getting;
    if (!alive || !alive->m_wanted)
        co_return;
    if (!token) {
        qCWarning(lcRealtime) << "no fresh token: the session ends";
        alive->onConnectError({Json::object(), token.error(), error_code::unauthorized});
        co_return;
    }
    alive->m_settings.token = *token;
    // Reconnect at once with the fresh token; the first connect waits on.
    if (QWebSocket *socket = alive->m_socket) {
        alive->m_socket = nullptr;
        socket->disconnect(alive);
        socket->abort();
        socket->deleteLater();
    }
    alive->failPending(ConnectionFailure{});
    // The server may have closed the refused connection while the getter ran, which schedules a
    // retry; left running, that timer would open a second socket beside this one.
    alive->m_reconnectTimer.stop();
    alive->startAttempt();
}

// No renewal is planned when the token does not expire, its lifetime is missing or not positive,
// or there is no getter. A ttl of 3600 s becomes 3,600,000 ms, and three quarters of that start
// the timer at 2,700,000 ms, 45 minutes.
void RealtimeClient::armRefresh(const Json &reply)
{
    const auto ttl = seconds(reply.value("ttl", 0));
    if (!reply.value("expires", false) || ttl.count() <= 0 || !m_settings.getToken)
        return;
    // A quarter of the lifetime is left for the getter and the round trip.
    m_refreshTimer.start(duration_cast<milliseconds>(ttl) * 3 / 4);
}

QCoro::Task<> RealtimeClient::refreshBeforeExpiry()
{
    const QPointer<RealtimeClient> alive(this);
    auto getting = m_settings.getToken();
    const auto token = co_await getting;
    // If the connection went while the getter ran, there is no session to renew and the token is
    // dropped.
    if (!alive || alive->m_state != ClientState::connected)
        co_return;
    if (!token) {
        // The server ends the session at expiry; the reconnect asks for a token again.
        qCWarning(lcRealtime) << "no fresh token before expiry";
        co_return;
    }
    // Stored before the server answers, so a reconnect during the round trip already uses the
    // newer token.
    alive->m_settings.token = *token;
    Json body = Json::object();
    body["token"] = token->toStdString();
    const auto sending = alive->send("refresh", std::move(body));
    const Reply reply = co_await sending;
    if (!alive)
        co_return;
    // After a refusal no timer is armed; the next successful connect arms it again. An accepted
    // renewal brings a new lifetime, which keeps the cycle going.
    if (reply.failure)
        qCWarning(lcRealtime).noquote() << "token renewal refused:" << errorTextOf(reply);
    else
        alive->armRefresh(reply.body);
}

void RealtimeClient::onFrame(const QString &text)
{
    // The cap counts UTF-8 bytes, not QString characters: "é" is one character there but two bytes
    // here.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > m_settings.maxFrameBytes) {
        qCWarning(lcRealtime) << "frame of" << bytes.size() << "bytes over the cap dropped";
        reportError(ReceiveEventFailure{}, QStringLiteral("frame over the size cap"));
        return;
    }
    // Handles each line by itself, so a bad one is reported and skipped while the rest still
    // count. For "a\nb", 3 bytes long, the lines are 0 to 1 and 2 to 3; start then becomes 4 and
    // the loop ends.
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (!nestedWithin(line, kMaxFrameNesting)) {
            qCWarning(lcRealtime) << "frame nested deeper than" << kMaxFrameNesting << "dropped";
            reportError(ReceiveEventFailure{}, QStringLiteral("frame nested too deep"));
            continue;
        }
        // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
        const Json message = Json::parse(line.begin(), line.end(), nullptr, false);
        if (message.is_discarded() || !message.is_object()) {
            qCWarning(lcRealtime).noquote()
                << "unreadable frame dropped:" << logs::cappedForLog(QString::fromUtf8(line));
            reportError(ReceiveEventFailure{}, QStringLiteral("unreadable frame"));
            continue;
        }
        onMessage(message);
        if (!m_socket)
            return; // the frame ended the session
    }
}

// Sorts a message by shape: an empty object is a ping, one with "id" is a reply, one with a "push"
// object is a push, and the rest is reported. A ping is answered only if the connect reply asked
// for it.
void RealtimeClient::onMessage(const Json &message)
{
    if (message.empty()) { // the server's ping
        restartPingTimer();
        if (m_answerPings && m_socket)
            m_socket->sendTextMessage(QStringLiteral("{}"));
        return;
    }
    if (const auto id = message.find("id"); id != message.end()) {
        // get<int>() throws on a value that is not a number, such as a string id.
        if (!id->is_number_integer()) {
            reportError(ReceiveEventFailure{}, QStringLiteral("reply id is not a number"));
            return;
        }
        const auto found = m_pending.find(id->get<int>());
        if (found == m_pending.end())
            return; // timed out already
        // Taken out of the map before resolving, because a handler may change the map: the connect
        // handler can end in dropTransport(), which empties m_pending.
        Pending pending = std::move(found->second);
        m_pending.erase(found);
        // The method of the reply is the only key besides "id", or "error".
        std::string method;
        // For {"id":3,"refresh":{"ttl":60}} this finds "refresh", and replyOf() then returns
        // {"ttl":60} as the body.
        for (const auto &[key, _] : message.items())
            if (key != "id" && key != "error")
                method = key;
        resolve(std::move(pending), replyOf(message, method.c_str()));
        return;
    }
    if (const auto push = message.find("push"); push != message.end() && push->is_object()) {
        onPush(*push);
        return;
    }
    reportError(ReceiveEventFailure{}, QStringLiteral("frame of no known kind"));
}

// A channel with a client-side subscription gets its publications through deliver(), and only
// while subscribed; those arriving before or after that are dropped. Publications of other
// channels go out as a signal. Push kinds not listed here are ignored without an error.
void RealtimeClient::onPush(const Json &push)
{
    const QString channel = QString::fromStdString(push.value("channel", ""));
    if (const auto pub = push.find("pub"); pub != push.end() && pub->is_object()) {
        const auto data = pub->find("data");
        if (data == pub->end()) {
            reportError(ReceiveEventFailure{}, QStringLiteral("publication without data"));
            return;
        }
        if (auto *subscription = this->subscription(channel)) {
            if (subscription->state() == SubscriptionState::subscribed)
                subscription->deliver(*data);
        } else {
            Q_EMIT serverPublication(channel, QByteArray::fromStdString(data->dump()));
        }
        return;
    }
    if (const auto disconnect = push.find("disconnect");
        disconnect != push.end() && disconnect->is_object()) {
        // The server's code is passed on as if the socket had closed with it, so a terminal code
        // ends the session and another one leads to a reconnect.
        const int code = disconnect->value("code", 0);
        dropTransport(QString::fromStdString(disconnect->value("reason", "")), code);
        return;
    }
    if (push.contains("subscribe")) {
        m_serverChannels.insert(channel);
        return;
    }
    if (const auto unsubscribe = push.find("unsubscribe"); unsubscribe != push.end()) {
        const int code = unsubscribe->is_object() ? unsubscribe->value("code", 0) : 0;
        if (auto *subscription = this->subscription(channel))
            subscription->onServerUnsubscribe(code);
        else
            m_serverChannels.erase(channel);
    }
}

// Does nothing without a socket, so a second call for the same loss has no effect. The socket's
// signals are cut before abort(), and onSocketClosed() is called by hand instead, with the
// caller's code and exactly once.
void RealtimeClient::dropTransport(const QString &reason, int code)
{
    if (!m_socket)
        return;
    qCInfo(lcRealtime).noquote() << "leaving the connection:" << reason;
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    onSocketClosed(code, reason);
}

void RealtimeClient::onSocketClosed(int code, const QString &reason)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_pingTimer.stop();
    m_refreshTimer.stop();
    m_outgoing.clear();
    failPending(ConnectionFailure{});
    // Subscriptions receive a failure when the session is over, and nullopt when a reconnect will
    // follow.
    const bool endsForGood = !m_wanted || isTerminalCloseCode(code);
    for (auto &[channel, subscription] : m_subscriptions)
        subscription->onConnectionLost(endsForGood ? std::optional(Failure(ConnectionFailure{}))
                                                   : std::nullopt);
    // Taken before the state changes: when a retry follows, disconnected() is emitted only if
    // there was a connection to lose, not after each failed attempt.
    const bool wasConnected = m_state == ClientState::connected;
    qCInfo(lcRealtime).noquote() << "connection closed" << code << reason;
    if (code == QWebSocketProtocol::CloseCodeTooMuchData)
        reportError(ReceiveEventFailure{}, QStringLiteral("frame over the size cap"));
    if (!m_wanted || isTerminalCloseCode(code)) {
        m_wanted = false;
        setState(ClientState::disconnected);
        // 3500 is the server's "invalid token".
        const Failure failure =
            code == 3500 ? Failure(UnauthenticatedFailure{}) : Failure(ConnectionFailure{});
        if (isTerminalCloseCode(code))
            reportError(failure, QStringLiteral("closed for good: %1").arg(code));
        finishFirstConnect(std::unexpected(failure));
        Q_EMIT disconnected();
        return;
    }
    finishFirstConnect(std::unexpected(Failure(ConnectionFailure{})));
    if (wasConnected)
        Q_EMIT disconnected();
    scheduleReconnect();
}

void RealtimeClient::scheduleReconnect()
{
    setState(ClientState::connecting);
    // The count is passed before it is raised: 0 for the first retry, 1 for the second, and 0
    // again after a successful connect.
    const auto delay =
        backoffDelay(m_attempt++, m_settings.minReconnectDelay, m_settings.maxReconnectDelay);
    qCInfo(lcRealtime) << "reconnecting in" << delay.count() << "ms";
    m_reconnectTimer.start(delay);
}

// The deadline is the server's interval plus the allowed delay: a ping every 25 s with a 10 s
// delay gives 35 s. Starting a running timer restarts it, so each ping moves the deadline on. An
// interval of 0 means no deadline at all.
void RealtimeClient::restartPingTimer()
{
    if (m_pingInterval.count() > 0 && m_state == ClientState::connected)
        m_pingTimer.start(m_pingInterval + m_settings.maxServerPingDelay);
}

// The map is emptied first, so commands queued from here on are not failed with the old ones.
// Entries with a handler are dropped uncalled, which keeps the connect handler from treating a
// loss as a refusal, and their timers go with them.
void RealtimeClient::failPending(const Failure &failure)
{
    auto pending = std::exchange(m_pending, {});
    for (auto &[id, entry] : pending)
        if (!entry.handler)
            entry.completion.resolve({Json::object(), failure, 0});
}

// The first result settles connect(), and emptying the member turns later calls into no-ops, so
// onSocketClosed() can call this on every loss.
void RealtimeClient::finishFirstConnect(FailureOr<Unit> result)
{
    if (auto waiting = std::exchange(m_firstConnect, std::nullopt))
        waiting->resolve(std::move(result));
}

} // namespace kelvara::realtime
