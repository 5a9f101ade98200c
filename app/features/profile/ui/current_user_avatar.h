#pragma once

#include "base/state/state_holder.h"
#include "models/profile/profile_values.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class UserAvatar;
}

namespace kelvara::profile {

// The shown name of a user: ProfileTexts::unknownUser without one (Russian in every language), the
// displayed name when set, else the first and last name joined by a blank.
[[nodiscard]] QString userDisplayName(const models::UserState &state);

using UserHolder = StateHolder<models::UserState, models::UserEvent>;

// TextLinkButton: the current user's circular avatar with the photo, following the user
// holder; a tap calls onTap.
class CurrentUserAvatar final : public QWidget {
    Q_OBJECT
public:
    CurrentUserAvatar(UserHolder &users, int size, std::function<void()> onTap = {},
                      QWidget *parent = nullptr);
    QString shownName() const { return m_name; }
    ui::UserAvatar *avatar() const { return m_avatar; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void render(const models::UserState &state);
    int m_size;
    std::function<void()> m_onTap;
    ui::UserAvatar *m_avatar = nullptr;
    QString m_name;
};

} // namespace kelvara::profile
