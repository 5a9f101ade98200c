#pragma once

#include "features/meeting_screen/ui/bars/leave_popups.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PopupSurface;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// What the Leave button acts on and how it asks.
struct LeaveButtonView {
    QString roomId;
    bool confirmOnLeave = false;
    bool mayEndForAll = false;
    bool broadcast = false; // the broadcast wording in place of the meeting's
    friend bool operator==(const LeaveButtonView &, const LeaveButtonView &) = default;
};

// The bar's way out: "Leave", or only the hang-up icon in a window narrower than 900. A
// moderator chooses between ending for all and leaving; the question before leaving comes
// with the setting, the one before ending always. The cards hang above the button's right
// edge; a press elsewhere closes them.
class LeaveButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactBelowWidth = 900;
    static constexpr int kPopupGap = kLeaveCardGap;
    static constexpr int kTransitionMs = kLeaveCardMs;

    struct Actions {
        std::function<void(const QString &roomId)> leaveMeeting;
        std::function<void(const QString &roomId)> endMeetingForAll;
    };

    explicit LeaveButton(Actions actions, QWidget *parent = nullptr);
    ~LeaveButton() override;

    void showView(const LeaveButtonView &view);
    [[nodiscard]] ui::PriorityButton *button() const { return m_button; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tap();
    void choose(LeaveChoice choice);
    void answer(LeaveChoice choice, bool yes);
    void open(QPointer<ui::PopupSurface> &slot, QWidget *card);
    void openConfirm(LeaveChoice choice);
    static void close(QPointer<ui::PopupSurface> &slot);
    void closePopups();
    void act(LeaveChoice choice);
    void followWindowWidth();
    void applyForm();

    Actions m_actions;
    LeaveButtonView m_view;
    ui::PriorityButton *m_button;
    QPointer<QWidget> m_window;
    QPointer<ui::PopupSurface> m_choice;
    QPointer<ui::PopupSurface> m_confirm;
    bool m_compact = false;
};

} // namespace kelvara::room
