// Breakout rooms end to end on the meeting page as the program composes it, against the local
// backend and the test media server: the moderator's session rooms page in the meeting-manage
// panel, its add page, and the invitation and strip a participant sees. What the screens send
// is read at the backend; the rooms come back through the meeting's metadata.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/holders/notification_bloc.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/panels/meeting_manage_area.h"
#include "features/meeting_screen/ui/stage/meeting_invitation_card.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/breakout/selectable_participant_row.h"
#include "features/participants/ui/breakout/session_room_invitation_card.h"
#include "features/participants/ui/breakout/session_room_section.h"
#include "grpc/sub_rooms.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/navigation_list_item.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/layout/built_when_shown.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc::RoomManagerService;
namespace event = models::meeting_room_event;
using models::OpenDrawer;
using models::RoomNewState;

enum class MenuItem { addParticipants, rename, remove };

class MeetingBreakoutE2e : public MeetingPageE2eFixture {
protected:
    // Bob moderates a webinar (where the meeting-manage panel offers session rooms) and opens
    // the session rooms page from it.
    void openPage()
    {
        join();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        v1::UpdateActiveRoomRequest webinar;
        webinar.set_roomid(kRoom);
        webinar.set_roomtype(v1::ROOM_TYPE_WEBINAR);
        google::protobuf::Empty empty;
        ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), webinar, &empty).ok());
        ASSERT_TRUE(until([](const RoomNewState &s) {
            return room::isModerator(room::localParticipantMetaOf(s)) &&
                   s.rooms.roomMeta.roomType == models::RoomType::webinar;
        }));
        meeting().add(event::OpenDrawer{OpenDrawer::meetingManage, 0});
        QWidget *entry = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (entry = find(u"sessionRoomsEntry"_s)) && entry->isVisible(); }, 5000));
        QTest::mouseClick(entry->childAt(10, 10), Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 3000));
        faults().forgetCalls();
    }

    bool until(const std::function<bool(const RoomNewState &)> &holds, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(meeting().state()); }, timeoutMs);
    }
    [[nodiscard]] QString top() const
    {
        auto *area = find<room::MeetingManageArea>(u"meetingManageArea"_s);
        return area && area->top() ? area->top()->objectName() : QString();
    }
    static QString subRoomId(int number)
    {
        return QString::fromLatin1(kRoom) + u"-sub-"_s + QString::number(number);
    }
    [[nodiscard]] room::SessionRoomSection *section(int number) const
    {
        return find<room::SessionRoomSection>(u"sessionRoomSection:"_s + subRoomId(number));
    }
    [[nodiscard]] int sectionsShown() const
    {
        int shown = 0;
        for (auto *s : page()->findChildren<room::SessionRoomSection *>())
            shown += s->isVisible() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] bool waitForSections(int count) const
    {
        return QTest::qWaitFor([&] { return sectionsShown() == count; }, kStateWaitMs);
    }
    [[nodiscard]] QString titleOf(int number) const
    {
        auto *title = section(number)->findChild<ui::KitLabel *>(u"sessionRoomTitle"_s);
        return title->isVisible() ? title->text() : QString();
    }
    void tapNamed(const QString &name)
    {
        QWidget *control = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (control = find(name)) && control->isVisible(); },
                                    kStateWaitMs))
            << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(click(control));
    }
    // Opens a room's menu and chooses the entry.
    void choose(int number, MenuItem item)
    {
        QPointer<ui::PopupMenuPanel> menu = section(number)->menu();
        // As a tap on it does; a synthetic click soon after another one is sometimes lost.
        menu->tapAnchor();
        QList<ui::KitControl *> entries;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                entries = menu->menu() ? menu->menu()->findChildren<ui::KitControl *>(u"entry"_s)
                                       : QList<ui::KitControl *>{};
                // Grown to its place: a tap while it still moves may miss.
                return entries.size() == 3 && entries[int(item)]->isVisible() &&
                       !menu->menu()->isAnimating();
            },
            kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(click(entries[int(item)]));
        // Until it has closed: a tap while it still moves is ignored.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu || !menu->isOpen(); }, kStateWaitMs));
    }
    void chooseRoomCount(int rooms)
    {
        auto *count = find<ui::AppDropdown>(u"sessionRoomsCount"_s);
        count->toggle();
        QList<QWidget *> options;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                options = count->list() ? count->list()->findChildren<QWidget *>(u"option"_s)
                                        : QList<QWidget *>{};
                return options.size() == 9 && !count->list()->isAnimating();
            },
            kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(click(options[rooms - 2]));
        // It closes a moment after the choice; shut, its list is gone.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !count->isOpen() && !count->list(); }, kStateWaitMs));
    }
    template <class Method> [[nodiscard]] int sent() { return faults().count(Method::path); }
    template <class Method> typename Method::Request lastSent()
    {
        typename Method::Request request;
        if (const auto call = faults().last(Method::path))
            request.ParseFromString(call->requestBytes);
        return request;
    }
    template <class Method> [[nodiscard]] bool waitForSent(int count)
    {
        return QTest::qWaitFor([&] { return sent<Method>() >= count; }, kStateWaitMs);
    }
    ui::ExitQuestion *question(const char *name) const
    {
        for (auto *shown :
             page()->window()->findChildren<ui::ExitQuestion *>(QString::fromLatin1(name)))
            if (shown->isVisible())
                return shown;
        return nullptr;
    }
    // Puts the peer inside the sub-room at the backend, as if it had gone in.
    void placeInside(const QString &identity, int number)
    {
        std::lock_guard lock(state().mutex);
        auto *room = state().room(kRoom);
        ASSERT_NE(room, nullptr);
        auto *subRoom = backend::findSubRoom(*room, subRoomId(number).toStdString());
        ASSERT_NE(subRoom, nullptr);
        backend::placeInSubRoom(*room, *subRoom, identity.toStdString(),
                                backend::SubRoomPlace::Inside, link.get());
    }
    [[nodiscard]] QStringList roomless() const
    {
        QStringList names;
        for (auto *row :
             find(u"roomlessParticipants"_s)->findChildren<room::SelectableParticipantRow *>())
            names.append(row->name() + u"/"_s + row->objectName());
        return names;
    }
    [[nodiscard]] QStringList pickable() const
    {
        QStringList names;
        for (auto *row :
             find(u"addParticipantsToRoomPage"_s)->findChildren<room::SelectableParticipantRow *>())
            if (row->isVisible())
                names.append(row->name() + (row->selected().value_or(false) ? u" +"_s : u""_s));
        return names;
    }
};

// Create is one call however often it is pressed; titles are trimmed, a blank one keeps the
// old title, the field takes 50 characters, emoji pass whole; Delete asks nothing; Add room
// stops at ten.
TEST_F(MeetingBreakoutE2e, CreatingRenamingDeletingAndAddingRoomsReachTheBackend)
{
    ASSERT_NO_FATAL_FAILURE(openPage());
    EXPECT_EQ(find<ui::AppDropdown>(u"sessionRoomsCount"_s)->boxText(), u"2"_s);
    ASSERT_NO_FATAL_FAILURE(chooseRoomCount(3));
    auto *create = find(u"sessionRoomsCreate"_s);
    QTest::mouseDClick(create, Qt::LeftButton, {}, create->rect().center());
    ASSERT_NO_FATAL_FAILURE(click(create));
    ASSERT_TRUE(waitForSections(3));
    EXPECT_EQ(sent<rpc::CreateSubRooms>(), 1);
    EXPECT_EQ(lastSent<rpc::CreateSubRooms>().subroomscount(), 3U);
    EXPECT_EQ(titleOf(3), u"Room 3"_s);
    grabToPng(*find(u"sessionRoomsPage"_s), u"session_rooms_page_three"_s);

    const struct {
        const char *what;
        QString typed;
        std::optional<std::string> sent; // none: nothing goes
    } renames[] = {
        {"trimmed", u"  Alpha  "_s, "Alpha"},
        {"blank keeps the title", u"   "_s, std::nullopt},
        {"emoji", u"Команда 🚀"_s, "Команда 🚀"},
        {"at most 50", QString(51, u'я'), QString(50, u'я').toStdString()},
    };
    // A blank one would have gone before the next real one: each real one checks the count.
    int renamesSent = sent<rpc::UpdateSubRoom>();
    for (const auto &rename : renames) {
        SCOPED_TRACE(rename.what);
        const QString titleBefore = titleOf(2);
        choose(2, MenuItem::rename);
        ui::AppTextField *field =
            childNamed<ui::AppTextField>(section(2), u"sessionRoomTitleField"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }, 3000));
        auto *line = field->findChild<QLineEdit *>();
        line->selectAll();
        line->insert(rename.typed); // as typed: keyClicks knows no Cyrillic or emoji
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !field->isVisible(); }, 10000));
        if (!rename.sent) {
            EXPECT_EQ(titleOf(2), titleBefore);
            continue;
        }
        ASSERT_TRUE(waitForSent<rpc::UpdateSubRoom>(++renamesSent));
        ASSERT_EQ(sent<rpc::UpdateSubRoom>(), renamesSent)
            << lastSent<rpc::UpdateSubRoom>().title();
        const auto request = lastSent<rpc::UpdateSubRoom>();
        EXPECT_EQ(request.title(), *rename.sent);
        EXPECT_EQ(request.subroomid(), subRoomId(2).toStdString());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return titleOf(2) == QString::fromStdString(*rename.sent); }, 10000))
            << titleOf(2).toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(choose(3, MenuItem::remove));
    ASSERT_TRUE(waitForSections(2));
    EXPECT_EQ(lastSent<rpc::DeleteSubRoom>().subroomid(), subRoomId(3).toStdString());
    EXPECT_NE(section(2), nullptr) << "the renamed room keeps its section";

    auto *addRoom = find(u"sessionRoomsAddRoom"_s);
    for (int rooms = 3; rooms <= 10; ++rooms) {
        SCOPED_TRACE(rooms);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return addRoom->isVisible() && addRoom->isEnabled(); }, 5000));
        click(addRoom);
        ASSERT_TRUE(waitForSections(rooms));
    }
    EXPECT_EQ(lastSent<rpc::CreateSubRooms>().subroomscount(), 1U);
    EXPECT_FALSE(addRoom->isVisible()) << "ten rooms take no eleventh";
}

// One room is too few to start: the warning, no call; a second room takes the warning away.
// The session rooms panel of its own holds the same page: it creates rooms, and its Back
// closes the panel (there is no manage panel beneath it).
TEST_F(MeetingBreakoutE2e, TheSessionRoomsPanelCreatesRoomsAndItsBackClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(openPage());
    meeting().add(event::OpenDrawer{OpenDrawer::sessionRooms, 0});
    auto *drawer = find<ui::BuiltWhenShown>(u"sessionRoomsPanel"_s);
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawer->content() && drawer->isVisible(); }, 3000));
    auto *create = drawer->findChild<QWidget *>(u"sessionRoomsCreate"_s);
    ASSERT_NE(create, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(create));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            int shown = 0;
            for (auto *s : drawer->findChildren<room::SessionRoomSection *>())
                shown += s->isVisible() ? 1 : 0;
            return shown == 2;
        },
        10000));
    EXPECT_EQ(sent<rpc::CreateSubRooms>(), 1);
    ASSERT_NO_FATAL_FAILURE(click(drawer->findChild<QWidget *>(u"sessionRoomsBack"_s)));
    EXPECT_TRUE(until([](const RoomNewState &s) { return !s.view.openDrawer; }, 3000));
}

TEST_F(MeetingBreakoutE2e, StartingWithOneRoomWarnsAndCallsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openPage());
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsCreate"_s));
    ASSERT_TRUE(waitForSections(2));
    ASSERT_NO_FATAL_FAILURE(choose(2, MenuItem::remove));
    ASSERT_TRUE(waitForSections(1));
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsStart"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"sessionRoomsTooFew"_s)->isVisible(); }, 3000));
    EXPECT_EQ(sent<rpc::StartSubRooms>(), 0);
    grabToPng(*find(u"sessionRoomsPage"_s), u"session_rooms_too_few"_s);
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsAddRoom"_s));
    ASSERT_TRUE(waitForSections(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find(u"sessionRoomsTooFew"_s)->isVisible(); }, 3000));
}

// Filling a room by hand: the add page lists the room's members then the others, searched by
// any part of the name in any case; Save sends who came and who went and closes with the room
// opened; Cancel closes with nothing sent.
TEST_F(MeetingBreakoutE2e, AddingParticipantsWithSearchSavesTheChoice)
{
    addPeer(u"peer-anna"_s, u"Анна"_s, false);
    addPeer(u"peer-joanna"_s, u"Joanna"_s, false);
    addPeer(u"peer-ivan"_s, u"Иван"_s, false);
    ASSERT_NO_FATAL_FAILURE(openPage());
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsCreate"_s));
    ASSERT_TRUE(waitForSections(2));
    ASSERT_NO_FATAL_FAILURE(placeInside(u"peer-ivan"_s, 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *title = find<ui::KitLabel>(u"roomlessTitle"_s);
            return title && title->text() == u"Participants without a room (3)"_s;
        },
        10000))
        << "Bob, Анна and Joanna";

    ASSERT_NO_FATAL_FAILURE(choose(1, MenuItem::addParticipants));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickable().size() == 4; }, 3000));
    EXPECT_EQ(pickable().first(), u"Иван +"_s) << "the room's member first, chosen";
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsSearch"_s));
    auto *field = find(u"addParticipantsToRoomPage"_s)->findChild<QLineEdit *>();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return field->isVisible() && field->window()->focusWidget() == field; }, 3000));
    field->insert(u"АН"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pickable() == QStringList{u"Иван +"_s, u"Анна"_s};
        },
        3000))
        << pickable().join(u", "_s).toStdString() << " — the search leaves the room's members";
    auto *slide = find(u"addParticipantsToRoomPage"_s)->findChild<ui::ExpandableSection *>();
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slide->openness() >= 1; }, 3000)) << "slid open";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // laid out at full height
    grabToPng(*find(u"addParticipantsToRoomPage"_s), u"session_rooms_add_page_search"_s);
    auto *addPage = find(u"addParticipantsToRoomPage"_s);
    ASSERT_NO_FATAL_FAILURE(
        click(addPage->findChild<QWidget *>(u"selectableParticipant:peer-anna"_s)));
    ASSERT_NO_FATAL_FAILURE(
        click(addPage->findChild<QWidget *>(u"selectableParticipant:peer-ivan"_s)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pickable() == QStringList{u"Иван"_s, u"Анна +"_s};
        },
        3000));
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsSave"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 10000));
    ASSERT_EQ(sent<rpc::AddParticipantsToSubRoom>(), 1);
    ASSERT_EQ(sent<rpc::RemoveParticipantsFromSubRoom>(), 1);
    EXPECT_EQ(lastSent<rpc::AddParticipantsToSubRoom>().participantids(0), "peer-anna");
    EXPECT_EQ(lastSent<rpc::RemoveParticipantsFromSubRoom>().participantids(0), "peer-ivan");
    EXPECT_TRUE(QTest::qWaitFor([&] { return section(1)->isOpen(); }, 3000))
        << "the filled room opens";

    ASSERT_NO_FATAL_FAILURE(choose(2, MenuItem::addParticipants));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000));
    QPointer<QWidget> cancelled = find(u"addParticipantsToRoomPage"_s);
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cancelled; }, 3000));
    EXPECT_EQ(sent<rpc::AddParticipantsToSubRoom>(), 1);

    // The room deleted elsewhere under its add page: the page closes, nothing is saved.
    ASSERT_NO_FATAL_FAILURE(choose(2, MenuItem::addParticipants));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000));
    v1::DeleteSubRoomRequest remove;
    remove.set_roomid(kRoom);
    remove.set_subroomid(subRoomId(2).toStdString());
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().DeleteSubRoom(asAlice().get(), remove, &empty).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 10000));
    ASSERT_TRUE(waitForSections(1));
    EXPECT_EQ(sent<rpc::AddParticipantsToSubRoom>(), 1);
    EXPECT_EQ(sent<rpc::RemoveParticipantsFromSubRoom>(), 1);
}

// With nothing ticked the add page still leads back: Save closes it without a call; the close
// icon closes the panel and leaves the page, whose Cancel then leads back.
TEST_F(MeetingBreakoutE2e, TheAddPageLeadsBackWithNothingTicked)
{
    ASSERT_NO_FATAL_FAILURE(openPage());
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsCreate"_s));
    ASSERT_TRUE(waitForSections(2));
    ASSERT_NO_FATAL_FAILURE(choose(1, MenuItem::addParticipants));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000));
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsSave"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 5000))
        << "an unchanged choice saves at once";
    EXPECT_EQ(sent<rpc::AddParticipantsToSubRoom>() + sent<rpc::RemoveParticipantsFromSubRoom>(),
              0);

    ASSERT_NO_FATAL_FAILURE(choose(2, MenuItem::addParticipants));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000));
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsClose"_s));
    ASSERT_TRUE(until([](const RoomNewState &s) { return !s.view.openDrawer; }, 3000));
    meeting().add(event::OpenDrawer{OpenDrawer::meetingManage, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == u"addParticipantsToRoomPage"_s; }, 3000))
        << "the page waits where it was";
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"addParticipantsCancel"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return top() == u"sessionRoomsPage"_s; }, 3000));
}

// Auto distribute acts at once; with everyone placed the button resets, and closing asks
// first; Keep sends nothing. Start hides itself while the rooms run; closing brings all back.
TEST_F(MeetingBreakoutE2e, DistributionStartAndCloseSendTheirCalls)
{
    ASSERT_NO_FATAL_FAILURE(openPage()); // Bob alone: the backend distributes whom it let in
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsCreate"_s));
    ASSERT_TRUE(waitForSections(2));
    ASSERT_NO_FATAL_FAILURE(tapNamed(u"sessionRoomsAction"_s));
    ASSERT_TRUE(waitForSent<rpc::AutoDistributeToSubRooms>(1));
    EXPECT_EQ(lastSent<rpc::AutoDistributeToSubRooms>().roomid(), kRoom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"roomlessEmpty"_s)->isVisible(); }, 10000))
        << "everyone placed: " << roomless().join(u", "_s).toStdString();
    EXPECT_EQ(find<ui::KitLabel>(u"roomlessTitle"_s)->text(), u"Participants without a room (0)"_s);

    const struct {
        const char *question;
        const char *path;
    } asks[] = {{"resetDistributionDialog", rpc::CancelSubRoomsDistribution::path},
                {"closeSessionRoomsDialog", rpc::CloseSubRooms::path}};
    for (const auto &ask : asks) {
        SCOPED_TRACE(ask.question);
        if (std::string(ask.path) == rpc::CloseSubRooms::path) {
            tapNamed(u"sessionRoomsStart"_s);
            ASSERT_TRUE(waitForSent<rpc::StartSubRooms>(1));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !find(u"sessionRoomsStart"_s)->isVisible(); }, 10000));
        }
        tapNamed(u"sessionRoomsAction"_s);
        ASSERT_NE(question(ask.question), nullptr);
        click(childNamed<ui::PriorityButton>(question(ask.question), u"stay"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question(ask.question); }, kStateWaitMs));
        tapNamed(u"sessionRoomsAction"_s);
        ASSERT_NE(question(ask.question), nullptr);
        click(childNamed<ui::PriorityButton>(question(ask.question), u"quit"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(ask.path) >= 1; }, kStateWaitMs));
    }
    // The local backend keeps closed rooms listed, empty: everyone is back without a room.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return find(u"sessionRoomsStart"_s)->isVisible(); }, kStateWaitMs));
    // The server answered every later call: one sent by "stay" would have come before them.
    for (const auto &ask : asks)
        EXPECT_EQ(faults().count(ask.path), 1) << ask.question;
    EXPECT_EQ(find<ui::KitLabel>(u"roomlessTitle"_s)->text(), u"Participants without a room (1)"_s);
}

// As a participant: the invitation card; Decline keeps us in the main hall; a double Accept
// makes one sub-room connection; the app bar and the strip follow the room; a moderator call
// marks our room; the rooms closing bring us back; an expired sub-room token fails the Accept
// and keeps us in the main room.
TEST_F(MeetingBreakoutE2e, AParticipantIsInvitedEntersCallsAndComesBack)
{
    join();
    if (HasFatalFailure())
        return;
    google::protobuf::Empty empty;
    v1::CreateSubRoomsRequest create;
    create.set_roomid(kRoom);
    create.set_subroomscount(2);
    ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
    const auto invite = [&] {
        v1::AddParticipantsToSubRoomRequest add;
        add.set_roomid(kRoom);
        add.set_subroomid(subRoomId(2).toStdString());
        add.add_participantids(ownIdentity().toStdString());
        ASSERT_TRUE(moderator().AddParticipantsToSubRoom(asAlice().get(), add, &empty).ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"subRoomInvite"_s)->isVisible(); }, 10000))
            << "the invitation is offered";
    };
    const auto inMainHall = [&] {
        auto *hall = find<ui::NavigationListItem>(u"sessionRoomsMainHall"_s);
        return hall->isVisible() && hall->content().selected && !meeting().state().rooms.subRoom;
    };
    v1::StartSubRoomsRequest start;
    start.set_roomid(kRoom);
    ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    ASSERT_NO_FATAL_FAILURE(invite());
    EXPECT_EQ(find<room::SessionRoomInvitationCard>(u"subRoomInvite"_s)->message(),
              u"The moderator invites you to the\u00A0breakout room"_s);
    grabToPng(*find(u"bannerRow"_s), u"breakout_participant_invited"_s);

    ASSERT_NO_FATAL_FAILURE(click(find(u"rejectSubRoomInvite"_s)));
    ASSERT_TRUE(waitForSent<rpc::RejectSubRoomInvite>(1));
    ASSERT_TRUE(QTest::qWaitFor(inMainHall, 10000)) << "declined: the main hall";

    ASSERT_NO_FATAL_FAILURE(invite());
    auto *accept = find(u"acceptSubRoomInvite"_s);
    const int accepts = sent<rpc::AcceptSubRoomInvite>();
    ASSERT_NO_FATAL_FAILURE(click(accept));
    ASSERT_NO_FATAL_FAILURE(click(accept));
    ASSERT_TRUE(until([](const RoomNewState &s) { return bool(s.rooms.subRoom); }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !serverParticipant(ownIdentity(), subRoomId(2)).isEmpty(); }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *card = find<ui::NavigationListItem>(u"sessionRoomCard:"_s + subRoomId(2));
            return card && card->content().selected;
        },
        kStateWaitMs))
        << "the strip selects the room we are in";
    // In the sub-room at the server and shown so: a second accept, sent with the first, and
    // its connection would have come by now.
    EXPECT_EQ(sent<rpc::AcceptSubRoomInvite>(), accepts + 1);
    EXPECT_EQ(engine->liveRooms(), 2) << "the main room and one sub-room";
    EXPECT_EQ(find<ui::KitLabel>(u"roomTitle"_s)->text(), u"Room 2"_s);

    meeting().add(event::CallModerator{}); // the bar's button, which its own tests press
    ASSERT_TRUE(waitForSent<rpc::CallModerator>(1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *card = find<ui::NavigationListItem>(u"sessionRoomCard:"_s + subRoomId(2));
            return card && card->content().trailingAsset.has_value();
        },
        10000))
        << "our room shows its call";
    grabToPng(*find(u"bannerRow"_s), u"breakout_participant_inside"_s);

    v1::CloseSubRoomsRequest close;
    close.set_roomid(kRoom);
    ASSERT_TRUE(moderator().CloseSubRooms(asAlice().get(), close, &empty).ok());
    ASSERT_TRUE(until([](const RoomNewState &s) { return !s.rooms.subRoom; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find(u"bannerRow"_s)->isVisible(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 1; }, 10000));

    // Started again: an expired sub-room token fails the Accept, and we stay.
    ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    ASSERT_NO_FATAL_FAILURE(invite());
    {
        std::lock_guard lock(state().mutex);
        state().spoilNextMediaToken = backend::SpoiledMediaToken::Expired;
    }
    ASSERT_NO_FATAL_FAILURE(click(find(u"acceptSubRoomInvite"_s)));
    ASSERT_TRUE(until([](const RoomNewState &s) { return isFailed(s.requests.moveBetweenRooms); }))
        << "an expired sub-room token";
    EXPECT_FALSE(meeting().state().rooms.subRoom);
    EXPECT_EQ(engine->liveRooms(), 1) << "we stay in the main room alone";
}

// A moderator in the main hall, called by a room: a tap on the room's card takes them inside,
// where the call is answered; the main hall's card brings them back. Someone who went inside
// a room leaves the main hall's stage while the rooms run.
TEST_F(MeetingBreakoutE2e, ACalledModeratorEntersTheRoomAndComesBack)
{
    {
        std::lock_guard lock(state().mutex);
        state().room(kRoom)->settings.set_broadcastenabled(false); // the stage may invite
    }
    addPeer(u"peer-anna"_s, u"Анна"_s, true);
    join();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    google::protobuf::Empty empty;
    v1::CreateSubRoomsRequest create;
    create.set_roomid(kRoom);
    create.set_subroomscount(2);
    ASSERT_TRUE(moderator().CreateSubRooms(asAlice().get(), create, &empty).ok());
    v1::StartSubRoomsRequest start;
    start.set_roomid(kRoom);
    ASSERT_TRUE(moderator().StartSubRooms(asAlice().get(), start, &empty).ok());
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return room::isModerator(room::localParticipantMetaOf(s)) &&
               s.lists.sessionRooms.size() == 2;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles().contains(u"peer-anna/camera"_s); }, 10000))
        << tiles().join(u", "_s).toStdString();

    ASSERT_NO_FATAL_FAILURE(placeInside(u"peer-anna"_s, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tiles().contains(u"peer-anna/camera"_s); }, 10000))
        << "gone into a room: " << tiles().join(u", "_s).toStdString();
    v1::CallModeratorRequest call;
    call.set_roomid(kRoom);
    call.set_subroomid(subRoomId(1).toStdString());
    call.set_call(true);
    ASSERT_TRUE(moderator().CallModerator(asAlice().get(), call, &empty).ok());
    ui::NavigationListItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            card = find<ui::NavigationListItem>(u"sessionRoomCard:"_s + subRoomId(1));
            return card && card->isVisible() && card->content().trailingAsset.has_value();
        },
        10000))
        << "the calling room shows its megaphone";
    const auto calledBanners = [&] {
        return std::ranges::count_if(
            notifications->state().notifications, [](const core::BannerNotice &b) {
                return b.iconPath == QString::fromLatin1(room::kMegaphoneIcon);
            });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return calledBanners() == 1; }, 5000)) << "we are called";
    grabToPng(*find(u"bannerRow"_s), u"breakout_strip_called_en"_s);
    // Untitled rooms are named, and every count is told, in the language shown.
    auto *scope = page()->window()->findChild<LocalizationScope *>();
    scope->setTexts(LocalizedTexts(Language::ru));
    EXPECT_EQ(card->content().title, u"Комната 1"_s);
    EXPECT_EQ(card->content().subtitle, u"1 участник"_s);
    EXPECT_EQ(
        find<ui::NavigationListItem>(u"sessionRoomCard:"_s + subRoomId(2))->content().subtitle,
        u"0 участников"_s);
    grabToPng(*find(u"bannerRow"_s), u"breakout_strip_called_ru"_s);
    scope->setTexts(LocalizedTexts(Language::en));

    ASSERT_NO_FATAL_FAILURE(click(card));
    ASSERT_TRUE(until([](const RoomNewState &s) { return bool(s.rooms.subRoom); }, 20000))
        << "the tap takes us inside";
    EXPECT_FALSE(serverParticipant(ownIdentity(), subRoomId(1)).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *inside = find<ui::NavigationListItem>(u"sessionRoomCard:"_s + subRoomId(1));
            return inside && inside->content().selected && !inside->content().trailingAsset;
        },
        10000))
        << "our room is selected and its call answered";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *invite = find<room::MeetingInvitationCard>(u"invitationCard"_s);
            return invite && invite->isVisible() && invite->roomId() == subRoomId(1);
        },
        10000))
        << "alone inside, the stage offers the room we are in";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *count = find<ui::KitLabel>(u"participantCount"_s);
            return count && count->text() == u"2 participants"_s;
        },
        10000))
        << "Анна and we are inside: "
        << find<ui::KitLabel>(u"participantCount"_s)->text().toStdString();

    ASSERT_NO_FATAL_FAILURE(click(find(u"sessionRoomsMainHall"_s)));
    ASSERT_TRUE(until([](const RoomNewState &s) { return !s.rooms.subRoom; }, 20000))
        << "the main hall's card brings us back";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return find<ui::NavigationListItem>(u"sessionRoomsMainHall"_s)->content().selected; },
        10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 1; }, 10000));

    v1::CloseSubRoomsRequest close;
    close.set_roomid(kRoom);
    ASSERT_TRUE(moderator().CloseSubRooms(asAlice().get(), close, &empty).ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calledBanners() == 0; }, 10000))
        << "the call goes with the rooms";
}

} // namespace
} // namespace kelvara::testing
