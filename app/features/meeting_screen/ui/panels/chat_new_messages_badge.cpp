/*
 * Wraps the chat button in a label badge that fills this widget, and lets the caller set its text
 * and visibility together.
 */
#include "features/meeting_screen/ui/panels/chat_new_messages_badge.h"

#include "ui_kit/controls/buttons/small_controls.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

ChatNewMessagesBadge::ChatNewMessagesBadge(QWidget *chatButton, QWidget *parent)
    : QWidget(parent)
    , m_badge(new ui::LabelBadge(chatButton, {}, false, this))
{
    setObjectName(u"chatBadge"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_badge);
}

// The text is stored even while the badge is hidden: with "3" and the chat open, text() gives "3"
// and badgeShown() is false.
void ChatNewMessagesBadge::showUnread(const QString &unreadText, bool chatOpen)
{
    if (unreadText != m_badge->label())
        m_badge->setLabel(unreadText);
    m_badge->setBadgeVisible(!unreadText.isEmpty() && !chatOpen);
}

bool ChatNewMessagesBadge::badgeShown() const
{
    return m_badge->badgeVisible();
}

QString ChatNewMessagesBadge::text() const
{
    return m_badge->label();
}

} // namespace kelvara::room
