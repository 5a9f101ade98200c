#pragma once

#include "base/state/state_holder.h"
#include "base/time/delay_timer.h"
#include "features/polls/domain/poll_audience.h"
#include "features/polls/domain/poll_use_cases.h"
#include "models/polls/poll_holder_values.h"

#include <QObject>
#include <QSet>

#include <chrono>
#include <memory>
#include <optional>

namespace kelvara::polls {

struct PollUseCases {
    ConnectPollServiceUseCase connect;
    ClosePollConnectionUseCase close;
    WatchPollEventsUseCase watch;
    GivePollAnswerUseCase giveAnswer;
    AbortPollUseCase abort;
    GetPollUseCase getPoll;
    GetPollIdsUseCase getPollIds;
};

// The running poll of a meeting as this participant sees it, the meeting's poll ids and the
// results of one finished poll.
class PollBloc final
    : public StateHolder<models::PollState, models::PollEvent, models::PollEffect> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollIdsDelay{5000};

    explicit PollBloc(PollUseCases useCases, QObject *parent = nullptr);
    ~PollBloc() override;

    // Starts closing the connection without waiting, then closes the holder.
    void close() override;

private:
    void onInit(const models::poll_event::Init &event);
    QCoro::Task<> onConnect(const models::poll_event::Connect &event);
    void onNextQuestion(const models::poll_event::NextQuestion &event);
    void onPreviousQuestion(const models::poll_event::PreviousQuestion &event);
    void onChangeAnswer(const models::poll_event::ChangeAnswer &event);
    QCoro::Task<> onGiveAnswer(const models::poll_event::GiveAnswer &event);
    QCoro::Task<> onAbortPoll(const models::poll_event::AbortPoll &event);
    void onOutvote(const models::poll_event::Outvote &event);
    void onClosePole(const models::poll_event::ClosePole &event);
    QCoro::Task<> onGetPollResult(const models::poll_event::GetPollResult &event);
    void onGetPollsIds(const models::poll_event::GetPollsIds &event);
    void onReturnToPoll(const models::poll_event::ReturnToPoll &event);
    void onEndPoll(const models::poll_event::EndPoll &event);

    QCoro::Task<> requestPollIds();
    // The channel's running poll, shown when it addresses this user.
    void take(models::PollEntity poll);
    // Takes a poll in: a new one starts at its first question.
    void admit(models::PollEntity poll);
    [[nodiscard]] bool showsChannelPoll() const;
    void finishChannelPoll(models::PollStateStatus how);
    void follow();
    void reduce(const PollStreamItem &item);
    QCoro::Task<> rereadRunningPoll();
    void applyUpdate(const models::PollUpdateModel &update);
    void startTimerFor(const models::PollEntity &poll, int elapsed = 0);
    void update(const std::function<void(models::PollState &)> &change);

    PollUseCases m_useCases;
    models::ParticipantMeta m_participant; // of the latest connect
    std::optional<models::PollUpdateModel> m_lastUpdate;
    // The poll the channel's notices speak of (most name none), shown or not.
    QString m_channelPollId;
    QSet<QString> m_endedPolls;
    QString m_connectRoomId;
    bool m_connecting = false;
    bool m_connectAgain = false; // a connect asked for while one ran
    DelayTimer m_pollIdsTimer;
    bool m_following = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::polls
