#pragma once

#include "base/state/state_holder.h"
#include "models/polls/poll_holder_values.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::ui {
class AnchoredPopup;
class AppDropdown;
class KitLabel;
class PriorityButton;
class StandardSwitch;
} // namespace kelvara::ui

namespace kelvara::polls {

class PollQuestionCard;

using CreatePollHolder = StateHolder<models::CreatePollState, models::CreatePollEvent>;

// The poll editor shown in the anchored popup: question cards, the settings and "Start
// survey". It renders the editor holder's state and only adds events; a successful start
// closes it.
class PollEditor final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxQuestions = 5;
    static constexpr int kMaxAnswers = 5;
    static constexpr int kMaxLength = 80;

    struct Services {
        CreatePollHolder *create = nullptr;
        // The meeting's room, its session and the local user, read at the press.
        std::function<models::create_poll_event::CreatePoll()> startParams{};
        // Webinars offer their own audiences.
        std::function<bool()> isWebinar{};
        std::function<void()> close{};
    };

    explicit PollEditor(Services services, QWidget *parent = nullptr);

    // Opens the editor in the popup that grows out of the centre of anchor; its close and a
    // successful start close the popup. Null when anchor is not shown in a window.
    static ui::AnchoredPopup *openAnchored(QWidget *anchor, Services services);

    [[nodiscard]] QSize sizeHint() const override { return {1088, 760}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render(const models::CreatePollState &state);
    void renderSettings(const models::CreatePollState &state);

    Services m_services;
    QVBoxLayout *m_cards;
    QMap<QString, PollQuestionCard *> m_byId;
    ui::PriorityButton *m_addQuestion;
    ui::PriorityButton *m_start;
    ui::KitLabel *m_startFailure;
    ui::AppDropdown *m_duration;
    ui::AppDropdown *m_audience;
    ui::StandardSwitch *m_canChange;
    ui::StandardSwitch *m_anonymous;
    std::optional<models::CreatePollState> m_shown;
};

} // namespace kelvara::polls
