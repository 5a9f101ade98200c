#pragma once

#include "features/polls/ui/poll_overlay.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::ui {
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::polls {

// The meeting's past polls: one row per poll id, "Poll 1" on; asks for the ids when first shown.
class PollList final : public QWidget {
    Q_OBJECT
public:
    // `open` gets the poll's id and its number in the list, from 1.
    PollList(PollHolder *poll, std::function<void(QString id, int number)> open,
             QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render(const models::PollState &state);

    PollHolder *m_poll;
    std::function<void(QString, int)> m_open;
    QVBoxLayout *m_rows;
    bool m_asked = false;
    std::optional<models::PollState> m_shown;
};

// One finished poll's results: back, title ("Poll 2"), close, and each question with its
// answers' counts.
class PollResultsPage final : public QWidget {
    Q_OBJECT
public:
    PollResultsPage(PollHolder *poll, QString pollId, int number, std::function<void()> back,
                    std::function<void()> closePanel, QWidget *parent = nullptr);

private:
    void render(const models::PollState &state);

    PollHolder *m_poll;
    QString m_pollId;
    QVBoxLayout *m_body;
};

// The polls part of the meeting-management panel: the list, its results pages and
// "Create survey", which is off while a poll runs.
class PollsSection final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PollHolder *poll = nullptr;
        // Opens the editor anchored at the button.
        std::function<void(QWidget *anchor)> openEditor{};
        // Closes the whole side panel.
        std::function<void()> closePanel{};
        // A results page goes over the side panel's content, and comes off it again.
        std::function<void(QWidget *page)> pushPage{};
        std::function<void()> popPage{};
    };

    explicit PollsSection(Services services, QWidget *parent = nullptr);

    void openResults(const QString &pollId, int number);

private:
    Services m_services;
    ui::PriorityButton *m_create;
};

} // namespace kelvara::polls
