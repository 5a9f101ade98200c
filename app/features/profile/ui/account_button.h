#pragma once

#include "features/profile/ui/guest_name_editor.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara::profile {

// What the account popup can do beyond showing the user.
struct AccountActions {
    NameRule guestNameRule;
    std::function<void(QWidget *anchor)> openProfile; // the "Your Data" panel
    std::function<void()> signOut;
};

class AccountPopup;
class ScaleFadeEffect;

// SideMenuItemWrap: the user's avatar in a ring at the foot of the side menu; a click opens
// the account popup above it (the guest's name editor or the account panel), another click
// or a click outside the card closes it.
class AccountButton final : public QWidget {
    Q_OBJECT
public:
    AccountButton(UserHolder &users, AccountActions actions, QWidget *parent = nullptr);
    void setGuest(bool guest);
    bool isGuest() const { return m_guest; }
    bool isPopupShown() const { return m_popup != nullptr; }
    AccountPopup *popup() const { return m_popup; }
    // runAfterDelayAndAnimate: plays the popup out, then removes it.
    void closePopup();
    QColor ringColor() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void openPopup();

    UserHolder &m_users;
    AccountActions m_actions;
    bool m_guest = false;
    bool m_hovered = false;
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
    bool m_closing = false;
};

} // namespace kelvara::profile
