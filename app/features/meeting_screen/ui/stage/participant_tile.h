#pragma once

#include "features/meeting_screen/domain/tile_rules.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "features/participants/ui/moderation/participant_row_menu.h"
#include "ui_kit/painting/look_cache.h"

#include <QWidget>

#include <functional>
#include <tuple>

class QVariantAnimation;

namespace kelvara::platform::media {
class VideoView;
}
namespace kelvara::ui {
class PriorityButton;
class SvgIcon;
class SvgIconButton;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantLiveState;
class TileNamePlate;
class ZoomableVideoView;

struct TileFlags {
    bool fullScreen = false;
    bool zoomable = false;
    bool overlay = false;
    // The handset's tiles show what goes on, never a moderator's controls.
    bool indicatorsOnly = false;
};

// One shown track of the meeting: the video, or the avatar while there is none to show; a
// border lit while the participant speaks; the name and connection quality; the status icons
// with the expand button (overlay); the webinar moderator's buttons. It follows the
// participant's own events, so it redraws without waiting for the meeting state.
class ParticipantTile final : public QWidget {
    Q_OBJECT
public:
    ParticipantTile(TileFlags flags, std::function<void(const models::ParticipantTrack &)> onTap,
                    ModeratorHolder *moderation /* may be null */, QWidget *parent = nullptr);
    ~ParticipantTile() override;

    void setFlags(TileFlags flags);
    // With these the tile offers a moderator its participant's menu ("tileParticipantMenu").
    void setMenuServices(ParticipantRowMenuServices services) { m_menuServices = services; }
    // The same participant and source; a new track is shown in the same video view. The
    // state says who may moderate and whether the meeting is a webinar.
    void showTrack(const models::ParticipantTrack &track, const models::RoomNewState &state);
    [[nodiscard]] const models::ParticipantTrack &track() const { return m_track; }
    [[nodiscard]] platform::media::VideoView *video() const;
    [[nodiscard]] bool showsVideo() const;
    [[nodiscard]] TileSizeClass sizeClass() const { return m_sizeClass; }
    [[nodiscard]] int avatarSize() const;
    // The border between its resting (0) and speaking (1) colour.
    [[nodiscard]] qreal speakingMix() const { return m_speakingMix; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tap();
    void refreshVideo();
    void refreshPerson();
    void refreshHandControls();
    void refreshMenu();
    void refreshSources();
    void refreshQuality();
    void animateSpeaking();
    void applySizeClass();
    void place();
    void updateBorder();
    [[nodiscard]] std::shared_ptr<platform::media::MediaTrack> videoToShow() const;

    TileFlags m_flags;
    std::function<void(const models::ParticipantTrack &)> m_onTap;
    ModeratorHolder *m_moderation;
    models::ParticipantTrack m_track;
    ParticipantLiveState *m_live;
    std::optional<bool> m_webinar; // fixed once the meeting is known
    bool m_mayModerate = false;
    TileSizeClass m_sizeClass = TileSizeClass::large;

    ZoomableVideoView *m_view;
    ui::UserAvatar *m_avatar;
    QWidget *m_leftRow;
    ui::PriorityButton *m_giveFloor;
    ui::PriorityButton *m_handBadge;
    ui::PriorityButton *m_forbidMicrophone;
    QWidget *m_rightRow;
    ui::SvgIcon *m_handIcon;
    ui::SvgIcon *m_screenIcon;
    ui::SvgIcon *m_microphoneIcon;
    ui::SvgIcon *m_cameraIcon;
    ui::SvgIconButton *m_expand;
    ParticipantRowMenuServices m_menuServices;
    ParticipantRowMenu *m_menu = nullptr; // made for a moderator, once
    TileNamePlate *m_plate;
    ui::SvgIcon *m_quality;
    QVariantAnimation *m_speaking;
    qreal m_speakingMix = 0;
    ui::LookCache<std::tuple<QColor, QColor, qreal>> m_frameLook; // fill, border, radius
};

} // namespace kelvara::room
