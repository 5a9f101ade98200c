#pragma once

#include "base/values/value_macros.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PopupSurface;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

inline constexpr int kLeaveCardGap = 12;
inline constexpr int kLeaveCardMs = 200;

// A leave card in a surface over button's window, its bottom-right corner 12 above the
// button's top-right one (kept inside the window), to grow out of that corner in 200 ms; a press
// on the button is not one outside. Not opened yet.
[[nodiscard]] ui::PopupSurface *leaveCardAbove(QWidget &button, QWidget *card);

enum class LeaveChoice { leave, finishForAll };
KELVARA_ENUM_AS(LeaveChoice, "LeaveOption", leave, finishForAll);

// The cards that hang over the Leave button: 380 wide, 24 inside, corners of 32.
class LeavePopupCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

protected:
    explicit LeavePopupCard(QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
};

// A moderator's choice: end the meeting (or broadcast) for all, or only leave it.
class LeaveChoicePopup final : public LeavePopupCard {
    Q_OBJECT
public:
    LeaveChoicePopup(bool broadcast, const std::function<void(LeaveChoice)> &chosen,
                     QWidget *parent = nullptr);

    [[nodiscard]] ui::PriorityButton *leaveButton() const { return m_leave; }

private:
    ui::PriorityButton *m_endForAll;
    ui::PriorityButton *m_leave;
};

// The question before leaving or ending: Yes or No.
class LeaveConfirmPopup final : public LeavePopupCard {
    Q_OBJECT
public:
    LeaveConfirmPopup(LeaveChoice choice, bool broadcast,
                      const std::function<void(bool yes)> &answered, QWidget *parent = nullptr);

    [[nodiscard]] LeaveChoice choice() const { return m_choice; }
    [[nodiscard]] QString message() const;

private:
    LeaveChoice m_choice;
    ui::KitLabel *m_message;
};

} // namespace kelvara::room
