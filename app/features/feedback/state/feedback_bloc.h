#pragma once

#include "base/state/state_holder.h"
#include "models/feedback/feedback_values.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::protocol {
class HttpCancel;
}

namespace kelvara::feedback {

class FeedbackRepository;

// One feedback form: the rating and its tags, the picked media within their limits, and the
// send, which a cancel ends quietly.
class FeedbackBloc final : public StateHolder<models::FeedbackBlocState, models::FeedbackBlocEvent,
                                              models::FeedbackEffect> {
public:
    // The system's picker for pictures and videos; none when cancelled.
    using PickMedia = std::function<QCoro::Task<std::optional<QStringList>>()>;

    FeedbackBloc(std::shared_ptr<FeedbackRepository> repository, PickMedia pickMedia,
                 QObject *parent = nullptr);

private:
    void onChangeRate(const models::feedback_event::ChangeRate &event, const Emitter &emit);
    void onToggleTag(const models::feedback_event::OnToggleTag &event, const Emitter &emit);
    QCoro::Task<> onPickMedias(Emitter emit);
    void onRemove(const models::feedback_event::RemoveAttachmentById &event, const Emitter &emit);
    void onCheckSize(const Emitter &emit);
    QCoro::Task<> onSend(models::feedback_event::SendFeedback event, Emitter emit);
    void onCancel(const Emitter &emit);

    std::shared_ptr<FeedbackRepository> m_repository;
    PickMedia m_pickMedia;
    std::shared_ptr<protocol::HttpCancel> m_cancel;
};

} // namespace kelvara::feedback
