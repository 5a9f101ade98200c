/*
 * Draws the number of people in the meeting as a small pill. The watch on the remote participants
 * stores the count, then asks the layout for a new size and the widget for a repaint; sizeHint and
 * paintEvent both work from that stored count.
 */
#include "features/meeting_screen/ui/handset/participant_count_badge.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace kelvara::room {
namespace {

constexpr int kSidePadding = 4;

// The figures keep their width as the count changes.
QFont badgeFont(const QWidget *widget)
{
    QFont font = ui::appTextStylesOf(widget).medium10.font();
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    return font;
}

} // namespace

ParticipantCountBadge::ParticipantCountBadge(MeetingRoomHolder &meeting, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("participantCountBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            // The remote list leaves out the user, hence the one added: an empty list gives 1, the
            // same as m_count's initial value.
            return int(state.lists.remoteParticipantList.size()) + 1;
        },
        [this](int count) {
            m_count = count;
            // The fixed size policy ties the badge to its size hint, so the layout must be told
            // when another digit makes it wider; update alone would repaint at the old width.
            updateGeometry();
            update();
        });
}

QSize ParticipantCountBadge::sizeHint() const
{
    const int text = QFontMetrics(badgeFont(this)).horizontalAdvance(QString::number(m_count));
    // The height is the least width: text 6 px wide needs 14 and gets 15, a circle, while 12 px
    // gives a pill of 20.
    return {qMax(kHeight, text + 2 * kSidePadding), kHeight};
}

void ParticipantCountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), kHeight / 2.0, kHeight / 2.0);
    const auto &colours = ui::appUiColorsOf(this);
    painter.fillPath(pill, colours.accent);
    painter.setFont(badgeFont(this));
    painter.setPen(colours.fixedLight);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
}

} // namespace kelvara::room
