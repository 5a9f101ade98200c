#include "features/profile/ui/current_user_avatar.h"

#include "features/profile/domain/profile_texts.h"
#include "ui_kit/controls/lists/person_controls.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

QString userDisplayName(const models::UserState &state)
{
    if (!state.user)
        return ProfileTexts::russian.unknownUser;
    if (!state.user->displayedName.isEmpty())
        return state.user->displayedName;
    return state.user->firstName + u' ' + state.user->lastName;
}

CurrentUserAvatar::CurrentUserAvatar(UserHolder &users, int size, std::function<void()> onTap,
                                     QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_onTap(std::move(onTap))
{
    setObjectName(u"currentUserAvatar"_s);
    setFixedSize(size, size);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    users.watch(this, [this](const models::UserState &state) { render(state); });
}

void CurrentUserAvatar::render(const models::UserState &state)
{
    const QString name = userDisplayName(state);
    if (!m_avatar || name != m_name) {
        m_name = name;
        delete m_avatar;
        m_avatar = new ui::UserAvatar(name, m_size / 2, false, this);
        m_avatar->setGeometry(rect());
        m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_avatar->show();
    }
    m_avatar->setImageUrl(state.user ? state.user->avatarUrl : QString());
}

void CurrentUserAvatar::resizeEvent(QResizeEvent *)
{
    if (m_avatar)
        m_avatar->setGeometry(rect());
}

void CurrentUserAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap)
        m_onTap();
}

} // namespace kelvara::profile
