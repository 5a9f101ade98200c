// The breakout-room page of the meeting, end to end: the moderator's page on the meeting page
// as the program composes it, against the local backend and the test media server. What the
// page sends is read at the backend; the rooms come back through the meeting's metadata.
#include "meeting_page_e2e_fixture.h"

#include "features/room/ui/breakout_page.h"
#include "grpc/sub_rooms.h"
#include "protocol/stubs/rpc_methods.h"
#include "support/png_grab.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/dialogs/exit_question.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc::RoomManagerService;

// Opens the breakout page as a moderator and gives the tests two views of it: widgets found by
// object name, and the requests recorded at the backend. Every test calls `openPage` first,
// because the other page helpers use `m_page` without checking it.
class MeetingBreakoutE2e : public MeetingPageE2eFixture {
protected:
    // Joins as Bob, made a moderator by Alice, and opens the page from the app bar.
    void openPage()
    {
        join();
        if (HasFatalFailure())
            return;
        auto *open = find(u"breakoutRooms"_s);
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->isVisible()) << "only moderators have the page";
        // The rights are granted after joining, so the button has to appear in a meeting that is
        // already running.
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return open->isVisible(); }, 10000));
        grabToPng(*find(u"RoomAppbarDesktop"_s), u"meeting_app_bar_breakout"_s);
        click(open);
        m_page = find<QDialog>(u"breakoutPage"_s);
        ASSERT_NE(m_page, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page));
    }

    static QString subRoomId(int number)
    {
        return QString::fromLatin1(kRoom) + u"-sub-"_s + QString::number(number);
    }
    // Null while no such row exists. Rows are built anew when the metadata changes, so callers ask
    // again after a wait instead of keeping the pointer.
    QWidget *row(int number) const
    {
        return m_page->findChild<QWidget *>(u"breakoutRoom:"_s + subRoomId(number));
    }
    [[nodiscard]] int rowsShown() const
    {
        // The colon in the pattern matters: it leaves out children such as breakoutRoomTitle and
        // breakoutRoomPeople, which would otherwise be counted as rows.
        return int(m_page->findChild<QWidget *>(u"breakoutRooms"_s)
                       ->findChildren<QWidget *>(QRegularExpression(u"^breakoutRoom:"_s))
                       .size());
    }
    [[nodiscard]] bool waitForRows(int count) const
    {
        return QTest::qWaitFor([&] { return rowsShown() == count; }, 10000);
    }
    void tap(const QString &name, QWidget *in = nullptr)
    {
        // A null `in` means the whole page, so a row must be known to exist before it is passed.
        // Otherwise the first button of that name anywhere on the page would be clicked.
        auto *button = (in ? in : m_page)->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        click(button);
    }
    template <class Method> [[nodiscard]] int sent() { return faults().count(Method::path); }
    // Without a recorded call the result is an empty request, so a check on its fields fails
    // instead of crashing.
    template <class Method> typename Method::Request lastSent()
    {
        typename Method::Request request;
        if (const auto call = faults().last(Method::path))
            request.ParseFromString(call->requestBytes);
        return request;
    }
    template <class Method> [[nodiscard]] bool waitForSent(int count)
    {
        // Returns as soon as the count is reached and accepts more, so a test that needs an exact
        // number compares `sent` afterwards.
        return QTest::qWaitFor([&] { return sent<Method>() >= count; }, 5000);
    }
    QString failureShown() const
    {
        return m_page->findChild<QLabel *>(u"breakoutFailure"_s)->text();
    }

    // Puts the peer inside the sub-room at the backend, as if it had gone in.
    void placeInside(const QString &identity, int number)
    {
        // The room is shared with the running backend, so the lock is held until the placement is
        // done; an early return from an ASSERT releases it too.
        std::lock_guard lock(state().mutex);
        auto *room = state().room(kRoom);
        ASSERT_NE(room, nullptr);
        auto *subRoom = backend::findSubRoom(*room, subRoomId(number).toStdString());
        ASSERT_NE(subRoom, nullptr);
        backend::placeInSubRoom(*room, *subRoom, identity.toStdString(),
                                backend::SubRoomPlace::Inside, link.get());
    }

    QDialog *m_page = nullptr;
};

// One room is too few to start; the chosen count reaches the backend; ten rooms take no more.
TEST_F(MeetingBreakoutE2e, CountsStartAndTheLimitOfTenReachTheBackendAsChosen)
{
    openPage();
    if (HasFatalFailure())
        return;
    auto *count = m_page->findChild<QComboBox *>(u"breakoutCount"_s);
    ASSERT_NE(count, nullptr);
    // The nine entries stand for 2 to 10 rooms, so the index of a choice is the number of rooms
    // minus 2.
    ASSERT_EQ(count->count(), 9);
    EXPECT_EQ(count->itemText(0), u"2"_s);
    EXPECT_EQ(count->itemText(8), u"10"_s);

    tap(u"breakoutAddRoom"_s);
    ASSERT_TRUE(waitForRows(1));
    // Adding a single room uses the same call as creating several, with a count of one.
    EXPECT_EQ(lastSent<rpc::CreateSubRooms>().subroomscount(), 1U);
    tap(u"breakoutStart"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"Create a minimum of two rooms"_s); }, 5000))
        << noticeTitles().join(u", "_s).toStdString();
    EXPECT_EQ(failureShown(), u"Create at least two rooms to continue"_s);
    // The refusal comes from the page itself, so no start may have reached the backend.
    EXPECT_EQ(sent<rpc::StartSubRooms>(), 0);

    // A refused creation names itself; the rooms stay as they are.
    backend::Fault refused;
    refused.code = grpc::StatusCode::PERMISSION_DENIED;
    // Only the next creation is refused; those in the loop below go through.
    refused.times = 1;
    faults().set(rpc::CreateSubRooms::path, refused);
    tap(u"breakoutCreate"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return failureShown() == u"Failed to create session rooms"_s; }, 5000))
        << failureShown().toStdString();

    tap(u"breakoutDelete"_s, row(1));
    ASSERT_TRUE(waitForRows(0));
    EXPECT_EQ(lastSent<rpc::DeleteSubRoom>().subroomid(), subRoomId(1).toStdString());

    // Creations add to the rooms already there: 2 on an empty page gives 2 rows, then 8 more gives
    // 10.
    const struct {
        int chosen;
        int rowsAfter;
    } creations[] = {{2, 2}, {8, 10}};
    for (const auto &creation : creations) {
        SCOPED_TRACE(creation.chosen);
        count->setCurrentIndex(creation.chosen - 2);
        tap(u"breakoutCreate"_s);
        ASSERT_TRUE(waitForRows(creation.rowsAfter));
        const auto request = lastSent<rpc::CreateSubRooms>();
        EXPECT_EQ(request.subroomscount(), uint32_t(creation.chosen));
        EXPECT_EQ(request.roomid(), kRoom);
    }

    // The count so far is kept because the earlier creations, the refused one included, went
    // through the same call.
    const int creates = sent<rpc::CreateSubRooms>();
    tap(u"breakoutAddRoom"_s);
    // Nothing happens that could be waited for, so a fixed pause gives an unwanted call time to
    // arrive.
    QTest::qWait(300);
    EXPECT_EQ(sent<rpc::CreateSubRooms>(), creates) << "ten rooms take no eleventh";
    EXPECT_EQ(rowsShown(), 10);

    tap(u"breakoutStart"_s);
    ASSERT_TRUE(waitForSent<rpc::StartSubRooms>(1));
    EXPECT_EQ(lastSent<rpc::StartSubRooms>().roomid(), kRoom);
    grabToPng(*m_page, u"breakout_page_ten_rooms"_s);
}

// Filling a room by hand sends the one who came and the one who went; a very long title is sent
// whole and shown elided.
TEST_F(MeetingBreakoutE2e, FillingARoomAndALongTitleReachTheBackend)
{
    addPeer(u"peer-anna"_s, u"Анна"_s, false);
    addPeer(u"peer-joanna"_s, u"Joanna"_s, false);
    openPage();
    if (HasFatalFailure())
        return;
    auto *count = m_page->findChild<QComboBox *>(u"breakoutCount"_s);
    count->setCurrentIndex(0);
    tap(u"breakoutCreate"_s);
    ASSERT_TRUE(waitForRows(2));
    // The peer is placed at the backend and not through the page. The wait that follows makes sure
    // the page has heard of it before the fill list is opened.
    placeInside(u"peer-anna"_s, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *people = row(1)->findChild<QLabel *>(u"breakoutRoomPeople"_s);
            return people && people->text() == u"Анна"_s;
        },
        10000));

    tap(u"breakoutFill"_s, row(1));
    auto *list = m_page->findChild<QListWidget *>(u"breakoutFillList"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->count() >= 2; }, 5000));
    // Items are looked up by name each time, so the test does not depend on an item surviving a
    // change of the list.
    const auto item = [&](const QString &name) -> QListWidgetItem * {
        const auto found = list->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    };
    ASSERT_NE(item(u"Анна"_s), nullptr);
    ASSERT_NE(item(u"Joanna"_s), nullptr);
    // The list opens with the people already in the room ticked, which is why unticking Анна
    // counts as a removal and ticking Joanna as an addition.
    EXPECT_EQ(item(u"Анна"_s)->checkState(), Qt::Checked);
    EXPECT_EQ(item(u"Joanna"_s)->checkState(), Qt::Unchecked);
    item(u"Анна"_s)->setCheckState(Qt::Unchecked);
    item(u"Joanna"_s)->setCheckState(Qt::Checked);
    EXPECT_EQ(item(u"Joanna"_s)->checkState(), Qt::Checked) << "the list follows the choice";
    tap(u"breakoutFillSave"_s);
    ASSERT_TRUE(waitForSent<rpc::AddParticipantsToSubRoom>(1));
    ASSERT_TRUE(waitForSent<rpc::RemoveParticipantsFromSubRoom>(1));
    // The waits above end at the first call of each kind; the pause lets a repeated one show up
    // before the exact counts are checked.
    QTest::qWait(300);
    EXPECT_EQ(sent<rpc::AddParticipantsToSubRoom>(), 1);
    EXPECT_EQ(sent<rpc::RemoveParticipantsFromSubRoom>(), 1);
    const auto added = lastSent<rpc::AddParticipantsToSubRoom>();
    const auto removed = lastSent<rpc::RemoveParticipantsFromSubRoom>();
    ASSERT_EQ(added.participantids_size(), 1);
    EXPECT_EQ(added.participantids(0), "peer-joanna");
    ASSERT_EQ(removed.participantids_size(), 1);
    EXPECT_EQ(removed.participantids(0), "peer-anna");
    // Both calls have to name the same meeting and the same sub-room, so one loop checks the two
    // pairs.
    for (const auto &[roomId, subRoom] : {std::pair{added.roomid(), added.subroomid()},
                                          std::pair{removed.roomid(), removed.subroomid()}}) {
        EXPECT_EQ(roomId, kRoom);
        EXPECT_EQ(subRoom, subRoomId(1).toStdString());
    }
    EXPECT_FALSE(list->isVisible()) << "saving ends the filling";

    // Each ж takes two bytes in UTF-8, so the title is 20000 bytes long when it is sent.
    const QString longTitle = QString(10000, u'ж');
    tap(u"breakoutRename"_s, row(2));
    QLineEdit *field = nullptr;
    // The condition also stores the field it finds, so `field` is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (field = row(2)->findChild<QLineEdit *>(u"breakoutRenameField"_s)); }, 5000));
    field->setText(longTitle);
    // The rows come again when someone's metadata changes; what is typed stays.
    ASSERT_TRUE(setMetadata(u"peer-anna"_s, {{u"displayName"_s, u"Анна К."_s}}));
    // The new name among the unassigned people shows that the page has taken in the metadata. Only
    // then does it mean anything that the typed title is still there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_page->findChild<QLabel *>(u"breakoutUnassigned"_s)
                ->text()
                .contains(u"Анна К."_s);
        },
        10000));
    // Fetched again because the update may have replaced the row, which would leave the earlier
    // pointer dangling.
    field = row(2)->findChild<QLineEdit *>(u"breakoutRenameField"_s);
    ASSERT_NE(field, nullptr);
    // Compared inside EXPECT_TRUE, so a failure does not print 10000 letters twice.
    EXPECT_TRUE(field->text() == longTitle) << "what is typed stays";
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitForSent<rpc::UpdateSubRoom>(1));
    // The one creation is the one at the start of the test. A Return that got past the field could
    // press a button of the dialog and add another.
    EXPECT_EQ(sent<rpc::CreateSubRooms>(), 1) << "Return belongs to the field";
    EXPECT_TRUE(lastSent<rpc::UpdateSubRoom>().title() == longTitle.toStdString()) << "sent whole";
    QLabel *title = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The row can be missing for a moment while the rows are rebuilt, so it is checked
            // before its title is looked up.
            title = row(2) ? row(2)->findChild<QLabel *>(u"breakoutRoomTitle"_s) : nullptr;
            return title && title->isVisible() && title->text().startsWith(u"жжж"_s);
        },
        10000))
        << "the title comes back with the metadata";
    EXPECT_TRUE(title->text().endsWith(u"…"_s));
    // The limit is on the drawn width in pixels, measured with the label's own font, since the
    // number of letters that fit depends on the font.
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()),
              room::BreakoutPage::kTitleWidth);
    grabToPng(*m_page, u"breakout_page_long_title"_s);
}

// Distribution, its cancel, moves between rooms and closing each send their call.
TEST_F(MeetingBreakoutE2e, DistributionMovesAndClosingSendTheirCalls)
{
    addPeer(u"peer-anna"_s, u"Анна"_s, false);
    openPage();
    if (HasFatalFailure())
        return;
    // The count is left at its initial choice, which gives two rooms.
    tap(u"breakoutCreate"_s);
    ASSERT_TRUE(waitForRows(2));

    auto *allow = m_page->findChild<QCheckBox *>(u"breakoutAllowMoves"_s);
    ASSERT_FALSE(allow->isChecked());
    // Clicks near the left edge, where the box is drawn, because the centre of a wide check box
    // can lie outside the area that reacts.
    QTest::mouseClick(allow, Qt::LeftButton, {}, QPoint(8, allow->height() / 2));
    ASSERT_TRUE(waitForSent<rpc::UpdateActiveRoom>(1));
    const auto settings = lastSent<rpc::UpdateActiveRoom>();
    EXPECT_EQ(settings.roomid(), kRoom);
    EXPECT_TRUE(settings.has_allowroomtransition() && settings.allowroomtransition());
    // The presence of the other optional fields is checked and not their values: sending them at
    // all would overwrite settings nobody touched.
    EXPECT_FALSE(settings.has_haswaitingroom() || settings.has_userscanshareaudio())
        << "only the one setting";
    // The box is awaited because its final state comes after the request, not with the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return allow->isChecked() && allow->isEnabled(); }, 5000));

    // Resetting the distribution and closing ask first: Keep sends nothing, the confirming
    // button sends the call once.
    const struct {
        const char *button;
        const char *path;
        const char *question;
    } calls[] = {
        {"breakoutAutoFill", rpc::AutoDistributeToSubRooms::path, nullptr},
        {"breakoutCancelFill", rpc::CancelSubRoomsDistribution::path, "resetDistributionDialog"},
        {"breakoutStart", rpc::StartSubRooms::path, nullptr},
        {"breakoutClose", rpc::CloseSubRooms::path, "closeSessionRoomsDialog"},
    };
    // Looks for a visible dialog only, as one that was answered may still exist as a hidden child
    // of the page.
    const auto question = [&](const char *name) {
        for (auto *shown : m_page->findChildren<ui::ExitQuestion *>(QString::fromLatin1(name)))
            if (shown->isVisible())
                return shown;
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile here.
        return static_cast<ui::ExitQuestion *>(nullptr);
    };
    for (const auto &call : calls) {
        SCOPED_TRACE(call.button);
        tap(QString::fromLatin1(call.button));
        if (call.question) {
            ASSERT_NE(question(call.question), nullptr);
            // The first round answers Keep and the second confirms. Exactly one call at the end
            // therefore proves that Keep sent none.
            click(question(call.question)->stayButton());
            ASSERT_EQ(question(call.question), nullptr);
            tap(QString::fromLatin1(call.button));
            ASSERT_NE(question(call.question), nullptr);
            grabToPng(*m_page, u"breakout_"_s + QString::fromLatin1(call.question));
            click(question(call.question)->quitButton());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(call.path) >= 1; }, 5000));
        QTest::qWait(200); // a call sent on Keep would come in behind
        EXPECT_EQ(faults().count(call.path), 1);
    }
    EXPECT_TRUE(failureShown().isEmpty()) << failureShown().toStdString();
}

} // namespace
} // namespace kelvara::testing
