#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"

#include <QWidget>

#include <functional>

namespace kelvara::platform {
class PermissionService;
}
namespace kelvara::ui {
class HintTooltip;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class CompactLeaveButton;
class MeetingSession;
class SheetMenuRow;
class SheetMenuTile;

// The four handset layouts, by the room type and the local participant's role.
enum class CompactLayout { meeting, webinarListener, webinarSpeaker, webinarModerator };
[[nodiscard]] CompactLayout compactLayoutOf(const models::RoomNewState &state);
// The largest size of the layout's pull-up sheet; 0: the layout has none.
[[nodiscard]] qreal largestSheetSizeOf(CompactLayout layout);

// The pages the handset bars push over the meeting.
enum class HandsetPage { participants, chat, settings, support, alerts };

struct CompactToolbarServices {
    MeetingRoomHolder *meeting = nullptr;
    HardwareHolder *hardware = nullptr;
    core::AppConfigHolder *settings = nullptr;
    std::function<void(HandsetPage)> push{};
    std::function<void()> share{};              // the meeting's share dialog
    std::function<void()> toggleScreenShare{};  // picks a source, or stops the share
    std::function<void()> leave{};              // leaves at once (the plain hang-up)
    CompactLeaveButton *compactLeave = nullptr; // taken by the rows that carry it
    // The chat button as shown, with its badge; none: the button alone.
    std::function<QWidget *(QWidget *button)> badgeChatButton{};
    // The meeting's rooms, whose changes of the user's own tracks redraw the row; none: only
    // new meeting states do.
    MeetingSession *session = nullptr;
    // Whether the system lets the app record; none: the microphone hint never shows.
    platform::PermissionService *permissions = nullptr;
    // Calls onLevel with each microphone level (0 to 100) until receiver goes; none: no levels.
    std::function<void(QObject *receiver, std::function<void(int)> onLevel)>
        watchMicrophoneLevels{};
};

// The layout's bottom row of round buttons; the reactions row replaces it while the emoji
// panel is open (except for a webinar moderator). Whoever may speak but has the microphone off
// is told to turn it on when the microphone hears them.
class CompactControlRow final : public QWidget {
    Q_OBJECT
public:
    // A level above this while the microphone is off is someone speaking.
    static constexpr int kSpeakingLevel = 29;

    CompactControlRow(CompactLayout layout, CompactToolbarServices services,
                      QWidget *parent = nullptr);
    ~CompactControlRow() override;

private:
    void render();
    [[nodiscard]] QWidget *makeButtons();
    [[nodiscard]] QWidget *makeReactionsRow();
    void renderHand(ui::PriorityButton &button, bool reactionsAllowed);
    void checkMicrophone(bool mayShareAudio, bool microphoneOn);
    void listenToMicrophone();

    CompactLayout m_layout;
    CompactToolbarServices m_services;
    QWidget *m_buttons = nullptr;
    QWidget *m_reactions = nullptr;
    ui::PriorityButton *m_camera = nullptr;
    ui::PriorityButton *m_microphone = nullptr;
    ui::PriorityButton *m_hand = nullptr;
    ui::PriorityButton *m_reactionsHand = nullptr;
    ui::HintTooltip *m_microphoneHint = nullptr;
    std::optional<std::pair<bool, bool>> m_checkedFor; // may share audio, microphone on
    bool m_listening = false;
};

// The entries under the sheet's handle: tiles, 8 px, rows.
class CompactMenuEntries final : public QWidget {
    Q_OBJECT
public:
    CompactMenuEntries(CompactLayout layout, CompactToolbarServices services,
                       QWidget *parent = nullptr);

private:
    void render();

    CompactToolbarServices m_services;
    SheetMenuTile *m_screenShare = nullptr;
    SheetMenuRow *m_overlay = nullptr;
};

} // namespace kelvara::room
