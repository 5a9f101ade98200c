#pragma once

#include "base/time/delay_timer.h"
#include "core/settings/app_config_enums.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace kelvara::room {

// What the stage shows, taken from the meeting's state and the settings.
struct StageView {
    QList<models::ParticipantTrack> tracks;
    std::optional<models::ParticipantTrack> speaker;
    std::optional<models::ParticipantTrack> fullScreen;
    core::RoomLayoutType layout = core::RoomLayoutType::speaker;
    std::optional<QString> invitationRoomId; // the card's, while it is shown
};
[[nodiscard]] StageView stageViewOf(const models::RoomNewState &state, core::RoomLayoutType layout);

// The meeting's video: the full-screen track, the one participant, two, the speaker layout
// or the gallery. An arrangement is kept while it stays, so are the tiles in it. Speakers
// re-sort the tracks several times a second: a change of order or speaker alone waits until
// the arrangement shown has held for kSpeakerHold, so tiles do not jump about.
class MeetingBodySwitcher final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { empty, fullScreen, solo, pair, speaker, grid };
    static constexpr std::chrono::milliseconds kSpeakerHold{1000};

    struct Actions {
        std::function<void(std::optional<models::ParticipantTrack>)> setFullScreen;
        std::function<void(int)> tilesPerPageChanged;
    };
    // What the tiles read of the meeting: who may moderate them, and the moderation they send.
    struct Meeting {
        const MeetingRoomHolder *meeting = nullptr;
        ModeratorHolder *moderation = nullptr;
    };
    MeetingBodySwitcher(Actions actions, Meeting meeting, QString mainUrl,
                        QWidget *parent = nullptr);

    void showView(StageView view);
    [[nodiscard]] Kind kind() const { return m_kind; }
    // The arrangement shown, a widget of the kind's class; null while empty.
    [[nodiscard]] QWidget *arrangement() const { return m_shownWidget; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(StageView view);

    Actions m_actions;
    Meeting m_meeting;
    QString m_mainUrl;
    Kind m_kind = Kind::empty;
    QWidget *m_shownWidget = nullptr;
    std::optional<StageView> m_shown;
    std::optional<StageView> m_pending; // a new order or speaker waiting for the hold
    DelayTimer m_hold;
};

} // namespace kelvara::room
