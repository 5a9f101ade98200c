// The participants panel over a scripted meeting: sections, counts and order, search and its
// highlight, what a non-moderator sees, the waiting and banned rows, rows kept by identity, and
// a thousand participants.
#include "features/meeting_screen/participant_tile_fixture.h"
#include "features/meeting_screen/room_screen_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "features/participants/ui/panel/banned_section_row.h"
#include "features/participants/ui/panel/invitation_links_tab.h"
#include "features/participants/ui/panel/participants_panel.h"
#include "features/participants/ui/panel/participants_section.h"
#include "features/participants/ui/panel/participants_tab_body.h"
#include "features/participants/ui/panel/sub_room_participants_list.h"
#include "features/participants/ui/panel/waiting_room_row.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/pages/backgrounds.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
namespace event = models::meeting_room_event;
using models::ParticipantPermissions;
using models::RoomNewState;
using Section = room::ParticipantsTabBody::Section;

const models::PermissionList kModerator{
    ParticipantPermissions::modifyPermissions, ParticipantPermissions::moderateRoom,
    ParticipantPermissions::shareAudio, ParticipantPermissions::shareVideo};

// Makes an entry with the parts the panel needs. The sid is derived from the identity, so "gina"
// gets "PA_gina" and two people differ in both. Without permissions the person is a plain
// participant.
models::ParticipantWithMeta person(const QString &identity, const QString &name,
                                   models::PermissionList permissions = {})
{
    auto participant = std::make_shared<media::Participant>();
    participant->identity = identity;
    participant->sid = u"PA_"_s + identity;
    models::ParticipantWithMeta entry{models::MediaParticipant(participant), {}};
    entry.participantMeta.displayName = name;
    entry.participantMeta.permissions = std::move(permissions);
    return entry;
}

// Holds the panel, the people used by the seeded room and the records of what the panel asked for.
// gtest makes a new object for each test, so changes to these members do not carry over.
class ParticipantsPanelTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        // The base makes the page, the meeting and the settings that the lines below use, so it
        // has to run first.
        RoomScreenFixture::SetUp();
        startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s);
        auto *layout = new QVBoxLayout(page.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *background = new ui::AppBackground;
        layout->addWidget(background);
        auto *inside = new QHBoxLayout(background);
        // Created without a parent; adding it to the layout below makes the background its parent
        // and owner, so the pointer kept here is only borrowed.
        panel = new room::ParticipantsPanel(
            {.meeting = meeting.get(),
             .moderation = &moderation,
             .settings = settings.get(),
             .mainUrl = u"https://kelvara.test"_s,
             .makeUniqueLinks =
                 [](const QString &roomId, QWidget *parent) {
                     auto *generator = new QWidget(parent);
                     generator->setObjectName(u"uniqueLinks:"_s + roomId);
                     return generator;
                 },
             .makeRowMenu =
                 [](const models::ParticipantWithMeta &, QWidget *parent) {
                     // A bare widget in place of the real row menu. The tests need to know only
                     // whether a row got one.
                     auto *menu = new QWidget(parent);
                     menu->setObjectName(u"rowMenu"_s);
                     menu->setFixedSize(24, 24);
                     return menu;
                 },
             .openParticipantCard =
                 [this](const models::ParticipantWithMeta &entry) {
                     // Notes the identity in place of opening a card, in the order of the taps.
                     cards.append(entry.participant->identity);
                 }});
        inside->addStretch(1);
        inside->addWidget(panel);
        page->resize(900, 800);
        page->show();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a page that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // The participants drawer has to be the open one for the rows to be built; on the
        // invitations drawer the sections are counted without them.
        meeting->change(
            [](RoomNewState &s) { s.view.openDrawer = models::OpenDrawer::participants; });
        settle();
    }
    // The seeded room: a moderator, a raised hand and a guest; two waiting; one banned.
    void seed(bool moderator = true)
    {
        meeting->change([moderator, this](RoomNewState &s) {
            // These are our own rights, not those of a listed person. With an empty list the same
            // room is seen by a plain participant.
            s.rooms.localParticipantMeta.permissions =
                moderator ? kModerator : models::PermissionList{};
            s.rooms.roomMeta.hasWaitingRoom = true;
            s.rooms.roomMeta.ownerId = u"olga"_s;
            s.lists.handRaisedParticipantsListTile = {hand};
            s.lists.moderatorsParticipantsListTile = {mira};
            s.lists.activeParticipantsListTile = {gina, self()};
            s.lists.waitingParticipantsListTile = {wes, vera};
            // The title counts from this list. It has six entries, and the two marked waiting
            // below are left out, which gives the 4 that the tests expect. The marks go by
            // position, so Wes and Vera must stay at places 4 and 5.
            s.lists.participantsWithoutSubRooms = {hand, mira, gina, self(), wes, vera};
            s.lists.participantsWithoutSubRooms[4].participantMeta.waiting = true;
            s.lists.participantsWithoutSubRooms[5].participantMeta.waiting = true;
        });
        moderation.setBannedUsers({{u"u-bo"_s, {u"Boris"_s, {}}}});
        settle();
    }
    // Uses the room's real local participant, so the panel can tell by identity that this row is
    // our own. A person made by hand would not be tied to the room.
    models::ParticipantWithMeta self() const
    {
        models::ParticipantWithMeta entry{models::MediaParticipant(room->localParticipant()), {}};
        entry.participantMeta.displayName = u"Ann"_s;
        return entry;
    }
    room::ParticipantsSection *section(Section which) const
    {
        return panel->body()->section(which);
    }
    QStringList keysOf(Section which) const { return section(which)->rows()->keys(); }
    bool visible(Section which) const { return section(which)->isVisible(); }
    // Null when no row with this identity is built, whether the person is gone or the row is out
    // of view.
    room::ParticipantPanelRow *row(const QString &identity) const
    {
        return panel->body()->rowOf(identity);
    }
    // A tap on the row's name, as the row gets it.
    void tapName(room::ParticipantPanelRow *shown)
    {
        ASSERT_NE(shown, nullptr);
        // The click is sent to the row, so the point must be in the row's coordinates. geometry()
        // is measured in the parent of the name, unlike the rect() used by tap, which starts at 0,
        // 0.
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->name()->geometry().center());
    }
    void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    RecordedModeration moderation;
    room::ParticipantsPanel *panel = nullptr;
    QStringList cards;
    models::ParticipantWithMeta hand = person(u"hana"_s, u"Hana"_s);
    models::ParticipantWithMeta mira = person(u"mira"_s, u"Mira"_s, kModerator);
    // A Cyrillic name, so that the search is tried on letters outside ASCII.
    models::ParticipantWithMeta gina = person(u"gina"_s, u"Иван Гинин"_s);
    models::ParticipantWithMeta wes = person(u"wes"_s, u"Wes"_s);
    models::ParticipantWithMeta vera = person(u"vera"_s, u"Vera"_s);
};

// Goes down the sections in the order a moderator sees them, then looks at which rows offer
// controls and which open a card. These two differ: Mira's row has no menu, yet a tap on it opens
// her card.
TEST_F(ParticipantsPanelTest, AModeratorSeesTheSeededSectionsInOrderWithTheirCounts)
{
    seed();
    EXPECT_EQ(panel->title(), u"Meeting participants (4)"_s) << "those waiting are not counted";
    EXPECT_TRUE(panel->tabs()->isVisible());
    struct Expected {
        Section section;
        QString title;
        QStringList keys;
    };
    // Our own row counts among the participants, and the title of that section counts its own 2
    // rows, while the panel's title counts the 4 people who are in.
    const Expected expected[] = {
        {Section::raisedHand, u"Raised hand (1)"_s, {u"hana"_s}},
        {Section::moderators, u"Moderators (1)"_s, {u"mira"_s}},
        {Section::waitingRoom, u"Waiting room (2)"_s, {u"wes"_s, u"vera"_s}},
        {Section::participants, u"Meeting participants (2)"_s, {u"gina"_s, u"ann"_s}},
        {Section::banned, u"Banned (1)"_s, {u"u-bo"_s}},
    };
    // Starts below 0, so a first section at the very top passes. After that each section must lie
    // lower than the one before it.
    int lastTop = -1;
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.title.toStdString());
        ASSERT_TRUE(visible(e.section));
        EXPECT_EQ(section(e.section)->title(), e.title);
        EXPECT_EQ(keysOf(e.section), e.keys);
        EXPECT_GT(section(e.section)->y(), lastTop) << "in the section order";
        lastTop = section(e.section)->y();
    }
    // Roles: a moderator's own and another moderator's rows offer nothing; a participant's do.
    EXPECT_FALSE(row(u"ann"_s)->controls().canModerate);
    EXPECT_FALSE(row(u"mira"_s)->controls().canModerate);
    ASSERT_TRUE(row(u"gina"_s)->controls().canModerate);
    EXPECT_NE(row(u"gina"_s)->menu(), nullptr);
    EXPECT_EQ(row(u"mira"_s)->menu(), nullptr);
    tapName(row(u"gina"_s));
    tapName(row(u"ann"_s));
    tapName(row(u"mira"_s)); // another moderator's card: the owner's matter, but it opens
    // Three taps, two cards: the tap on Ann, our own row, adds nothing.
    EXPECT_EQ(cards, (QStringList{u"gina"_s, u"mira"_s})) << "only remote rows open the card";
    grabToPng(*page, u"participants-panel-moderator"_s);
}

// The open panel follows a language switch: tabs, header and section titles alike.
TEST_F(ParticipantsPanelTest, ALanguageSwitchRelabelsTheOpenPanel)
{
    seed();
    // The scope is put on the page after the panel was built and filled, so the later switch has
    // to reach labels that already exist.
    auto *scope = new LocalizationScope(page.get(), LocalizedTexts(Language::en));
    ASSERT_EQ(panel->tabs()->labels(), (QStringList{u"Active"_s, u"Invitations"_s}));
    const QString englishTitle = section(Section::raisedHand)->title();
    scope->setTexts(LocalizedTexts(Language::ru));
    EXPECT_EQ(panel->tabs()->labels(), (QStringList{u"Активные"_s, u"Приглашения"_s}));
    // Only the change is asked for here, not the exact words. The count in the panel's title has
    // to survive the switch.
    EXPECT_NE(section(Section::raisedHand)->title(), englishTitle);
    EXPECT_TRUE(panel->title().endsWith(u"(4)"_s)) << qPrintable(panel->title());
    EXPECT_FALSE(panel->title().startsWith(u"Meeting"_s)) << qPrintable(panel->title());
}

// Inside a sub-room the panel lists only its people, under the room's title, without tabs or
// sections; a moderator keeps the controls, and the list follows a leave and the search.
TEST_F(ParticipantsPanelTest, InsideASubRoomOnlyItsPeopleAreListed)
{
    // The main room is filled first, so that its people are there to be left out once the sub-room
    // is set.
    seed();
    const auto breakout = models::MeetingRoomHandle(media.join(u"daily-sub-2"_s, u"ann"_s));
    // The handle, its metadata, the list of session rooms and the sub-room's people change in one
    // step, so the panel does not meet a sub-room that is half described.
    meeting->change([&](RoomNewState &s) {
        s.rooms.subRoom = breakout;
        s.rooms.subRoomMeta = models::RoomMeta{};
        s.lists.sessionRooms = {{u"daily-sub-1"_s, {}, {}, false},
                                {u"daily-sub-2"_s, {}, {}, false}};
        s.lists.subRoomParticipantsListTile = {gina, self()};
    });
    settle();
    auto *list = panel->findChild<room::SubRoomParticipantsList *>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(panel->body()->isVisible());
    EXPECT_FALSE(panel->tabs()->isVisible());
    EXPECT_EQ(panel->title(), u"Room 2"_s);
    // Asserted because the row is used a few lines down, while the other two lookups are only
    // compared with null.
    ASSERT_NE(list->rowOf(u"gina"_s), nullptr);
    EXPECT_NE(list->rowOf(u"ann"_s), nullptr);
    EXPECT_EQ(list->rowOf(u"hana"_s), nullptr) << "the main hall's people are not listed";
    EXPECT_TRUE(list->rowOf(u"gina"_s)->controls().canModerate);
    EXPECT_FALSE(list->rowOf(u"ann"_s)->controls().canModerate);

    // A leave and a search arrive in one change. Ann stays since "an" matches her name in any
    // case.
    meeting->change([&](RoomNewState &s) {
        s.lists.subRoomParticipantsListTile = {self()};
        s.view.participantSearchText = u"an"_s;
    });
    settle();
    EXPECT_EQ(list->rowOf(u"gina"_s), nullptr) << "Gina left the sub-room";
    ASSERT_NE(list->rowOf(u"ann"_s), nullptr);
    // The name is split where the match ends: "Ann" becomes a marked "An" and a plain "n". One
    // single run would mean that nothing was marked.
    EXPECT_GT(list->rowOf(u"ann"_s)->name()->runs().size(), 1U) << "the search is marked";
}

// The same seeded room as the moderator's, with our rights left empty. The waiting and banned
// people are still in the state, so their sections are hidden by role and not for want of entries.
TEST_F(ParticipantsPanelTest, ANonModeratorSeesNoTabsWaitingBannedOrControls)
{
    seed(false);
    EXPECT_FALSE(panel->tabs()->isVisible());
    EXPECT_FALSE(visible(Section::waitingRoom));
    EXPECT_FALSE(visible(Section::banned));
    EXPECT_TRUE(visible(Section::raisedHand));
    EXPECT_TRUE(visible(Section::participants));
    for (const QString &who : {u"hana"_s, u"mira"_s, u"gina"_s}) {
        SCOPED_TRACE(who.toStdString());
        auto *shown = row(who);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->controls().canModerate);
        EXPECT_EQ(shown->controls().microphone.action, room::RowAction::none);
        EXPECT_EQ(shown->menu(), nullptr);
    }
    // Without the role a tap on a remote row opens no card, where the same tap as a moderator did.
    tapName(row(u"gina"_s));
    EXPECT_TRUE(cards.isEmpty());
    grabToPng(*page, u"participants-panel-participant"_s);
}

// Each keystroke searches; the names found show the typed text highlighted in any case,
// Cyrillic too; a search that finds no one says so, and leaving search mode sends it empty.
TEST_F(ParticipantsPanelTest, SearchHighlightsInAnyCaseAndSaysWhenNothingIsFound)
{
    seed();
    EXPECT_FALSE(panel->searchField()->isVisible());
    tap(page->findChild<QWidget *>(u"participantsSearchButton"_s));
    ASSERT_TRUE(childNamed<QWidget>(panel, u"participantSearchBox"_s)->isVisible());
    EXPECT_EQ(panel->title(), u"Search for participants"_s);
    EXPECT_FALSE(panel->tabs()->isVisible());
    // Events from opening the search are dropped, so the list below holds just those of the two
    // keys.
    meeting->sent.clear();
    // The letters go in one by one as text, because they have no key code of their own. Two keys
    // give two events with the text so far: "И", then "ИВ".
    for (const QChar letter : u"ИВ"_s)
        QTest::sendKeyEvent(QTest::Click, panel->searchField(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
    EXPECT_EQ(meeting->sent, (QStringList{toText(event::SearchParticipants{u"И"_s}),
                                          toText(event::SearchParticipants{u"ИВ"_s})}))
        << meeting->sent.join(u" | "_s).toStdString();

    // Typing only sent events. The test now sets the text and the shortened lists that a search
    // would bring back.
    meeting->change([this](RoomNewState &s) {
        s.view.participantSearchText = u"ИВ"_s;
        s.lists.handRaisedParticipantsListTile = {};
        s.lists.moderatorsParticipantsListTile = {};
        s.lists.waitingParticipantsListTile = {};
        s.lists.activeParticipantsListTile = {gina};
    });
    settle();
    auto *found = row(u"gina"_s);
    ASSERT_NE(found, nullptr);
    const std::vector<ui::TextRun> runs = found->name()->runs();
    // Guards the two reads by index. The name "Иван Гинин" begins with the match, so the first run
    // is the marked one and keeps the name's own case, "Ив", although "ИВ" was typed.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, u"Ив"_s);
    EXPECT_TRUE(runs[0].highlighted);
    EXPECT_FALSE(runs[1].highlighted);
    EXPECT_FALSE(visible(Section::banned)) << "the searched bans are empty";
    grabToPng(*page, u"participants-panel-search"_s);

    // The bans are still seeded, but "Boris" does not match either, so no section is left and the
    // notice takes the place of the scroll area.
    meeting->change([](RoomNewState &s) {
        s.view.participantSearchText = u"zzz"_s;
        s.lists.activeParticipantsListTile = {};
    });
    settle();
    EXPECT_TRUE(panel->body()->nothingFound()->isVisible());
    EXPECT_FALSE(childNamed<QScrollArea>(panel->body(), u"participantsScroll"_s)->isVisible());

    meeting->sent.clear();
    tap(page->findChild<QWidget *>(u"leaveSearch"_s));
    EXPECT_FALSE(childNamed<QWidget>(panel, u"participantSearchBox"_s)->isVisible());
    // The empty text is what tells the meeting to drop the filter; without it the lists would stay
    // narrowed after the box is closed.
    EXPECT_EQ(meeting->sent, QStringList{toText(event::SearchParticipants{QString()})});
}

// The taps only send events, so all three buttons can be used in turn while both people still
// stand in the list. The rows change afterwards, when the test moves Wes itself.
TEST_F(ParticipantsPanelTest, WaitingRowsLetInTurnAwayAndAddAll)
{
    seed();
    // The rows and their buttons carry the identity in their object names, which is how the right
    // one is found among several.
    auto *wesRow = page->findChild<room::WaitingRoomRow *>(u"waitingRow:wes"_s);
    ASSERT_NE(wesRow, nullptr);
    EXPECT_EQ(wesRow->shownName(), u"Wes"_s);
    meeting->sent.clear();
    tap(page->findChild<QWidget *>(u"acceptWaiting:wes"_s));
    tap(page->findChild<QWidget *>(u"rejectWaiting:vera"_s));
    tap(page->findChild<QWidget *>(u"acceptAll"_s));
    EXPECT_EQ(meeting->sent, (QStringList{toText(event::AcceptJoinRequest{u"wes"_s}),
                                          toText(event::RejectJoinRequest{u"vera"_s}),
                                          toText(event::AcceptAllJoinRequests{})}));

    // The holder's lists decide: admitted, she is a participant row and the waiting one goes.
    QPointer<room::WaitingRoomRow> gone = wesRow;
    meeting->change([this](RoomNewState &s) {
        s.lists.waitingParticipantsListTile = {vera};
        s.lists.activeParticipantsListTile = {gina, wes, self()};
    });
    settle();
    // A QPointer turns null when its widget is deleted, so this shows that the waiting row is gone
    // and not just hidden.
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(section(Section::waitingRoom)->title(), u"Waiting room (1)"_s);
    EXPECT_NE(row(u"wes"_s), nullptr);

    // Without a waiting room the section is never shown, even with people marked waiting.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.hasWaitingRoom = false; });
    settle();
    EXPECT_FALSE(visible(Section::waitingRoom));
}

// "Unlock" asks first: "No" sends nothing; "Yes" lifts the ban of the main room.
TEST_F(ParticipantsPanelTest, UnlockAsksThenLiftsTheBanOfTheMainRoom)
{
    seed();
    auto *boris = page->findChild<room::BannedSectionRow *>(u"bannedRow:u-bo"_s);
    ASSERT_NE(boris, nullptr);
    // The question names the person, so a wrong row would show up in its text before anything is
    // sent.
    tap(childNamed<ui::PriorityButton>(boris, u"unlock"_s));
    auto *question = page->findChild<room::ParticipantConfirmDialog *>(u"unbanParticipantDialog"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), u"Do you want to unban Boris?"_s);
    tap(childNamed<ui::PriorityButton>(question, u"keep"_s));
    settle();
    // Read after the panel has settled, so a request sent late by the answer would be seen as
    // well.
    EXPECT_TRUE(moderation.sent.isEmpty());

    tap(childNamed<ui::PriorityButton>(boris, u"unlock"_s));
    // Looked up again: the first question has been answered, and its pointer must not be used any
    // more.
    question = page->findChild<room::ParticipantConfirmDialog *>(u"unbanParticipantDialog"_s);
    ASSERT_NE(question, nullptr);
    tap(childNamed<ui::PriorityButton>(question, u"confirm"_s));
    settle();
    // The size is asserted before the reads by index. One event in total also shows that the
    // earlier "No" added none.
    ASSERT_EQ(moderation.sent.size(), 1);
    EXPECT_TRUE(moderation.sent[0].startsWith(u"ModeratorEvent.banned("_s));
    EXPECT_TRUE(moderation.sent[0].contains(u"daily"_s)) << "the main room's id";
    EXPECT_TRUE(moderation.sent[0].contains(u"u-bo"_s));
    // The flag in the event says whether to ban, so false is what makes this an unban.
    EXPECT_TRUE(moderation.sent[0].contains(u"false"_s));
}

// A row is kept by identity while the list changes around it and follows a rename; moving to
// another section gives a new row.
TEST_F(ParticipantsPanelTest, RowsAreKeptByIdentityAndFollowEveryChange)
{
    seed();
    // A QPointer tells two cases apart: while it is set, the row is the same widget as at the
    // start; null means that the row was deleted. The comparison with row() below relies on it.
    QPointer<room::ParticipantPanelRow> ginas = row(u"gina"_s);
    ASSERT_FALSE(ginas.isNull());
    auto renamed = gina;
    renamed.participantMeta.displayName = u"Gina Petrova"_s;
    auto bob = person(u"bob"_s, u"Bob"_s);
    // Bob goes in ahead of Gina and her name changes in the same step, so a row matched by
    // position or by name would be lost. The identity stays "gina".
    meeting->change([&](RoomNewState &s) {
        s.lists.activeParticipantsListTile = {bob, renamed, self()};
    });
    settle();
    EXPECT_EQ(row(u"gina"_s), ginas.data());
    EXPECT_EQ(ginas->shownName(), u"Gina Petrova"_s);
    // A swap of two rows of one size is seen too.
    meeting->change([&](RoomNewState &s) {
        // The list keeps its length and its members, so only a comparison of the order can notice
        // this change.
        s.lists.activeParticipantsListTile = {renamed, bob, self()};
    });
    settle();
    EXPECT_EQ(keysOf(Section::participants), (QStringList{u"gina"_s, u"bob"_s, u"ann"_s}));
    EXPECT_LT(ginas->y(), row(u"bob"_s)->y());

    // Raising her hand moves her: a new row under "Raised hand".
    meeting->change([&](RoomNewState &s) {
        // She leaves one list and joins the other in the same change. Each section holds its own
        // rows, so the old widget is deleted and another is built under the new heading.
        s.lists.activeParticipantsListTile = {bob, self()};
        s.lists.handRaisedParticipantsListTile = {hand, renamed};
    });
    settle();
    EXPECT_TRUE(ginas.isNull());
    EXPECT_EQ(keysOf(Section::raisedHand), (QStringList{u"hana"_s, u"gina"_s}));
    EXPECT_NE(row(u"gina"_s), nullptr);
    // A peer leaving under its row takes the row away.
    meeting->change([&](RoomNewState &s) { s.lists.handRaisedParticipantsListTile = {hand}; });
    settle();
    EXPECT_EQ(row(u"gina"_s), nullptr);
}

// Follows the lazy rows through three steps: the top of a long list, its end after scrolling, and
// a list cut short while scrolled. After the last two, the built rows must show the right people.
TEST_F(ParticipantsPanelTest, AThousandParticipantsAndEmptyNamesBuildOnlyTheRowsInView)
{
    QList<models::ParticipantWithMeta> many;
    // Names are left empty at multiples of 7, so p0, p7 and p14 have none. A row reused for such a
    // person must drop the name it showed before.
    for (int i = 0; i < 1000; ++i)
        many.append(person(u"p%1"_s.arg(i), i % 7 == 0 ? QString() : u"Person %1"_s.arg(i)));
    meeting->change([&](RoomNewState &s) {
        s.lists.activeParticipantsListTile = many;
        s.lists.participantsWithoutSubRooms = many;
    });
    settle();
    EXPECT_EQ(panel->title(), u"Meeting participants (1000)"_s);
    auto *rows = section(Section::participants)->rows();
    EXPECT_GT(rows->builtCount(), 0);
    // The page is 800 pixels high, so 60 rows is a loose upper bound for what fits plus some
    // margin; building the full list would give 1000.
    EXPECT_LT(rows->builtCount(), 60);
    EXPECT_NE(rows->rowOf(u"p0"_s), nullptr);
    EXPECT_EQ(rows->rowOf(u"p999"_s), nullptr);
    QScrollBar *bar =
        childNamed<QScrollArea>(panel->body(), u"participantsScroll"_s)->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_NE(rows->rowOf(u"p999"_s), nullptr) << "built once in view";
    EXPECT_EQ(rows->rowOf(u"p0"_s), nullptr);
    EXPECT_LT(rows->builtCount(), 60);
    // Rows that scrolled away serve those that came: each shows its own participant.
    const auto showsItsOwn = [&] {
        for (const QString &key : rows->keys()) {
            const auto *built = static_cast<room::ParticipantPanelRow *>(rows->rowOf(key));
            if (!built)
                continue;
            const int i = key.mid(1).toInt();
            EXPECT_EQ(built->objectName(), u"participantRow:"_s + key);
            EXPECT_EQ(built->shownName(), i % 7 == 0 ? QString() : u"Person %1"_s.arg(i));
        }
    };
    showsItsOwn();
    // Collects the widgets themselves and not their keys, so that two moments can be compared to
    // see whether rows were reused.
    const auto builtRows = [&] {
        QSet<QWidget *> built;
        for (const QString &key : rows->keys())
            if (QWidget *row = rows->rowOf(key))
                built.insert(row);
        return built;
    };
    const QSet<QWidget *> before = builtRows();
    // The list drops from 1000 to its first 40 while the bar is at the end. The scroll range
    // shrinks with it, so the view lands on the new last person, p39.
    meeting->change([&](RoomNewState &s) {
        s.lists.activeParticipantsListTile = many.mid(0, 40);
        s.view.participantSearchText = u"person"_s;
    });
    settle();
    EXPECT_NE(rows->rowOf(u"p39"_s), nullptr) << "still scrolled to the end";
    showsItsOwn();
    // A search that shortens the list tells the rows that went their new entries: none is built.
    const QSet<QWidget *> after = builtRows();
    // An empty set is contained in any other, so the check for reuse means something only if some
    // rows are built.
    EXPECT_FALSE(after.isEmpty());
    EXPECT_TRUE(before.contains(after)) << "rows were built for a shorter list";
}

// The chevron stands at a quarter turn back, -0.25, while the section is open and at 0 when it is
// folded. The test's clock stops it half way, so an animation that jumps to its end is noticed.
TEST_F(ParticipantsPanelTest, SectionsFoldWithTheirChevron)
{
    seed();
    auto *moderators = section(Section::moderators);
    EXPECT_DOUBLE_EQ(moderators->chevronTurn(), -0.25);
    tap(moderators->header());
    clock.advance(std::chrono::milliseconds(room::ParticipantsSection::kFoldMs / 2));
    EXPECT_GT(moderators->chevronTurn(), -0.25);
    EXPECT_LT(moderators->chevronTurn(), 0);
    // Half the time has already passed, so a further full length takes the clock well beyond the
    // end of the fold.
    clock.advance(std::chrono::milliseconds(room::ParticipantsSection::kFoldMs));
    EXPECT_DOUBLE_EQ(moderators->chevronTurn(), 0);
    EXPECT_FALSE(childNamed<ui::ExpandableSection>(moderators, u"sectionFold"_s)->isExpanded());
    // Either outcome will do: the row may have been taken away or may still exist unseen inside
    // the fold.
    EXPECT_FALSE(row(u"mira"_s) && row(u"mira"_s)->isVisible());
}

// The invitations tab: the host's tab index slides the bar there; its links follow the room.
TEST_F(ParticipantsPanelTest, TheInvitationsTabShowsTheLinksTheRoomHas)
{
    seed();
    // The drawer and the tab index are set together, as the host would do it; no tap on the bar is
    // involved.
    meeting->change([](RoomNewState &s) {
        s.view.openDrawer = models::OpenDrawer::uniqueInvites;
        s.view.participantTabInitialIndex = 1;
    });
    settle();
    EXPECT_EQ(panel->tabs()->current(), 1);
    ASSERT_TRUE(childNamed<room::InvitationLinksTab>(panel, u"invitationLinks"_s)->isVisible());
    EXPECT_FALSE(page->findChild<QWidget *>(u"participantsSearchButton"_s)->isVisible())
        << "search is of the first tab";
    EXPECT_EQ(childNamed<room::InvitationLinksTab>(panel, u"invitationLinks"_s)->kind(),
              room::InvitationLinksTab::Kind::general);
    EXPECT_NE(page->findChild<QWidget *>(u"linkBlock:general"_s), nullptr);
    clock.advance(std::chrono::milliseconds(ui::UnderlineTabBar::kSlideMs));
    // Two tabs share the width, so the second begins near the middle and the first at the left
    // edge. A third of the width lies between them and leaves room for padding.
    EXPECT_GT(panel->tabs()->indicatorRect().x(), panel->tabs()->width() / 3.0) << "slid over";
    grabToPng(*page, u"participants-panel-invitations"_s);
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.broadcastEnabled = true; });
    settle();
    EXPECT_NE(page->findChild<QWidget *>(u"linkBlock:viewers"_s), nullptr);
    // Changing the room's privacy switches the tab from general links to unique ones, and only
    // then is the handed-in generator called for, with the main room's id.
    meeting->change(
        [](RoomNewState &s) { s.rooms.roomMeta.roomPrivacy = models::RoomPrivacy::zqAuthInvites; });
    settle();
    EXPECT_EQ(childNamed<room::InvitationLinksTab>(panel, u"invitationLinks"_s)->kind(),
              room::InvitationLinksTab::Kind::uniqueLinks);
    EXPECT_NE(page->findChild<QWidget *>(u"uniqueLinks:"_s + room::mainRoomIdOf(meeting->state())),
              nullptr)
        << "the handed-in generator stands in the tab";

    // On the invitations drawer the first tab counts without building rows.
    tap(panel->tabs());
    // The tab is chosen in the bar and in the state, but the drawer stays on the invitations. That
    // is the case meant here: the section knows its 2 people and has built no row for them.
    panel->tabs()->setCurrent(0);
    meeting->change([](RoomNewState &s) { s.view.participantTabInitialIndex = 0; });
    settle();
    EXPECT_EQ(section(Section::participants)->title(), u"Meeting participants (2)"_s);
    EXPECT_EQ(section(Section::participants)->rows()->builtCount(), 0);
}

} // namespace
} // namespace kelvara::testing
