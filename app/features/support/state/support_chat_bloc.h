#pragma once

#include "base/state/state_holder.h"
#include "features/support/domain/support_chat_use_cases.h"
#include "models/support/support_chat_values.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace kelvara {
class DelayTimer;
}

namespace kelvara::support {

// What the support chat tells the person once, beside its state.
struct SupportChatNotice {
    enum class Kind { imageRefused, uploadFailed };
    Kind kind = Kind::imageRefused;
    friend bool operator==(const SupportChatNotice &, const SupportChatNotice &) = default;
};

// The support chat for as long as the home screen is open: the connection, the ticket's
// messages, its status, the rating and the service's feature flags. A lost or refused
// connection is retried after 1 s, doubling to 30 s, with one event-log record per outage;
// closeConnection ends every retry.
class SupportChatBloc final
    : public StateHolder<models::SupportChatState, models::SupportChatEvent, SupportChatNotice> {
public:
    // A picked picture made ready for upload, on a worker.
    using PrepareImage = std::function<QCoro::Task<FailureOr<QByteArray>>(QString path)>;

    struct Pacing {
        std::chrono::milliseconds firstRetry = std::chrono::seconds(1);
        std::chrono::milliseconds longestRetry = std::chrono::seconds(30);
        std::chrono::milliseconds flagsRetry = std::chrono::seconds(10);
        std::chrono::milliseconds thanksShown = std::chrono::seconds(3);
    };

    SupportChatBloc(std::shared_ptr<SupportChatRepository> repository, PrepareImage prepare,
                    Pacing pacing);
    SupportChatBloc(std::shared_ptr<SupportChatRepository> repository, PrepareImage prepare);
    ~SupportChatBloc() override;

    // The rating panel's wait: closeChat(stars) once the thanks were shown, even when the
    // screen that asked is gone by then.
    void rateAfterThanks(int stars);

    void close() override;

private:
    QCoro::Task<> onOpenChat(const models::support_chat_event::OpenChat &event, Emitter emit);
    QCoro::Task<> onCloseConnection(const models::support_chat_event::CloseConnection &event);
    QCoro::Task<> onGetFeatureFlags(const models::support_chat_event::GetFeatureFlags &event,
                                    Emitter emit);
    void onFetchHistory(const models::support_chat_event::FetchHistory &event);
    void onSendTextMessage(const models::support_chat_event::SendTextMessage &event);
    QCoro::Task<> onSendImageMessage(models::support_chat_event::SendImageMessage event);
    void onPreviewFetched(const models::support_chat_event::HandlePreviewDataFetched &event);
    void onUpdateMessageStatus(const models::support_chat_event::UpdateMessageStatus &event);
    void onConfirmHelp(const models::support_chat_event::ConfirmHelp &event);
    QCoro::Task<> onCloseChat(models::support_chat_event::CloseChat event);
    void onSelectMessage(const models::support_chat_event::SelectMessage &event);
    void onDeleteMessages(const models::support_chat_event::DeleteMessages &event);

    void listen(SupportFrameStream &stream);
    void applyFrame(const QString &text);
    void scheduleReconnect();
    QCoro::Task<> uploadLog(QString ticketId);
    QCoro::Task<> delay(std::chrono::milliseconds duration);
    [[nodiscard]] QString ticketIdOrEmpty() const;
    [[nodiscard]] models::ChatMessage outgoing(models::ChatMessageContent content,
                                               const std::optional<models::ChatMessage> &replied);

    std::shared_ptr<SupportChatRepository> m_repository;
    SupportChatUseCases m_useCases;
    PrepareImage m_prepare;
    Pacing m_pacing;
    std::unique_ptr<DelayTimer> m_retry;
    std::chrono::milliseconds m_nextRetry;
    bool m_outageRecorded = false;
    quint64 m_connection = 0; // a stream of an earlier connection is no longer read
};

} // namespace kelvara::support
