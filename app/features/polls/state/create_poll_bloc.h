#pragma once

#include "base/state/state_holder.h"
#include "features/polls/domain/poll_use_cases.h"
#include "models/polls/poll_holder_values.h"

#include <QObject>

namespace kelvara::polls {

// A question or an answer of a new draft: fresh ids, empty texts, a question with two answers.
[[nodiscard]] models::PollAnswerEntity newDraftAnswer();
[[nodiscard]] models::PollQuestionEntity newDraftQuestion();
[[nodiscard]] models::CreatePollState initialCreatePollState();

// The seconds a timer choice sends; none without a timer.
[[nodiscard]] std::optional<int> secondsOf(models::PollDurations duration);
// The audience sent for a target group. Speakers send what listeners and speakers send: the
// server reads the audience back by the strongest right it names.
[[nodiscard]] QList<models::ParticipantPermissions>
permissionsFromPollTargetGroup(models::PollTargetGroup group);

// The poll editor: the draft's questions and settings, checked and sent when the user starts
// the poll.
class CreatePollBloc final : public StateHolder<models::CreatePollState, models::CreatePollEvent> {
    Q_OBJECT
public:
    static constexpr int kMaxQuestions = 5;

    explicit CreatePollBloc(StartPollUseCase startPoll, QObject *parent = nullptr);
    ~CreatePollBloc() override;

private:
    void update(const std::function<void(models::CreatePollState &)> &change);
    QCoro::Task<> onCreatePoll(const models::create_poll_event::CreatePoll &event);

    StartPollUseCase m_startPoll;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::polls
