#pragma once

#include "features/home/domain/account_session.h"
#include "features/home/domain/home_navigation.h"

#include <QWidget>

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::home {

// The branch pages start below it.
inline constexpr int kTopBarHeight = 72;

// Across the top of the home: the logo; "Mobile app" with the code card; "Sign in" for a
// guest, which opens the name entry above the home.
class HomeTopBar final : public QWidget {
    Q_OBJECT
public:
    HomeTopBar(AccountSession &session, HomeNavigation &navigation,
               std::function<QWidget *()> makeMobileAppCard, QWidget *parent = nullptr);

private:
    ui::PriorityButton *m_mobileApp;
    ui::PriorityButton *m_signIn;
};

} // namespace kelvara::home
