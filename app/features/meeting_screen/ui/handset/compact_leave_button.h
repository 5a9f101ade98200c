#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PopupSurface;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The handset bars' hang-up button. Whoever may not end the meeting for all leaves at once; a
// moderator picks in a card above the button between ending for all and leaving, which acts
// at once, without a question.
class CompactLeaveButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPopupWidth = 310;

    struct Actions {
        std::function<void(const QString &roomId)> leaveMeeting;
        std::function<void(const QString &roomId)> endMeetingForAll;
    };

    explicit CompactLeaveButton(Actions actions, QWidget *parent = nullptr);
    ~CompactLeaveButton() override;

    void showView(const QString &roomId, bool mayEndForAll);

private:
    void tap();
    void openChoice();
    void closeChoice();
    void act(bool endForAll);

    Actions m_actions;
    QString m_roomId;
    bool m_mayEndForAll = false;
    ui::PriorityButton *m_button;
    QPointer<ui::PopupSurface> m_choice;
};

} // namespace kelvara::room
