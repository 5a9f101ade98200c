#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_screen/ui/handset/handset_layouts.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"

#include <QWidget>

#include <functional>

namespace kelvara::room {

// The handset's stage, the first that applies: the speaker's avatar in On-The-Go, the track
// in full screen, the solo or pair layout, else the speaker layout or the grid by the chosen
// layout. An arrangement is kept while it stays, so are its tiles.
class MeetingStage final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { empty, onTheGo, fullScreen, solo, pair, speaker, grid };

    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        HardwareHolder *hardware = nullptr;
        core::AppConfigHolder *settings = nullptr;
        ModeratorHolder *moderation = nullptr;
        std::function<void(const models::ParticipantTrack &)> openCard{};
        std::function<void()> share{};
    };

    explicit MeetingStage(Services services, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QWidget *arrangement() const { return m_shown; }
    // Where the floating track rests in the solo and pair layouts; empty in the others.
    [[nodiscard]] QRect floatingTrackHome() const;
    [[nodiscard]] static Kind kindOf(const models::RoomNewState &state,
                                     core::RoomLayoutType layout);

Q_SIGNALS:
    void arrangementChanged();

private:
    void render();
    [[nodiscard]] QWidget *make(Kind kind);
    void feed();

    Services m_services;
    HandsetTileHooks m_hooks;
    Kind m_kind = Kind::empty;
    QWidget *m_shown = nullptr;
};

} // namespace kelvara::room
