#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "platform/media/media_types.h"
#include "ui_kit/controls/icons.h"

#include <QColor>
#include <QWidget>

namespace kelvara::ui {
class KitLabel;
class SvgIcon;
} // namespace kelvara::ui

namespace kelvara::room {

// A connection's quality as its icon shows it: the glyph and its fixed colour.
struct ConnectionQualityLook {
    ui::IconGlyph glyph;
    QColor color;
    friend bool operator==(const ConnectionQualityLook &, const ConnectionQualityLook &) = default;
};
[[nodiscard]] ConnectionQualityLook
connectionQualityLookOf(platform::media::ConnectionQuality quality);

// The top bar of a webinar on the handset, 92 px high: the room's title on one line with the
// user's own connection quality beside it, and under it how many people take part.
class CompactWebinarAppBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 92;

    explicit CompactWebinarAppBar(MeetingRoomHolder &meeting, QWidget *parent = nullptr);

    [[nodiscard]] platform::media::ConnectionQuality qualityShown() const { return m_quality; }

private:
    void render();

    MeetingRoomHolder &m_meeting;
    ui::KitLabel *m_title;
    ui::SvgIcon *m_qualityIcon;
    ui::KitLabel *m_count;
    platform::media::ConnectionQuality m_quality = platform::media::ConnectionQuality::Unknown;
};

} // namespace kelvara::room
