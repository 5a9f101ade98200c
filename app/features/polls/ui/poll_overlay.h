#pragma once

#include "base/state/state_holder.h"
#include "models/polls/poll_holder_values.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPropertyAnimation;
class QStackedWidget;

namespace kelvara::ui {
class FramePacer;
}

namespace kelvara::polls {

class PollCountdown;

using PollHolder = StateHolder<models::PollState, models::PollEvent, models::PollEffect>;

// The card of a running poll over the meeting's bottom-left corner: the start prompt, the
// answering screen with its end confirmation, or a closing view, on a page stack of its own.
// It renders the poll holder's state and only adds events.
class PollOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 428;
    static constexpr int kHeight = 496;
    static constexpr int kSlideMs = 200;

    struct Services {
        PollHolder *poll = nullptr;
        PollCountdown *countdown = nullptr;
        std::function<models::ParticipantMeta()> participant{};
        // Whether the participant is in the audience; none: only an "all" poll is theirs.
        std::function<bool(models::PollTargetGroup, const models::ParticipantMeta &)> inAudience{};
    };

    explicit PollOverlay(Services services, QWidget *parent = nullptr);

    // The card shown now (null while no poll shows), and whether it slides.
    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] bool isSliding() const;
    void finishAnimations();
    // The local participant changed: draw again.
    void refresh();

    [[nodiscard]] QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Route { startPrompt, answering, confirmEnd };
    enum class Content { none, running, completed, aborted };

    // Draws a new state at once, or with the next frame when only its counts changed.
    void take(const models::PollState &state);
    void render(const models::PollState &state);
    // The counts of a state that differs from the drawn one in them alone, into the page shown.
    void renderCounts(const models::PollState &state);
    [[nodiscard]] Content contentOf(const models::PollState &state) const;
    [[nodiscard]] std::optional<Route> firstRoute(const models::PollState &state) const;
    void push(Route route);
    void pop();
    void slideIn();
    void slideOut();
    QWidget *buildPage(const models::PollState &state);
    QWidget *buildStartPrompt();
    QWidget *buildAnswering(const models::PollState &state);
    QWidget *buildConfirmEnd();
    QWidget *buildClosing(const models::PollState &state, bool aborted);
    QWidget *buildCountdownText();
    [[nodiscard]] bool inAudience(const models::PollState &state) const;

    Services m_services;
    QWidget *m_card = nullptr;
    QPropertyAnimation *m_slide;
    Content m_content = Content::none;
    QString m_pollId;
    std::vector<Route> m_routes;
    models::PollStateStatus m_lastStatus = models::PollStateStatus::initial;
    std::optional<models::PollState> m_drawn;
    // Votes can come a thousand a second: counts alone are drawn at most once a frame.
    ui::FramePacer *m_frames = nullptr;
};

} // namespace kelvara::polls
