#pragma once

#include "features/profile/ui/guest_name_editor.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kelvara::ui {
class FocusTrap;
}

namespace kelvara::profile {

// What the account popup can do beyond showing the user.
struct AccountActions {
    NameRule guestNameRule;
    // The "Your Data" panel over window, growing from a point of it (the account row).
    std::function<void(QWidget *window, std::optional<QPointF> from)> openProfile;
    std::function<void()> signOut;
};

class AccountPopup;
class ScaleFadeEffect;

// SideMenuItemWrap: the user's avatar in a 48 px ring at the foot of the side menu; a click
// (or Enter) opens the account popup above it (the guest's name editor or the account
// panel), another click, a click outside the card or Esc closes it.
class AccountButton final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kSide = 48;
    AccountButton(UserHolder &users, AccountActions actions, QWidget *parent = nullptr);
    void setGuest(bool guest);
    bool isGuest() const { return m_guest; }
    bool isPopupShown() const { return m_popup != nullptr; }
    AccountPopup *popup() const { return m_popup; }
    // runAfterDelayAndAnimate: plays the popup out, then removes it.
    void closePopup();
    QColor ringColor() const;
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void openPopup();

    UserHolder &m_users;
    AccountActions m_actions;
    bool m_guest = false;
    QPointer<AccountPopup> m_popup;
};

// The window-wide layer of the open popup: the card and the catcher of outside clicks.
class AccountPopup final : public QWidget {
    Q_OBJECT
public:
    AccountPopup(QWidget *window, QWidget *button, QWidget *content);
    QWidget *card() const { return m_card; }
    ScaleFadeEffect *cardEffect() const { return m_effect; }
    void playOut();
    void finishAnimations();

Q_SIGNALS:
    void outsideClicked();
    void closed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QPointer<QWidget> m_button;
    QWidget *m_card;
    ScaleFadeEffect *m_effect;
    QVariantAnimation *m_motion;
    ui::FocusTrap *m_trap;
    bool m_closing = false;
};

} // namespace kelvara::profile
