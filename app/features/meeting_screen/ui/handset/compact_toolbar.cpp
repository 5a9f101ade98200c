/*
 * Builds the handset meeting's controls: a row of buttons and the further entries for the sheet.
 * The room's type and the user's role pick a CompactLayout, and tables turn it into the buttons,
 * tiles and rows to create; widgets a layout lacks stay null, so the render methods test for them.
 * Taps add events to the meeting holder or call the page's services, and the watches then run
 * render, which reads the holders afresh. The microphone hint runs beside this, from a permission
 * check to a level watch.
 */
#include "features/meeting_screen/ui/handset/compact_toolbar.h"

#include "base/state/detach.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/handset/compact_leave_button.h"
#include "features/meeting_screen/ui/handset/handset_controls.h"
#include "features/meeting_screen/ui/reactions/reactions_menu.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_session.h"
#include "platform/media/participant.h"
#include "platform/permissions/permission_service.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QRandomGenerator>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
namespace glyphs = ui::KelvaraIcons;
using platform::media::TrackSource;

constexpr int kButtonGap = 12;
constexpr int kRowPadding = 12;

// Two ways of hanging up: compactLeave stands for the page's shared button with its choice card,
// leave for a plain button that calls the leave service.
enum class Control {
    camera,
    microphone,
    chat,
    participants,
    handOrReactions,
    compactLeave,
    leave,
    support,
    settings
};
enum class Entry { participants, screenShare, settings, share, support, onTheGo, alerts, overlay };

// Tiles stand side by side in one grid line; rows follow below them at full width.
struct LayoutEntries {
    QList<Entry> tiles;
    QList<Entry> rows;
};

// The list order is the order on screen. The meeting and the webinar moderator get compactLeave,
// since those layouts can hold a moderator who has to choose between leaving and ending for all.
QList<Control> controlsOf(CompactLayout layout)
{
    switch (layout) {
    case CompactLayout::meeting:
        return {Control::camera, Control::microphone, Control::chat, Control::handOrReactions,
                Control::compactLeave};
    case CompactLayout::webinarSpeaker:
        return {Control::camera, Control::microphone, Control::chat, Control::handOrReactions,
                Control::leave};
    case CompactLayout::webinarModerator:
        return {Control::camera, Control::microphone, Control::chat, Control::participants,
                Control::compactLeave};
    case CompactLayout::webinarListener:
        return {Control::support, Control::chat, Control::handOrReactions, Control::settings,
                Control::leave};
    }
    // Reached just for a value outside the enum. The switch has no default, so that compilers can
    // point out a layout added without its controls.
    return {};
}

// These entries complement controlsOf: participants is a tile for the meeting and the webinar
// speaker, while the webinar moderator has it in the button row. A listener gets no entries, as
// support and settings are already buttons there.
LayoutEntries entriesOf(CompactLayout layout)
{
    switch (layout) {
    case CompactLayout::meeting:
        return {{Entry::participants, Entry::screenShare, Entry::settings, Entry::share},
                {Entry::onTheGo, Entry::support, Entry::alerts, Entry::overlay}};
    case CompactLayout::webinarSpeaker:
        return {{Entry::participants, Entry::screenShare, Entry::onTheGo, Entry::support},
                {Entry::alerts, Entry::overlay, Entry::settings}};
    case CompactLayout::webinarModerator:
        return {{Entry::screenShare, Entry::settings, Entry::share, Entry::support},
                {Entry::onTheGo, Entry::alerts, Entry::overlay}};
    case CompactLayout::webinarListener:
        return {};
    }
    return {};
}

struct EntryLook {
    QString name;
    ui::IconGlyph glyph;
    QString tileLabel;
    QString rowLabel;
};

EntryLook lookOf(Entry entry, const HandsetTexts &texts)
{
    switch (entry) {
    case Entry::participants:
        return {u"menuParticipants"_s, glyphs::icon_participants, texts.participants,
                texts.participants};
    case Entry::screenShare:
        return {u"menuScreenShare"_s, glyphs::screen_sharing_icon_2, texts.screenShare,
                texts.screenShare};
    case Entry::settings:
        return {u"menuSettings"_s, glyphs::settings, texts.settings, texts.settings};
    case Entry::share:
        return {u"menuShare"_s, glyphs::share_repost_1, texts.share, texts.share};
    case Entry::support:
        return {u"menuSupport"_s, glyphs::headset, texts.onlineSupport, texts.support};
    case Entry::onTheGo:
        // The first space becomes a line break so that the label fits a narrow tile: "On the go"
        // would read "On" over "the go". The change is made on a copy, and the row label keeps its
        // single line.
        return {u"menuOnTheGo"_s, glyphs::runner_line,
                QString(texts.onTheGo).replace(texts.onTheGo.indexOf(u' '), 1, u'\n'),
                texts.onTheGo};
    case Entry::alerts:
        return {u"menuAlerts"_s, glyphs::bell, texts.alerts, texts.alerts};
    case Entry::overlay:
        return {u"menuOverlay"_s, glyphs::overlay, texts.overlay, texts.overlay};
    }
    return {};
}

bool isWebinar(const models::RoomNewState &state)
{
    return currentRoomMeta(state).roomType == models::RoomType::webinar;
}

bool microphoneOn(const models::RoomNewState &state)
{
    // Without a local participant, as before the room is joined, the microphone counts as off.
    const auto local = currentLocalParticipant(state);
    return local && local->isSourceEnabled(TrackSource::Microphone);
}

// Asks the system, then starts the level watch when the row is still there and still muted.
QCoro::Task<> startWatchIfGranted(QPointer<QObject> row, platform::PermissionService *permissions,
                                  std::function<void()> start)
{
    auto asking = permissions->status(platform::DeviceKind::Microphone);
    const platform::PermissionStatus status = co_await asking;
    // Tested after the wait and not before: start uses the row, which may have been destroyed
    // while the answer was pending. Without the permission nothing is started.
    if (row && platform::isGranted(status))
        start();
}

} // namespace

// The order of the tests is the precedence of the roles: a webinar moderator who is also a speaker
// gets the moderator's layout. A webinar user with none of the three roles gets the meeting
// layout.
CompactLayout compactLayoutOf(const models::RoomNewState &state)
{
    if (!isWebinar(state))
        return CompactLayout::meeting;
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    if (isModerator(meta))
        return CompactLayout::webinarModerator;
    if (isSpeaker(meta))
        return CompactLayout::webinarSpeaker;
    if (isListener(meta))
        return CompactLayout::webinarListener;
    return CompactLayout::meeting;
}

// The listener's 0 goes with the empty list from entriesOf: there is nothing to put in a sheet.
qreal largestSheetSizeOf(CompactLayout layout)
{
    switch (layout) {
    case CompactLayout::webinarModerator:
        return 0.7;
    case CompactLayout::webinarListener:
        return 0;
    case CompactLayout::meeting:
    case CompactLayout::webinarSpeaker:
        break;
    }
    return 0.65;
}

CompactControlRow::CompactControlRow(CompactLayout layout, CompactToolbarServices services,
                                     QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
    , m_services(std::move(services))
{
    setObjectName(u"compactControlRow"_s);
    m_buttons = makeButtons();
    auto *stack = new QStackedLayout(this);
    stack->addWidget(m_buttons);
    // The webinar moderator's row has no hand button to open the reactions, so the second row
    // isn't built; m_reactions stays null and render keeps showing the buttons.
    if (layout != CompactLayout::webinarModerator) {
        m_reactions = makeReactionsRow();
        stack->addWidget(m_reactions);
    }
    m_services.meeting->watch(this, [this](const models::RoomNewState &) { render(); });
    m_services.hardware->watch(this, [this](const models::HardwareBlocState &) { render(); });
    m_services.settings->watch(this, [this](const core::AppConfigState &) { render(); });
    // A track of the user's own turned on or off is no new meeting state: the room tells.
    if (m_services.session)
        connect(m_services.session, &MeetingSession::signalled, this,
                [this](const RoomSignal &signal) {
                    // Other signals and other people's tracks change nothing in this row, so they
                    // cause no render.
                    const auto *track = std::get_if<room_signal::TrackChanged>(&signal);
                    if (track && track->participant && track->participant->isLocal)
                        render();
                });
}

// The hang-up button belongs to the page, which hands it from layout to layout.
CompactControlRow::~CompactControlRow()
{
    // Qt deletes a widget's children with it, so the shared button is released first. The parent
    // test matters when layouts change: if the next row has already taken the button, it belongs
    // there and must not be pulled out again.
    if (m_services.compactLeave && m_services.compactLeave->parent() == m_buttons)
        m_services.compactLeave->setParent(nullptr);
}

QWidget *CompactControlRow::makeButtons()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(kRowPadding, kRowPadding, kRowPadding, kRowPadding);
    row->setSpacing(kButtonGap);
    row->addStretch();
    // Makes a tap handler for one page. The service is tested at the tap, so a row without it has
    // buttons that do nothing.
    const auto push = [this](HandsetPage page) {
        return [this, page] {
            if (m_services.push)
                m_services.push(page);
        };
    };
    for (const Control control : controlsOf(m_layout)) {
        switch (control) {
        case Control::camera:
            m_camera = handsetButton(glyphs::cam, u"compactCamera"_s, buttons);
            row->addWidget(m_camera);
            break;
        case Control::microphone:
            m_microphone = handsetButton(glyphs::mic, u"compactMicrophone"_s, buttons);
            // Never on hover: only when the microphone hears a muted speaker.
            m_microphoneHint = ui::HintTooltip::attach(
                m_microphone, {},
                {.side = ui::HintSide::top, .gap = 4, .maxWidth = 300, .forced = false});
            localizeText(m_microphoneHint, &ui::HintTooltip::setMessage,
                         &HandsetTexts::turnOnMicrophone);
            row->addWidget(m_microphone);
            break;
        case Control::chat: {
            auto *chat = handsetButton(glyphs::chat_alt, u"compactChat"_s, buttons);
            chat->setOnTap(push(HandsetPage::chat));
            // The service may wrap the button, for instance to put a badge on it, so the widget it
            // returns goes into the row, not the button itself.
            row->addWidget(m_services.badgeChatButton ? m_services.badgeChatButton(chat) : chat);
            break;
        }
        case Control::participants: {
            auto *people =
                handsetButton(glyphs::icon_participants, u"compactParticipants"_s, buttons);
            people->setOnTap(push(HandsetPage::participants));
            row->addWidget(people);
            break;
        }
        case Control::handOrReactions:
            m_hand = handsetButton(glyphs::hand, u"compactHand"_s, buttons);
            row->addWidget(m_hand);
            break;
        case Control::compactLeave:
            // Adding it to the row makes m_buttons its parent, which is what the destructor looks
            // for.
            if (m_services.compactLeave)
                row->addWidget(m_services.compactLeave);
            break;
        case Control::leave: {
            auto *leave = handsetButton(glyphs::phone_down, u"compactPlainLeave"_s, buttons);
            leave->setOnTap([this] {
                if (m_services.leave)
                    m_services.leave();
            });
            row->addWidget(leave);
            break;
        }
        case Control::support: {
            auto *support = handsetButton(glyphs::headset, u"compactSupport"_s, buttons);
            support->setOnTap(push(HandsetPage::support));
            row->addWidget(support);
            break;
        }
        case Control::settings: {
            auto *settings = handsetButton(glyphs::settings, u"compactSettings"_s, buttons);
            settings->setOnTap(push(HandsetPage::settings));
            row->addWidget(settings);
            break;
        }
        }
    }
    // With the stretch at the start, this one keeps the buttons centred at their own widths.
    row->addStretch();
    return buttons;
}

QWidget *CompactControlRow::makeReactionsRow()
{
    auto *reactions = new QWidget;
    reactions->setObjectName(u"compactReactionsRow"_s);
    auto *row = new QHBoxLayout(reactions);
    row->setContentsMargins(kRowPadding, kRowPadding, kRowPadding, kRowPadding);
    row->setSpacing(8);
    auto *close = handsetButton(glyphs::close, u"compactReactionsClose"_s, reactions);
    // The same toggle event opens and closes the panel; render switches the stack when the
    // meeting's state changes.
    close->setOnTap([this] { m_services.meeting->add(event::ToggleEmojiPanel{}); });
    auto *bar = new ReactionsMenu(
        [this](models::ReactionType type) {
            // The name is read when the reaction is sent, so a changed display name is used at
            // once. Each reaction also gets a fresh random number from 0 up to, but not including,
            // 1.
            const QString name = localParticipantMetaOf(m_services.meeting->state()).displayName;
            m_services.meeting->add(event::SendReaction{models::newRoomReactionEntity(
                {name, type, QRandomGenerator::global()->generateDouble()})});
        },
        reactions);
    m_reactionsHand = handsetButton(glyphs::hand, u"compactReactionsHand"_s, reactions);
    row->addWidget(close);
    row->addWidget(bar, 1);
    row->addWidget(m_reactionsHand);
    return reactions;
}

// One button has two roles. In a meeting with the reactions menu enabled, the main row's button
// opens the panel, and the panel's own button, called with reactionsAllowed false, raises the
// hand. In a webinar or with the menu disabled, the main button raises the hand itself. Glyph,
// active state and tap are all set in both branches, because the setting can change between two
// renders.
void CompactControlRow::renderHand(ui::PriorityButton &button, bool reactionsAllowed)
{
    const models::RoomNewState &state = m_services.meeting->state();
    MeetingRoomHolder *meeting = m_services.meeting;
    if (reactionsAllowed && m_services.settings->state().isReactionsMenuVisible &&
        !isWebinar(state)) {
        showGlyph(button, glyphs::hand_2);
        button.setActive(false);
        button.setOnTap([meeting] { meeting->add(event::ToggleEmojiPanel{}); });
        return;
    }
    showGlyph(button, glyphs::hand);
    button.setActive(localParticipantMetaOf(state).handRaisedTS.has_value());
    button.setOnTap([meeting] { meeting->add(event::ToggleRaiseHand{}); });
}

// Run again whenever what it depends on changes: a microphone turned on ends the hint.
void CompactControlRow::checkMicrophone(bool mayShareAudio, bool microphoneOn)
{
    // Render calls this often, and the remembered pair keeps the permission from being asked for
    // each time. From (true, false) a repeat stops here; (true, true) ends the hint; back at
    // (true, false) the permission is checked again, while m_listening prevents a second level
    // watch.
    const std::pair now{mayShareAudio, microphoneOn};
    if (m_checkedFor == now)
        return;
    m_checkedFor = now;
    if (microphoneOn)
        m_microphoneHint->setForced(false);
    if (!mayShareAudio || microphoneOn || !m_services.permissions)
        return;
    // Not awaited, since render can't wait for the answer; the row is handed over as a guarded
    // pointer for that reason.
    detach(startWatchIfGranted(this, m_services.permissions,
                               [this] {
                                   // The microphone may have been turned on while the permission
                                   // was pending, so the latest pair is read here and not this
                                   // call's arguments.
                                   if (m_checkedFor && m_checkedFor->second)
                                       return;
                                   m_services.meeting->add(event::StartMicrophoneService{});
                                   listenToMicrophone();
                               }),
           u"Handset control row: microphone permission"_s);
}

void CompactControlRow::listenToMicrophone()
{
    // One level watch serves the row for its whole life: the flag isn't set back, even when the
    // microphone is turned on.
    if (m_listening || !m_services.watchMicrophoneLevels)
        return;
    m_listening = true;
    m_services.watchMicrophoneLevels(this, [this](int level) {
        // The level callback stays in place through later changes, so it tests the current pair:
        // the user may share audio and is muted. A quiet moment doesn't take the hint away;
        // turning the microphone on does.
        if (level > kSpeakingLevel && m_checkedFor && m_checkedFor->first && !m_checkedFor->second)
            m_microphoneHint->setForced(true);
    });
}

void CompactControlRow::render()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    if (m_camera) {
        const auto local = currentLocalParticipant(state);
        const bool on = local && isCameraOn(*local);
        showGlyph(*m_camera, on ? glyphs::cam : glyphs::cam_off);
        m_camera->setActive(!on);
        // Taps are set again at each render because the right to share video can be given or taken
        // during the meeting. An empty function leaves the button without an action. The quality
        // is read at the tap, so a changed setting applies to the next toggle.
        m_camera->setOnTap(canShareVideo(meta) ? std::function<void()>([this] {
            m_services.meeting->add(
                event::ToggleCamera{m_services.settings->state().videoOutputQuality});
        })
                                               : std::function<void()>());
    }
    if (m_microphone) {
        const bool on = microphoneOn(state);
        checkMicrophone(canShareAudio(meta), on);
        showGlyph(*m_microphone, on ? glyphs::mic : glyphs::mic_off);
        m_microphone->setActive(!on);
        m_microphone->setOnTap(canShareAudio(meta) ? std::function<void()>([this] {
            // The chosen input is read at the tap; if none is chosen, a default-constructed device
            // goes with the event.
            const auto input = m_services.hardware->state().selectedAudioInput;
            m_services.meeting->add(
                event::SelectAudioInput{input.value_or(platform::media::MediaDevice{})});
        })
                                                   : std::function<void()>());
    }
    if (m_hand)
        renderHand(*m_hand, true);
    if (m_reactionsHand)
        renderHand(*m_reactionsHand, false);
    // Keeps the shared button's room and right up to date. When the user stops being a moderator,
    // this call also closes an open choice card.
    if (m_services.compactLeave)
        m_services.compactLeave->showView(mainRoomIdOf(state), isModerator(meta));
    auto *stack = static_cast<QStackedLayout *>(layout());
    // The panel flag can be set in a layout that has no reactions row, so the pointer is tested as
    // well.
    stack->setCurrentWidget(m_reactions && state.view.expansionEmojiPanedEnabled ? m_reactions
                                                                                 : m_buttons);
}

// Creates the entries once for a fixed layout; later changes touch just the screen share tile and
// the overlay row, whose pointers are kept for render.
CompactMenuEntries::CompactMenuEntries(CompactLayout layout, CompactToolbarServices services,
                                       QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(u"compactMenuEntries"_s);
    const auto &texts = textsOf<HandsetTexts>(this);
    const auto actionOf = [this](Entry entry) -> std::function<void()> {
        const auto push = [this](HandsetPage page) {
            return [this, page] {
                if (m_services.push)
                    m_services.push(page);
            };
        };
        MeetingRoomHolder *meeting = m_services.meeting;
        switch (entry) {
        case Entry::participants:
            return push(HandsetPage::participants);
        case Entry::screenShare:
            // This is the tile's first action; render replaces it according to the right to share
            // the screen.
            return m_services.toggleScreenShare;
        case Entry::settings:
            return push(HandsetPage::settings);
        case Entry::share:
            return m_services.share;
        case Entry::support:
            return push(HandsetPage::support);
        case Entry::onTheGo:
            return [meeting] { meeting->add(event::ToggleOnTheGo{}); };
        case Entry::alerts:
            return push(HandsetPage::alerts);
        case Entry::overlay:
            return [meeting] { meeting->add(event::ToggleChatOverlay{}); };
        }
        return {};
    };
    const LayoutEntries entries = entriesOf(layout);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(8);
    auto *tiles = new QGridLayout;
    tiles->setSpacing(8);
    for (int i = 0; i < entries.tiles.size(); ++i) {
        const EntryLook look = lookOf(entries.tiles[i], texts);
        auto *tile =
            new SheetMenuTile(look.glyph, look.tileLabel, actionOf(entries.tiles[i]), this);
        tile->setObjectName(look.name);
        if (entries.tiles[i] == Entry::screenShare)
            m_screenShare = tile;
        // All tiles go into grid row 0 with equal stretch, so four tiles share the width evenly.
        tiles->addWidget(tile, 0, i);
        tiles->setColumnStretch(i, 1);
    }
    column->addLayout(tiles);
    for (const Entry entry : entries.rows) {
        const EntryLook look = lookOf(entry, texts);
        // The overlay entry is the one with a switch: an optional holding false gives it one that
        // starts off, while nullopt makes a plain row. Render then sets the real value.
        const bool overlay = entry == Entry::overlay;
        auto *row = new SheetMenuRow(look.glyph, look.rowLabel, actionOf(entry),
                                     overlay ? std::optional<bool>(false) : std::nullopt, this);
        row->setObjectName(look.name);
        if (overlay)
            m_overlay = row;
        column->addWidget(row);
    }
    column->addStretch();
    // The meeting's watch is enough here, as both things render updates depend on the meeting's
    // state.
    m_services.meeting->watch(this, [this](const models::RoomNewState &) { render(); });
}

void CompactMenuEntries::render()
{
    const models::RoomNewState &state = m_services.meeting->state();
    if (m_screenShare) {
        const auto local = currentLocalParticipant(state);
        m_screenShare->setHighlighted(local && isScreenShareOn(*local));
        // Passing an empty function takes the tap away from a user who may not share; passing the
        // service again restores it when the right comes back.
        m_screenShare->setEnabledTap(canShareScreen(localParticipantMetaOf(state))
                                         ? m_services.toggleScreenShare
                                         : std::function<void()>());
    }
    // The switch follows the meeting's state, not the tap: the row's action adds an event, and the
    // switch is set when the state reports the overlay's visibility.
    if (m_overlay)
        m_overlay->setSwitchValue(state.view.isChatOverlayVisible);
}

} // namespace kelvara::room
