#pragma once

#include "base/failures/failure.h"
#include "features/polls/data/poll_event_stream.h"
#include "models/polls/poll_channel.h"
#include "platform/realtime/channel_connection.h"
#include "platform/realtime/channel_connection_setup.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::polls {

// The address is the configuration's pollServiceUrl; the tokens come from the poll service's
// calls.
struct PollConnectionOptions : realtime::ConnectionOptions {
    std::function<QCoro::Task<FailureOr<QString>>(QString roomId)> channelToken;
};

// The polls' one connection to the real-time server: one client and one subscription to
// "poll:<room id>" at a time, requests published there, and one stream of what arrives (the
// channel's notifications, the server-side ones, and a note when the channel resumed after a
// loss). A connect that fails leaves nothing held, so that a later one starts afresh.
class PollCentrifugeServiceImpl final : public QObject {
    Q_OBJECT
public:
    explicit PollCentrifugeServiceImpl(PollConnectionOptions options = {},
                                       QObject *parent = nullptr);
    ~PollCentrifugeServiceImpl() override;

    // Options are set once the server configuration is known.
    void setOptions(PollConnectionOptions options) { m_options = std::move(options); }

    // Connects and subscribes. While connected it only logs "Already connected".
    QCoro::Task<FailureOr<Unit>> createConnection(QString connectionToken, QString roomId,
                                                  QString subscriptionToken);
    // A request that does not go out (no subscription, refused by the server) fails.
    QCoro::Task<FailureOr<Unit>> publishPollRequest(models::PollRequestModel request);
    // The stream of the current connection; a failure when there is none.
    FailureOr<PollEventStream *> watchEvents();
    // Closes the stream, the subscription and the client; every step runs and everything is
    // forgotten, whatever a step meets.
    QCoro::Task<> disconnect();

    [[nodiscard]] bool isConnected() const { return m_connection->isOpen(); }
    // How many closes were asked for: a connect that began before one must not open after it.
    [[nodiscard]] quint64 closes() const { return m_closes; }
    [[nodiscard]] QString roomId() const { return m_roomId; }

private:
    // A notification from the channel ("sub") or sent to the user ("global"), both one stream.
    void takePublication(const QByteArray &data, const QString &kind);
    void takeNotification(const Json &data, const QString &kind);
    // The stream and the room go; the connection is the caller's to close.
    void forget();

    PollConnectionOptions m_options;
    realtime::ChannelConnection *m_connection;
    QPointer<PollEventStream> m_stream;
    QString m_roomId;
    quint64 m_closes = 0;
};

// The request's JSON text as UTF-8.
[[nodiscard]] QByteArray encodePollRequest(const models::PollRequestModel &request);

} // namespace kelvara::polls
