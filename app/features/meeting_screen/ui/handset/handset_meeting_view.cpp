/*
 * Fills its area with the stage and lays two optional chat parts over it, one centred at the top
 * and one near the bottom-right corner. The stage is only lent: it can be moved to another parent
 * and handed back through holdStage(). Resizing, a change of the overlay's visibility and a new
 * stage arrangement all end in place(), which computes every position afresh.
 */
#include "features/meeting_screen/ui/handset/handset_meeting_view.h"

#include "features/meeting_screen/ui/handset/meeting_stage.h"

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
            // An explicit hide() keeps the part hidden when the view itself is shown, until the
            // watch below reports the overlay as visible.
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
    // The same stage is handed in again each time On-The-Go ends; the unique connection keeps
    // place() from being connected twice.
    if (auto *meetingStage = qobject_cast<MeetingStage *>(stage))
        connect(meetingStage, &MeetingStage::arrangementChanged, this, &HandsetMeetingView::place,
                Qt::UniqueConnection);
    stage->setParent(this);
    // setParent() hides the stage and puts it on top of its siblings, so it is lowered under the
    // chat parts and shown again.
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
    // m_stage still points to the stage while the On-The-Go column holds it; the parent check
    // leaves its geometry to that layout.
    if (m_stage && m_stage->parent() == this)
        m_stage->setGeometry(rect());
    if (m_recentChat) {
        const int width = qMin(kRecentChatSize.width(), this->width());
        m_recentChat->setGeometry((this->width() - width) / 2, 0, width,
                                  qMin(kRecentChatSize.height(), height()));
        m_recentChat->raise();
    }
    if (m_writeToChat) {
        m_writeToChat->setGeometry(entryPlace(m_writeToChat->sizeHint()));
        m_writeToChat->raise();
    }
}

QRect HandsetMeetingView::entryPlace(QSize size) const
{
    QRect entry(
        QPoint(width() - kEntryInset - size.width(), height() - kEntryInset - size.height()), size);
    // The solo and pair layouts float the user's track in the same corner: the entry goes
    // beside it, or above it where the width has no room.
    const auto *stage = qobject_cast<const MeetingStage *>(m_stage.data());
    if (!stage || stage->parent() != this)
        return entry;
    // The home rect is in the stage's coordinates and the entry in this view's. A null rect
    // intersects nothing, so the entry then keeps the corner.
    const QRect floating = stage->floatingTrackHome().translated(stage->pos());
    if (!floating.intersects(entry))
        return entry;
    // right() is the last column inside, hence the - 1. Supposing a view 400 wide, a floating left
    // edge at 294 and an inset of 16, the entry's right becomes 277. An entry 200 wide then starts
    // at 78 and stays; one 270 wide would start at 8, under the inset, and goes above the track.
    entry.moveRight(floating.left() - kEntryInset - 1);
    if (entry.left() < kEntryInset) {
        entry.moveRight(width() - kEntryInset - 1);
        entry.moveBottom(floating.top() - kEntryInset - 1);
    }
    return entry;
}

} // namespace kelvara::room
