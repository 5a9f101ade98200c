#pragma once

#include "features/feedback/domain/feedback_report.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace kelvara::ui {
class AppTextField;
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::feedback {

class FeedbackBloc;

// The feedback form over its own holder: the stars, the tags of the rating, the comment, the
// media and the send; a thank-you after a success, and the page closes 3 s later.
class FeedbackPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterSuccessMs = 3000;

    struct Services {
        std::shared_ptr<FeedbackBloc> bloc;
        std::function<ReportContext()> context; // the user, the device and the meeting now
        std::function<void()> close;            // back to the route below
        bool showLogo = true;                   // not during a meeting
    };
    explicit FeedbackPage(Services services, QWidget *parent = nullptr);
    ~FeedbackPage() override;

    [[nodiscard]] ui::AppTextField *comment() const { return m_comment; }
    // Builds the report from the form as it is now and sends it.
    void sendReport();

private:
    void render(const models::FeedbackBlocState &state);
    void react(const models::FeedbackBlocState &previous, const models::FeedbackBlocState &state);
    void renderTags(const models::FeedbackBlocState &state);
    void renderAttachments(const models::FeedbackBlocState &state);
    void showThanks();
    void leave();

    Services m_services;
    std::optional<models::FeedbackBlocState> m_last;
    QWidget *m_form;
    QWidget *m_thanks;
    std::array<QWidget *, 5> m_stars{};
    QWidget *m_rated;
    ui::KitLabel *m_tagsTitle;
    QWidget *m_tags;
    int m_tagsFor = -1; // the group the chips were made for: 5 or below
    ui::AppTextField *m_comment;
    ui::PriorityButton *m_attach;
    QWidget *m_attachments;
    ui::PriorityButton *m_rate;
    bool m_closing = false;
};

} // namespace kelvara::feedback
