/*
 * Fills the compact lists of active, waiting and banned people. Each list watches one value of a
 * holder's state, and its rebuild deletes the old rows and makes new ones, so anything that must
 * outlast a change, such as the selection of waiting people, lives in the list and not in a row.
 * Admitting, refusing and unbanning only add events to a holder; the people listed change when the
 * watched state does. The three lists share one scrolling column, whose last item is a stretch
 * that adding and clearing rows both rely on.
 */
#include "features/participants/ui/handset/compact_participant_lists.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/domain/handset_participants_texts.h"
#include "features/participants/ui/handset/participant_list_tile.h"
#include "platform/media/participant.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

constexpr int kRowGap = 8;
// Used for the rows' margins and for the sides of the waiting list's header, so that the header's
// buttons line up with the cards below.
constexpr int kListPadding = 16;

// An entry without a participant gives an empty identity. The waiting list selects and accepts
// people by this string, not by their position, because positions shift whenever someone arrives
// or leaves.
QString identityOf(const models::ParticipantWithMeta &entry)
{
    const auto &participant = entry.participant.get();
    return participant ? participant->identity : QString();
}

// The accent stripe along the leading edge of an empty list's box.
class EmptyStateBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 16, 16);
        const auto &colours = ui::appUiColorsOf(this);
        painter.fillPath(box, colours.fieldFill);
        // The clip gives the square-cornered stripe the box's 16 px rounding; without it the
        // stripe would show in the two left corners, outside the box.
        painter.setClipPath(box);
        painter.fillRect(QRect(0, 0, 4, height()), colours.accent);
    }
};

// One waiting person: a tap selects the card; the tick lets the person in, the cross refuses.
class WaitingRoomEntry final : public QWidget {
public:
    // The buttons keep their own copy of the identity but only a reference to the meeting, which
    // therefore has to outlive the card. Accepting or refusing adds an event and leaves the card
    // as it is; it goes once the list is rebuilt without this person.
    WaitingRoomEntry(const models::ParticipantWithMeta &entry, bool selected,
                     std::function<void()> toggle, MeetingRoomHolder &meeting)
        : m_selected(selected)
        , m_toggle(std::move(toggle))
    {
        const QString identity = identityOf(entry);
        setObjectName(u"waitingRoomEntry:"_s + identity);
        auto *avatar = new ui::UserAvatar(entry.participantMeta.displayName, 16, false, this);
        avatar->setFixedSize(32, 32);
        avatar->setImageUrl(entry.participantMeta.avatarUrl);
        auto *name = new ui::KitLabel(
            entry.participantMeta.displayName,
            [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
        name->setMaxLines(10);
        auto *accept = new ui::SvgIconButton(u"assets/glyphs/checked.svg"_s, 24,
                                             ui::appUiColorsOf(this).textSuccess, this);
        accept->setObjectName(u"acceptWaiting"_s);
        accept->setOnTap([&meeting, identity] { meeting.add(event::AcceptJoinRequest{identity}); });
        auto *reject = new ui::SvgIconButton(u"assets/glyphs/close.svg"_s, 20,
                                             ui::appUiColorsOf(this).textError, this);
        reject->setObjectName(u"rejectWaiting"_s);
        reject->setOnTap([&meeting, identity] { meeting.add(event::RejectJoinRequest{identity}); });
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(8);
        row->addWidget(avatar);
        row->addWidget(name, 1);
        row->addWidget(accept);
        row->addWidget(reject);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &colours = ui::appUiColorsOf(this);
        ui::fillRoundedRect(*this, 8, m_selected ? colours.fillSecondary : colours.fieldFill);
    }
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the position is checked: dragging off the card before letting go cancels the tap.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_toggle();
    }

private:
    // Fixed for the card's lifetime. A changed selection reaches the screen through
    // WaitingRoomList::rebuild, which makes new cards with the new value.
    bool m_selected;
    std::function<void()> m_toggle;
};

} // namespace

// The box has no parent yet; showEmpty puts it into the rows' column, which takes it over, and the
// next clearRows deletes it like a row. The name becomes the object name, so each empty list can
// be told apart.
QWidget *participantsEmptyState(const QString &name, const QString &title, const QString &text)
{
    auto *box = new EmptyStateBox;
    box->setObjectName(name);
    auto *heading = new ui::KitLabel(
        title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16Tall; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, box);
    heading->setMaxLines(3);
    auto *explanation = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16Tall; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, box);
    explanation->setMaxLines(4);
    auto *column = new QVBoxLayout(box);
    // The left margin is the 4 px stripe plus the 16 px used on the other sides, so the text
    // stands as far from the stripe as from the right edge.
    column->setContentsMargins(20, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(heading);
    column->addWidget(explanation);
    return box;
}

// Returns at once, with the answer coming later through the buttons. Yes closes the question
// before it runs the callback, and an empty callback just closes it. No and the modal's own
// closing share one function that never reaches the callback, so dismissing the question counts as
// a refusal.
void confirmUnbanUser(QWidget *context, std::function<void()> confirmed)
{
    const auto &texts = textsOf<HandsetParticipantsTexts>(context);
    auto *card = new QWidget;
    card->setObjectName(u"unbanUserQuestion"_s);
    auto *title = new ui::KitLabel(
        texts.unbanUserQuestion, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, card);
    title->setAlignment(Qt::AlignHCenter);
    auto *yes = new ui::PriorityButton(texts.yes, ui::PriorityButtonSize::medium,
                                       ui::PriorityButtonStyle::primary, card);
    yes->setObjectName(u"unbanYes"_s);
    auto *no = new ui::PriorityButton(texts.no, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::secondary, card);
    no->setObjectName(u"unbanNo"_s);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(yes, 1);
    buttons->addWidget(no, 1);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    column->addWidget(title);
    column->addLayout(buttons);
    // The buttons need a way to close the veil before the veil exists. They share this holder,
    // which is filled at the end, when showAdaptiveModal returns. The QPointer inside turns null
    // once the veil is destroyed, so a later close does nothing instead of touching a deleted
    // object.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    yes->setOnTap([close, confirmed = std::move(confirmed)] {
        close();
        if (confirmed)
            confirmed();
    });
    no->setOnTap(close);
    *veil = ui::showAdaptiveModal(context, card, close);
}

// The outer layout holds just the scroll area here, which leaves room for a subclass to insert
// something above it that does not scroll, as WaitingRoomList does with its header.
CompactRowList::CompactRowList(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QWidget)
    , m_column(new QVBoxLayout(m_rows))
{
    m_column->setContentsMargins(kListPadding, kListPadding, kListPadding, kListPadding);
    m_column->setSpacing(kRowGap);
    // The stretch takes up the spare height so that a few rows stay at the top instead of
    // spreading out. It has to remain the last item, because addRow and clearRows count on finding
    // it there.
    m_column->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    // The page's background shows through.
    scroll->setAutoFillBackground(false);
    // The viewport is a widget of its own and fills its background separately from the scroll
    // area, so it needs its own switch.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(m_rows);
    m_rows->setAutoFillBackground(false); // after setWidget, which turns it on
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(scroll);
}

// Stops at one item, the stretch. takeAt gives up the layout item but does not delete the widget
// in it, so both are deleted here; without the first delete the old rows would remain as children
// of m_rows, no longer laid out.
void CompactRowList::clearRows()
{
    while (m_column->count() > 1) {
        QLayoutItem *item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
}

void CompactRowList::addRow(QWidget *row)
{
    // Inserts just before the stretch: with three rows the count is 4, so the new row goes to
    // index 3 and the stretch moves to 4. The layout also makes the row a child of m_rows, which
    // is why rows can be made without a parent.
    m_column->insertWidget(m_column->count() - 1, row);
}

void CompactRowList::showEmpty(QWidget *empty)
{
    clearRows();
    addRow(empty);
}

ActiveParticipantsList::ActiveParticipantsList(
    MeetingRoomHolder &meeting, std::function<void(const models::ParticipantWithMeta &)> openCard,
    QWidget *parent)
    : CompactRowList(parent)
    , m_meeting(meeting)
    , m_openCard(std::move(openCard))
{
    setObjectName(u"activeParticipantsList"_s);
    meeting.watch(
        this, [](const models::RoomNewState &state) { return state.lists.allParticipantsListTile; },
        [this](const QList<models::ParticipantWithMeta> &all) { rebuild(all); });
}

// Runs for each new list of participants. The tiles follow their person's live state themselves,
// but who is listed, in which order and who can be tapped is settled here.
void ActiveParticipantsList::rebuild(const QList<models::ParticipantWithMeta> &all)
{
    clearRows();
    QList<models::ParticipantWithMeta> shown;
    std::copy_if(all.cbegin(), all.cend(), std::back_inserter(shown),
                 [](const auto &entry) { return !entry.participantMeta.waiting; });
    // Compares only whether a hand is up, not since when, and the stable sort keeps the incoming
    // order within both groups. With A, B (raised), C, D (raised) the result is B, D, A, C.
    std::stable_sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        return a.participantMeta.handRaisedTS.has_value() &&
               !b.participantMeta.handRaisedTS.has_value();
    });
    const models::RoomNewState &state = m_meeting.state();
    const auto local = currentLocalParticipant(state);
    const bool moderating = isModerator(localParticipantMetaOf(state));
    for (const models::ParticipantWithMeta &entry : std::as_const(shown)) {
        // An entry without a participant does not count as remote, so it gets no tap. Neither does
        // the user's own entry, nor any entry when the user is not a moderator or no openCard was
        // given; the tile then gets an empty function and ignores clicks. The tap keeps a copy of
        // the entry, since the list it comes from ends with this method.
        const bool remote = entry.participant.get() && entry.participant.get() != local;
        std::function<void()> tap;
        if (remote && moderating && m_openCard)
            tap = [this, entry] { m_openCard(entry); };
        addRow(new ParticipantListTile(entry, m_meeting, std::move(tap)));
    }
}

WaitingRoomList::WaitingRoomList(MeetingRoomHolder &meeting, QWidget *parent)
    : CompactRowList(parent)
    , m_meeting(meeting)
    , m_header(new QWidget(this))
    , m_accept(new ui::AppTextButton({}, m_header))
{
    setObjectName(u"waitingRoomList"_s);
    m_header->setObjectName(u"waitingSelectionHeader"_s);
    auto *clear = new ui::SvgIconButton(u"assets/glyphs/close.svg"_s, 24, std::nullopt, m_header);
    clear->setObjectName(u"clearWaitingSelection"_s);
    clear->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    // Clearing touches only the local selection; nobody is refused and no event is sent. The
    // rebuild hides the header and redraws the cards as unselected.
    clear->setOnTap([this] {
        m_selection.clear();
        rebuild();
    });
    auto *acceptAll = new ui::AppTextButton({}, m_header);
    acceptAll->setObjectName(u"acceptAllWaiting"_s);
    localizeText(acceptAll, &ui::AppTextButton::setLabel, &HandsetParticipantsTexts::acceptAll);
    // Does not look at the selection and leaves it alone. Selected people who are let in drop out
    // of it when the watcher below sees that they no longer wait.
    acceptAll->setOnTap([this] { m_meeting.add(event::AcceptAllJoinRequests{}); });
    m_accept->setObjectName(u"acceptSelectedWaiting"_s);
    m_accept->setOnTap([this] {
        // The selection is emptied first and the loop runs over its own list, so nothing that
        // happens to m_selection while the events are added can disturb it. The rebuild then hides
        // the header, while the people stay listed until the state says they no longer wait.
        const QStringList chosen = std::exchange(m_selection, {});
        for (const QString &identity : chosen)
            m_meeting.add(event::AcceptJoinRequest{identity});
        rebuild();
    });
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(kListPadding, 8, kListPadding, 0);
    row->setSpacing(8);
    row->addWidget(clear);
    row->addStretch();
    row->addWidget(acceptAll);
    row->addWidget(m_accept);
    // Relies on CompactRowList having set a QVBoxLayout on the widget itself. At index 0 the
    // header stands above the scroll area and stays put while the cards scroll.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_header);
    m_header->hide();
    meeting.watch(
        this, [](const models::RoomNewState &state) { return state.lists.allParticipantsListTile; },
        [this](const QList<models::ParticipantWithMeta> &all) {
            m_waiting.clear();
            std::copy_if(all.cbegin(), all.cend(), std::back_inserter(m_waiting),
                         [](const auto &entry) { return entry.participantMeta.waiting; });
            // Forgets selected people who no longer wait, so that the count and the next accept
            // cover only those still listed. With a and b selected and b and c now waiting, only b
            // stays selected. This has to follow the refill of m_waiting, which it compares
            // against.
            m_selection.removeIf([this](const QString &identity) {
                return std::none_of(m_waiting.cbegin(), m_waiting.cend(), [&](const auto &entry) {
                    return identityOf(entry) == identity;
                });
            });
            rebuild();
        });
    // The header's count and the empty state are worded as the rows are made.
    onLanguageChange(this, [this] { rebuild(); });
}

// removeOne tells whether the identity was there, so one call both deselects and decides whether
// to append. From a, b a tap on a leaves b, and a tap on c then gives b, c. An identity is thus
// held at most once, in the order of the taps, which is also the order of accepting.
void WaitingRoomList::toggle(const QString &identity)
{
    if (!m_selection.removeOne(identity))
        m_selection.append(identity);
    rebuild();
}

// Draws from m_waiting and m_selection alone, so a tap, a new participant list and a language
// change can all call it.
void WaitingRoomList::rebuild()
{
    const auto &texts = textsOf<HandsetParticipantsTexts>(this);
    m_header->setVisible(!m_selection.isEmpty());
    // Carries the number of selected people, for example "(2)" after the word, so it is put
    // together on each rebuild instead of being bound once with localizeText like the button
    // beside it.
    m_accept->setLabel(texts.accept + u" ("_s + QString::number(m_selection.size()) + u')');
    if (m_waiting.isEmpty()) {
        showEmpty(participantsEmptyState(u"waitingRoomEmpty"_s, texts.waitingRoomEmpty,
                                         texts.waitingRoomEmptyHint));
        return;
    }
    clearRows();
    for (const models::ParticipantWithMeta &entry : std::as_const(m_waiting)) {
        const QString identity = identityOf(entry);
        addRow(new WaitingRoomEntry(
            entry, m_selection.contains(identity), [this, identity] { toggle(identity); },
            m_meeting));
    }
}

// The event asks for the room's ban list; the rows are drawn from the bannedUsers value of the
// moderation state, not from a reply to this call.
BannedUsersList::BannedUsersList(ModeratorHolder &moderation, QString roomId, QWidget *parent)
    : CompactRowList(parent)
    , m_moderation(moderation)
    , m_roomId(std::move(roomId))
{
    setObjectName(u"bannedUsersList"_s);
    moderation.add(models::moderator_event::GetBanList{m_roomId});
    moderation.watch(
        this, [](const models::ModeratorState &state) { return state.bannedUsers; },
        [this](const models::BanList &banned) { rebuild(banned); });
}

void BannedUsersList::rebuild(const models::BanList &banned)
{
    const auto &texts = textsOf<HandsetParticipantsTexts>(this);
    if (banned.isEmpty()) {
        showEmpty(
            participantsEmptyState(u"bannedEmpty"_s, texts.bannedEmpty, texts.bannedEmptyHint));
        return;
    }
    clearRows();
    for (auto it = banned.cbegin(); it != banned.cend(); ++it) {
        const QString &userId = it.key();
        // A tap only opens the question; Yes sends Banned with false, which lifts the ban. The
        // tile is not removed here but goes when bannedUsers changes. Both functions hold copies
        // of userId, as the reference points into a list that need not live until the answer.
        addRow(new BannedUserTile(userId, it.value(), [this, userId] {
            confirmUnbanUser(this, [this, userId] {
                m_moderation.add(models::moderator_event::Banned{m_roomId, userId, false});
            });
        }));
    }
}

} // namespace kelvara::room
