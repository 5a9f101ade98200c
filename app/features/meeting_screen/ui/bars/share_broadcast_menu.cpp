/*
 * Turns the room's state into one Broadcast snapshot and draws both the button and its menu from
 * it. The watch in the constructor builds the snapshot, setBroadcast drops it if nothing changed,
 * and refresh then remakes the entries and the button. A tap on an entry comes back as a number
 * that picks a function from m_actions, so that list and the entries must be filled together.
 * Starting or stopping just sends an event to the meeting holder; the button changes once the new
 * state comes back through the watch.
 */
#include "features/meeting_screen/ui/bars/share_broadcast_menu.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/on_air_status.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

const QString kAntenna = u"assets/new_icons/size20/ic_antenna_radiowaves_left_and_right.svg"_s;
constexpr int kMenuWidth = 257;

// The label is made without a parent; the button's row layout gives it one when it is added.
ui::KitLabel *buttonText(const QString &text)
{
    auto *label = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    label->setObjectName(u"broadcastStatusText"_s);
    label->setMaxLines(1);
    return label;
}

} // namespace

ShareBroadcastMenu::ShareBroadcastMenu(MeetingRoomHolder &meeting, QString mainUrl, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_mainUrl(std::move(mainUrl))
{
    setObjectName(u"shareBroadcastMenu"_s);
    // The panel is made before m_hint and before the first snapshot, so makeButton has to cope
    // with both being empty.
    m_panel = new ui::PopupMenuPanel(
        [this](bool open) { return makeButton(open); }, {},
        [this](const QVariant &value) {
            // A negative value turns into a huge unsigned one, so the single bound check covers
            // both ends: with three actions, -1 and 3 are both ignored.
            const auto index = std::size_t(value.toInt());
            if (index < m_actions.size())
                m_actions[index]();
        },
        {.menuWidth = kMenuWidth, .dividers = false, .preferAbove = true}, this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_panel);
    ui::HintTooltip::Options above;
    above.maxWidth = 600;
    // Attached with an empty message; makeButton sets the text whenever it makes a button.
    m_hint = ui::HintTooltip::attach(m_panel, {}, above);

    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            // Only these two parts of the state matter here. The callback ignores the tuple and
            // reads the full state, because it also needs the main room's id.
            return std::tuple{state.rooms, state.requests.broadcasting};
        },
        [this](const auto &) {
            const models::RoomNewState &state = m_meeting.state();
            const models::RoomMeta &room = currentRoomMeta(state);
            const bool busy = isLoading(state.requests.broadcasting);
            const bool wasBusy = m_broadcast && m_broadcast->busy;
            // The direction is fixed when a request begins and kept until it ends. Starting off
            // air gives busy with stopping false; if the metadata goes on air while still busy,
            // wasBusy is true and the old false is kept, so the button goes on saying it is
            // starting. A stop works the same way with true. Once busy ends, stopping is false
            // again.
            setBroadcast({room.broadcasting, busy,
                          busy && (wasBusy ? m_broadcast->stopping : room.broadcasting),
                          room.broadcastStartTS, mainRoomIdOf(state)});
        });
    // Texts are copied into the entries and the button, so a new language needs a rebuild. It
    // calls refresh directly, as setBroadcast would return early on an unchanged snapshot.
    onLanguageChange(this, [this] { refresh(); });
}

// Busy is tested before on air, so a stop under way still gets its hint although the room is on
// air. Before the first snapshot the default Broadcast gives the hint for a room that is not on
// air.
QString ShareBroadcastMenu::hintText() const
{
    const Broadcast shown = m_broadcast.value_or(Broadcast{});
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    if (shown.busy)
        return shown.stopping ? texts.broadcastStoppingHint : texts.broadcastStartingHint;
    if (shown.onAir)
        return {};
    return texts.notOnAirHint;
}

void ShareBroadcastMenu::setBroadcast(const Broadcast &broadcast)
{
    // m_broadcast starts empty, and an empty optional differs from any value, so the first
    // snapshot gets through even if it equals a default Broadcast. The comparison includes roomId,
    // so moving to another room remakes the link entries too.
    if (m_broadcast == broadcast)
        return;
    m_broadcast = broadcast;
    refresh();
}

void ShareBroadcastMenu::refresh()
{
    const Broadcast shown = m_broadcast.value_or(Broadcast{});
    // The links carry the room id of the moment the entries are made.
    const QString roomId = shown.roomId;
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    const QString link = u"assets/new_icons/size24/ic_link.svg"_s;
    struct Entry {
        QString name, label, icon;
        bool iconOn;
        std::function<void()> action;
    };
    // The position in this array becomes the entry's value and its index in m_actions. The link
    // actions look up their confirmation text at the tap, not here.
    const Entry shownEntries[] = {
        {u"copyParticipantLink"_s, texts.participantLink, link, false,
         [this, roomId] {
             copyRoomLink(this, m_mainUrl, roomId, true,
                          textsOf<MeetingScreenTexts>(this).participantLinkCopied);
         }},
        {u"copyViewerLink"_s, texts.viewerLink, link, false,
         [this, roomId] {
             copyRoomLink(this, m_mainUrl, roomId, false,
                          textsOf<MeetingScreenTexts>(this).viewerLinkCopied);
         }},
        shown.onAir ? Entry{u"stopBroadcast"_s, texts.stopBroadcast,
                            u"assets/new_icons/size24/ic_play_square.svg"_s, true,
                            [this] { m_meeting.add(event::StopBroadcast{}); }}
                    : Entry{u"startBroadcast"_s, texts.startBroadcast,
                            u"assets/new_icons/size24/ic_play_square.svg"_s, false,
                            [this] { m_meeting.add(event::StartBroadcast{}); }},
    };
    m_actions.clear();
    std::vector<ui::MenuEntry> entries;
    for (const Entry &entry : shownEntries) {
        // The entry is captured by copy because shownEntries is gone by the time the menu may ask
        // for the view. The value is read before the action is pushed, so the three entries get 0,
        // 1 and 2, each matching its own action.
        entries.emplace_back(ui::MenuHeaderEntry{.makeView =
                                                     [this, entry] {
                                                         return makeEntry(entry.name, entry.label,
                                                                          entry.icon, entry.iconOn);
                                                     },
                                                 .value = int(m_actions.size())});
        m_actions.push_back(entry.action);
    }
    m_panel->setEntries(std::move(entries));
    // The button shows the same snapshot as the entries, so it has to be remade along with them.
    m_panel->rebuildAnchor();
}

// Makes a new button from the snapshot instead of updating the old one. It also sets m_status and
// the hint, so statusText() tells what the last button made here says.
QWidget *ShareBroadcastMenu::makeButton(bool open)
{
    const Broadcast shown = m_broadcast.value_or(Broadcast{});
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                          ui::PriorityButtonStyle::primaryInvert);
    button->setObjectName(u"broadcastButton"_s);
    button->setCornerRadius(16);
    button->setButtonWidth(-1); // the bar gives the entry its width
    button->setExtraStates({.pressed = open});
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addStretch();
    if (shown.busy) {
        row->addWidget(new ui::LoadingSpinner(20, ui::appUiColorsOf(this).accent, 2.5));
        m_status = shown.stopping ? texts.broadcastStopping : texts.broadcastStarting;
        row->addWidget(buttonText(m_status));
    } else if (shown.onAir) {
        // OnAirStatus gets the start time and does the drawing; m_status is set here just so that
        // statusText() has an answer in this branch too.
        row->addWidget(new OnAirStatus(shown.start));
        m_status = texts.onAir;
    } else {
        auto *icon = new ui::SvgIcon(kAntenna, {}, 20);
        icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
        icon->setFixedSize(20, 20);
        row->addWidget(icon);
        m_status = texts.notOnAir;
        row->addWidget(buttonText(m_status));
    }
    row->addStretch();
    if (m_hint) {
        m_hint->setMessage(hintText());
        // While the menu is open the hint is forced off so that it does not cover the entries; an
        // empty optional lifts that when the button is made closed.
        m_hint->setForced(open ? std::optional(false) : std::nullopt);
    }
    return button;
}

// Builds the look of one menu row. The name is set as the object name, and iconOn picks the accent
// tint, which the stop entry uses.
QWidget *ShareBroadcastMenu::makeEntry(const QString &name, const QString &label,
                                       const QString &icon, bool iconOn) const
{
    auto *view = new QWidget;
    view->setObjectName(name);
    view->setFixedHeight(56);
    // The menu's row takes the taps.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *glyph = new ui::SvgIcon(icon, {}, 24);
    glyph->setFixedSize(24, 24);
    glyph->setTintFrom([iconOn](const QWidget *w) {
        return iconOn ? ui::appUiColorsOf(w).iconAccent : ui::appUiColorsOf(w).iconPrimary;
    });
    auto *text = new ui::KitLabel(
        label, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(glyph);
    row->addWidget(text, 1);
    return view;
}

} // namespace kelvara::room
