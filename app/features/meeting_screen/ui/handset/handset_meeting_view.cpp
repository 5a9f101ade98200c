#include "features/meeting_screen/ui/handset/handset_meeting_view.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

HandsetMeetingView::HandsetMeetingView(MeetingRoomHolder &meeting, QWidget *recentChat,
                                       QWidget *writeToChat, QWidget *parent)
    : QWidget(parent)
    , m_recentChat(recentChat)
    , m_writeToChat(writeToChat)
{
    setObjectName(u"handsetMeetingView"_s);
    for (QWidget *part : {m_recentChat, m_writeToChat})
        if (part) {
            part->setParent(this);
            part->hide();
        }
    meeting.watch(
        this, [](const models::RoomNewState &state) { return state.view.isChatOverlayVisible; },
        [this](bool visible) {
            for (QWidget *part : {m_recentChat, m_writeToChat})
                if (part)
                    part->setVisible(visible);
            place();
        });
}

void HandsetMeetingView::holdStage(QWidget *stage)
{
    m_stage = stage;
    stage->setParent(this);
    stage->lower();
    stage->show();
    place();
}

void HandsetMeetingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void HandsetMeetingView::place()
{
    if (m_stage && m_stage->parent() == this)
        m_stage->setGeometry(rect());
    if (m_recentChat) {
        const int width = qMin(kRecentChatSize.width(), this->width());
        m_recentChat->setGeometry((this->width() - width) / 2, 0, width,
                                  qMin(kRecentChatSize.height(), height()));
        m_recentChat->raise();
    }
    if (m_writeToChat) {
        const QSize size = m_writeToChat->sizeHint();
        m_writeToChat->setGeometry(width() - kEntryInset - size.width(),
                                   height() - kEntryInset - size.height(), size.width(),
                                   size.height());
        m_writeToChat->raise();
    }
}

} // namespace kelvara::room
