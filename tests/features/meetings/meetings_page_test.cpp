// The meetings page over its lists holder and the local backend: tabs, paging as the end comes
// into view, empty notices, the star, removal from the history and the cards by sign-in case.
#include "protocol_fixture.h"

#include "core/config/platform_flags.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/domain/meeting_card_texts.h"
#include "features/meetings/state/room_list_bloc.h"
#include "features/meetings/ui/compact_meeting_card.h"
#include "features/meetings/ui/compact_meeting_lists.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "features/meetings/ui/meeting_room_cards.h"
#include "features/meetings/ui/meetings_page.h"
#include "grpc/meeting_list_seeds.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "support/find_child.h"
#include "support/input_steps.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/layout/pull_to_refresh.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/pages/backgrounds.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc;
using meetings::MeetingListPane;
using meetings::MeetingsPage;
using models::RoomListState;

// These paths are the keys by which faults() counts calls, hands back the last request and sets a
// failure or a delay for one kind of call.
const std::string kHistoryPath = rpc::UserRoomHistoryService::GetUserRoomHistory::path;
const std::string kFavouritesPath = rpc::UserRoomHistoryService::GetUserRoomFavorite::path;
const std::string kPlannedPath = rpc::RoomService::GetPlannedRooms::path;
const std::string kDeletePath = rpc::UserRoomHistoryService::DeleteUserRoomHistory::path;
const std::string kStarPath = rpc::UserRoomHistoryService::SetUserRoomFavorite::path;

// Tab positions of the wide page, as open(), showTab() and pane() take them. The compact lists
// have positions of their own in CompactMeetingLists, and the compact tests use those.
enum Tab { planned = 0, favourites = 1, history = 2 };

// Builds the page over a real holder and repository that talk to the local backend. A test acts
// with clicks, scrolls and clock steps, then checks lists->state(), the widgets or the calls that
// faults() recorded. Opening a room and copying a link are replaced by lambdas that note what they
// were given. gtest makes a new fixture object for each test, so opened and copied start empty.
class MeetingsPageTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal assertion ends just the function it stands in, so control comes back here even
        // when the base SetUp() failed. Without this check the seeding would go on over a
        // half-made fixture.
        if (HasFatalFailure())
            return;
        std::lock_guard lock(state().mutex);
        backend::seedMeetingLists(state());
    }
    void TearDown() override
    {
        // The calls are closed first, then the objects go from user to used: the window with its
        // page, the holder the page works on, and last the repository the holder's use cases were
        // built from.
        closeCalls();
        window.reset();
        lists.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Builds the holder, window and page anew and returns once the first fetches have succeeded.
    // No tab leaves the choice to the page. A test may call it several times; opened and copied
    // keep their entries across calls. Wrap it in ASSERT_NO_FATAL_FAILURE, because its own
    // assertions return from here and not from the test.
    void open(std::optional<int> tab, QSize size = {1280, 800}, bool zq = false,
              bool compact = false)
    {
        m_zq = zq;
        // The old window and holder must go before m_repository is assigned, since the assignment
        // destroys the repository they still work with.
        window.reset();
        lists.reset();
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        auto &r = *m_repository;
        lists = std::make_shared<meetings::RoomListBloc>(
            protocol::SetRoomFavouriteUseCase(r), protocol::DeleteRoomHistoryUseCase(r),
            protocol::GetRoomHistoryUseCase(r), protocol::GetFavouriteRoomsUseCase(r),
            protocol::GetPlannedRoomsUseCase(r));
        window = std::make_unique<ui::AppBackground>();
        // The window owns the scope. It is in place before the page is made, and the English texts
        // it carries are the ones the tests compare labels and notices with.
        new LocalizationScope(window.get(), LocalizedTexts(Language::en));
        window->resize(size);
        MeetingsPage::Services services;
        services.lists = lists;
        // Reads the flag at the time of the call, so a test can change the sign-in case under an
        // open page.
        services.signedInWithZq = [this] { return m_zq; };
        // Keeps the page's listener for the test to call by hand. The QObject is ignored, so
        // nothing drops the listener with the page: call m_zqChanged only while the page that
        // registered it is alive.
        services.watchZq = [this](QObject *, std::function<void(bool)> onChange) {
            m_zqChanged = std::move(onChange);
        };
        // Notes the title alone, and a room without one as "(none)". The arguments must carry a
        // roomLink, as it is dereferenced unchecked.
        services.openPrepareRoom = [this](const models::PrepareRoomArgs &args) {
            opened.append(args.roomLink->roomTitle.value_or(u"(none)"_s));
        };
        services.copyRoomLink = [this](QWidget *, const QString &id) { copied.append(id); };
        // A fixed noon keeps texts that depend on the current time the same on any day the tests
        // run; the compact test builds its expected "visited" text from this same moment.
        services.now = [] { return QDateTime(QDate(2025, 12, 18), QTime(12, 0)); };
        services.compact = compact;
        page = new MeetingsPage(std::move(services), tab, window.get());
        (new QVBoxLayout(window.get()))->addWidget(page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The compact lists leave the planned meetings out.
        ASSERT_TRUE(waitFor([compact](const RoomListState &s) {
            // All these statuses have to succeed, as the tests read the lists right after open().
            // On a timeout the whole state is printed, which shows the list that was stuck.
            return isSucceeded(s.historyStatus) && isSucceeded(s.favouriteStatus) &&
                   (compact || isSucceeded(s.plannedStatus));
        })) << toText(lists->state()).toStdString();
    }

    // Runs the event loop until the condition holds for the holder's current state, and returns
    // false after kStateWaitMs. The state is read anew at each try, so the condition must not keep
    // pointers into an earlier one.
    bool waitFor(const std::function<bool(const RoomListState &)> &done)
    {
        return QTest::qWaitFor([&] { return done(lists->state()); }, kStateWaitMs);
    }
    // The offset asked for by the last call on one of the three list paths: 20 means the second
    // page of 20. No call gives -1, which stays distinct from 0, the first page. The path must be
    // a list path, because the bytes are parsed as a favourites request whatever it is.
    int lastSkip(const std::string &path)
    {
        protocol::wire::GetUserRoomFavoriteRequest request; // skip is field 1 in all three
        const auto call = faults().last(path);
        if (!call)
            return -1;
        request.ParseFromString(call->requestBytes);
        return request.skip();
    }
    QScrollBar *scrollBar(int tab) const
    {
        return page->pane(tab)->scrollArea()->verticalScrollBar();
    }
    // A scroll to the end goes where the rows held end only once the pane has measured them.
    void scrollToEnd(int tab)
    {
        // A timeout here ends this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->pane(tab)->rowsMeasured(); }, kStateWaitMs));
        scrollBar(tab)->setValue(scrollBar(tab)->maximum());
    }
    // The card of that room in the shown tab (the favourites and the history share rooms).
    meetings::MeetingRoomCard *card(const QString &roomId) const
    {
        return page->pane(page->currentTab())
            ->findChild<meetings::MeetingRoomCard *>(u"roomCard:"_s + roomId);
    }
    // The card of that room in the shown pane, once its rows are drawn.
    meetings::MeetingRoomCard *waitForCard(const QString &roomId)
    {
        (void)QTest::qWaitFor([&] { return card(roomId) && card(roomId)->isVisible(); },
                              kStateWaitMs); // the caller checks what came
        return card(roomId);
    }
    // Opens the card's popup menu, clicks the named entry and lets the menu close again. The entry
    // is looked up in the menu that the tap created, so it cannot be found before the wait below
    // has passed.
    void chooseFromMenu(meetings::MeetingRoomCard *row, const QString &entry)
    {
        auto *menu = childNamed<ui::PopupMenuPanel>(row, u"cardMenu"_s);
        menu->tapAnchor();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->menu() != nullptr; }));
        // The menu's times are stepped on the manual clock; the opening time is passed before the
        // click so that the entry is met in its final place.
        m_clock.advance(std::chrono::milliseconds(ui::PopupMenuPanel::kOpenMs));
        auto *choice = childNamed<QWidget>(menu->menu(), entry);
        QTest::mouseClick(choice, Qt::LeftButton, {}, choice->rect().center());
        // Delay and closing time are passed together, so the caller goes on with the menu's
        // closing time spent.
        m_clock.advance(std::chrono::milliseconds(ui::PopupMenuPanel::kCloseDelayMs +
                                                  ui::PopupMenuPanel::kCloseMs));
    }

    ManualClock m_clock; // before the holder, whose throttle windows it times
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::GrpcMeetingRepository> m_repository;
    std::shared_ptr<meetings::RoomListBloc> lists;
    std::unique_ptr<ui::AppBackground> window;
    // Owned by the window: valid from open() until the window is reset or open() runs again.
    MeetingsPage *page = nullptr;
    bool m_zq = false;
    std::function<void(bool)> m_zqChanged;
    QStringList opened;
    QStringList copied;
};

TEST_F(MeetingsPageTest, OpensOnTheHistoryUnlessATabIsGiven)
{
    // No tab must lead to the history, which is position 2. The given 0 must lead to the planned
    // meetings, and so also shows that 0 is not taken for "none given".
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, history}, {0, planned}};
    for (const auto &[given, shown] : cases) {
        ASSERT_NO_FATAL_FAILURE(open(given));
        EXPECT_EQ(page->currentTab(), shown);
        EXPECT_TRUE(page->pane(shown)->isVisible());
        // Looking the label up by position ties the Tab values to the order of the tab bar.
        EXPECT_EQ(childNamed<ui::LineTabBar>(page, u"meetingsTabs"_s)->labels().at(shown),
                  shown == history ? u"History"_s : u"Scheduled meetings"_s);
        if (shown == history)
            grabToPng(*window, u"meetings_page_history"_s);
    }
    // The planned card connects with the planned title.
    ASSERT_NO_FATAL_FAILURE(open(planned));
    auto *plannedCard =
        page->findChild<meetings::PlannedMeetingCard *>(u"plannedCard:room-planned-1"_s);
    ASSERT_NE(plannedCard, nullptr);
    grabToPng(*window, u"meetings_page_planned"_s);
    QTest::mouseClick(childNamed<QWidget>(plannedCard, u"cardConnect"_s), Qt::LeftButton);
    // One entry for the three pages opened in this test: showing a page opens no room, the click
    // does.
    EXPECT_EQ(opened, QStringList{u"Planned 1"_s});
}

TEST_F(MeetingsPageTest, TheEndInViewAsksForEachPageOnceThenNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    // The history in this test holds 47 meetings, so it comes as pages of 20, 20 and 7, asked for
    // with skips of 0, 20 and 40.
    ASSERT_EQ(lists->state().history.size(), 20);
    // The pane asks for nothing before its rows are measured, so a count taken earlier would be 1
    // whether or not the pane asks too soon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pane(history)->rowsMeasured(); }));
    ManualClock::settle();
    EXPECT_EQ(faults().count(kHistoryPath), 1) << "a window of 800 px holds fewer than 20 rows";

    // The second page is slow: one spinner after the last row while it comes.
    faults().set(kHistoryPath, backend::Fault::delayed(std::chrono::milliseconds(300)));
    // The 300 ms delay of the answer leaves time to see the loading state and its spinner before
    // the rows arrive.
    ASSERT_NO_FATAL_FAILURE(scrollToEnd(history));
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return isLoading(s.loadMoreHistoryStatus); }));
    ManualClock::settle();
    // Hidden spinners may exist in the pane as well, so the visible ones are counted and not the
    // widgets found.
    const auto spinners = page->pane(history)->findChildren<ui::LoadingSpinner *>();
    EXPECT_EQ(std::count_if(spinners.begin(), spinners.end(),
                            [](const QWidget *s) { return s->isVisible(); }),
              1);
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.history.size() == 40; }));
    EXPECT_EQ(lastSkip(kHistoryPath), 20);
    faults().clear();

    // A failed page is asked again only by the person's scrolling.
    faults().set(kHistoryPath, backend::Fault::unavailable());
    // Lets the holder's throttle window for pages run out, so that the next scroll to the end
    // leads to a real call, which then fails.
    m_clock.advance(meetings::RoomListBloc::pageWindow);
    ManualClock::settle();
    ASSERT_NO_FATAL_FAILURE(scrollToEnd(history));
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return isFailed(s.loadMoreHistoryStatus); }));
    const int afterFailure = faults().count(kHistoryPath);
    // Three windows pass without a scroll. Had the pane or the holder tried again by itself, the
    // throttle would have let the call through and the count would have grown.
    m_clock.advance(meetings::RoomListBloc::pageWindow * 3);
    ManualClock::settle();
    EXPECT_EQ(faults().count(kHistoryPath), afterFailure);
    faults().clear();
    // A scroll bar set to the value it already has emits no signal. Stepping one pixel back first
    // makes the scroll to the end a real change, as a person's scrolling is.
    scrollBar(history)->setValue(scrollBar(history)->maximum() - 1);
    ASSERT_NO_FATAL_FAILURE(scrollToEnd(history));
    // The last page is short: 40 rows held plus 7 make 47.
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.history.size() == 47; }));
    EXPECT_EQ(lastSkip(kHistoryPath), 40);
    // With the list complete, the throttle window passes and the end is reached once more; an
    // unchanged count shows that completeness holds the call back, not the throttle.
    const int calls = faults().count(kHistoryPath);
    m_clock.advance(meetings::RoomListBloc::pageWindow);
    ManualClock::settle();
    ASSERT_NO_FATAL_FAILURE(scrollToEnd(history));
    ManualClock::settle();
    EXPECT_EQ(faults().count(kHistoryPath), calls) << "all 47 are held";
}

// Rows that do not fill the pane bring the next page without a scroll, each once the
// holder's window allows; a failed page is not asked again by itself.
TEST_F(MeetingsPageTest, RowsThatDoNotFillThePaneBringTheNextPageUnscrolled)
{
    // At 8000 px high the first 20 rows leave room below them, so the second page has to come
    // without any scroll.
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, {1280, 8000}));
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.history.size() == 40; }));
    EXPECT_EQ(lastSkip(kHistoryPath), 20);

    // The failure is set before the clock moves, because the third page is asked for as soon as
    // the throttle window has passed and must already meet it.
    faults().set(kHistoryPath, backend::Fault::unavailable());
    m_clock.advance(meetings::RoomListBloc::pageWindow);
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return isFailed(s.loadMoreHistoryStatus); }));
    // A skip of 40 shows that the failed call was the one for the third page.
    EXPECT_EQ(lastSkip(kHistoryPath), 40);
    const int afterFailure = faults().count(kHistoryPath);
    m_clock.advance(meetings::RoomListBloc::pageWindow * 3);
    ManualClock::settle();
    EXPECT_EQ(faults().count(kHistoryPath), afterFailure);
}

TEST_F(MeetingsPageTest, EmptyListsShowTheirNotices)
{
    {
        // The block ends before open(), so the mutex is free again when the page's calls are
        // answered from this state.
        std::lock_guard lock(state().mutex);
        // Two changes empty three lists: the favourites have no step of their own and are expected
        // to be empty once the history is. The rooms stay and merely lose their planned date.
        state().history.clear();
        for (auto &[id, room] : state().rooms)
            room.settings.clear_planneddate();
    }
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    const std::pair<int, QString> notices[] = {{planned, u"No planned meetings"_s},
                                               {favourites, u"No favorite meetings"_s},
                                               {history, u"No meetings yet"_s}};
    for (const auto &[tab, title] : notices) {
        // A widget inside a pane that is not shown counts as invisible, so the tab is shown before
        // its notice is checked.
        page->showTab(tab);
        auto *notice = childNamed<QWidget>(page->pane(tab), u"emptyNotice"_s);
        EXPECT_TRUE(notice->isVisible()) << title.toStdString();
        EXPECT_EQ(childNamed<ui::KitLabel>(notice, u"emptyNoticeTitle"_s)->text(), title);
    }
    grabToPng(*window, u"meetings_page_empty"_s);
}

TEST_F(MeetingsPageTest, TheStarMakesAFavouriteAndATemporaryStarIsInert)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    auto *temporary = waitForCard(QString::fromLatin1(backend::seed::temporaryRoom));
    ASSERT_NE(temporary, nullptr);
    auto *inert = childNamed<ui::SvgIconButton>(temporary, u"cardStar"_s);
    EXPECT_FALSE(inert->tappable());
    // The click is made although the star says it is not tappable: the count below shows that no
    // call leaves either.
    QTest::mouseClick(inert, Qt::LeftButton);
    ManualClock::settle();
    EXPECT_EQ(faults().count(kStarPath), 0);

    const models::RoomItemEntity *plain = nullptr;
    // An unset isPermanent counts as not permanent and an unset isFavorite as not a favourite.
    // There is no break, so the last room that fits is taken.
    for (const auto &room : lists->state().history)
        if (room.isPermanent.value_or(false) && !room.isFavorite.value_or(false))
            plain = &room;
    ASSERT_NE(plain, nullptr);
    // The id is copied before the star is clicked: plain points into the holder's list, which the
    // new state may replace.
    const QString id = plain->roomId;
    const int total = lists->state().totalFavouriteRooms;
    auto *row = waitForCard(id);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(childNamed<ui::SvgIconButton>(row, u"cardStar"_s), Qt::LeftButton);
    // The new favourite has to stand first and the total has to grow by one, so a list that
    // changed without its total, or the reverse, does not pass.
    ASSERT_TRUE(waitFor([&](const RoomListState &s) {
        return !s.favourite.isEmpty() && s.favourite.first().roomId == id &&
               s.totalFavouriteRooms == total + 1;
    }));
    // The card is looked up again, as the rows may have been rebuilt for the new state.
    EXPECT_EQ(childNamed<ui::SvgIconButton>(card(id), u"cardStar"_s)->asset(),
              u"assets/glyphs/star_f.svg"_s);
}

TEST_F(MeetingsPageTest, RemovalFromTheHistoryAsksFirstAndRefreshesOnceTheQuestionCloses)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    const QString id = lists->state().history.first().roomId;
    auto *row = waitForCard(id);
    ASSERT_NE(row, nullptr);
    // The entry does not exist until the menu opens, so the one clicked below belongs to this
    // card's menu.
    EXPECT_EQ(page->findChild<QWidget *>(u"cardRemove"_s), nullptr);

    const int refreshes = faults().count(kHistoryPath);
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(row, u"cardRemove"_s));
    // Searched from the window and not from the page, since the question may lie over the page
    // without being its child.
    QWidget *question = window->findChild<QWidget *>(u"deleteMeetingQuestion"_s);
    ASSERT_NE(question, nullptr);
    grabToPng(*window, u"meetings_page_delete_question"_s);
    // Declining sends no delete, yet the closing question still leads to one new fetch of the
    // history.
    QTest::mouseClick(childNamed<QWidget>(question, u"stay"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kHistoryPath) == refreshes + 1; },
                                kStateWaitMs))
        << "the page in full view again refreshes its lists";
    EXPECT_EQ(faults().count(kDeletePath), 0);

    m_clock.advance(meetings::RoomListBloc::pageWindow);
    // The refresh may have rebuilt the rows, so the card is fetched anew and row is not used
    // again.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(card(id), u"cardRemove"_s));
    question = window->findChild<QWidget *>(u"deleteMeetingQuestion"_s);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(childNamed<QWidget>(question, u"quit"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kDeletePath) == 1; }, kStateWaitMs));
    // The sent bytes are read back: exactly one room id, and deleteAll off, so a single removal
    // cannot empty the whole history.
    protocol::wire::DeleteUserRoomHistoryRequest request;
    request.ParseFromString(faults().last(kDeletePath)->requestBytes);
    ASSERT_EQ(request.roomids_size(), 1);
    EXPECT_EQ(QString::fromStdString(request.roomids(0)), id);
    EXPECT_FALSE(request.deleteall());
}

TEST_F(MeetingsPageTest, CardsFollowTheSignInCase)
{
    ASSERT_NO_FATAL_FAILURE(open(favourites));
    const QString id = lists->state().favourite.first().roomId;
    auto *guestCard = waitForCard(id);
    ASSERT_NE(guestCard, nullptr);
    EXPECT_NE(guestCard->findChild<QWidget *>(u"cardMenu"_s), nullptr);
    EXPECT_EQ(guestCard->findChild<QWidget *>(u"cardMore"_s), nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(guestCard, u"cardCopyLink"_s));
    EXPECT_EQ(copied, QStringList{id});

    // Signing in with the marketplace account asks for the three lists again.
    m_clock.advance(meetings::RoomListBloc::fetchWindow);
    // The planned list serves as the probe for the refetch: nothing else in this test asks for it
    // after open(), so one more call comes from the sign-in change.
    const int plannedCalls = faults().count(kPlannedPath);
    // The flag changes before the listener runs, so a page that asks signedInWithZq from within it
    // gets the new answer.
    m_zq = true;
    m_zqChanged(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kPlannedPath) == plannedCalls + 1; },
                                kStateWaitMs));
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return isSucceeded(s.favouriteStatus); }));
    auto *zqCard = waitForCard(id);
    ASSERT_NE(zqCard, nullptr);
    EXPECT_EQ(zqCard->findChild<QWidget *>(u"cardMenu"_s), nullptr);
    grabToPng(*window, u"meetings_page_marketplace"_s);

    // "More" chooses the meeting for its details; a tap on the card connects.
    QTest::mouseClick(childNamed<QWidget>(zqCard, u"cardMore"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&](const RoomListState &s) {
        return s.selectedRoomItem && s.selectedRoomItem->roomId == id;
    }));
    // Takes the choice back, so the tap below meets the list with no meeting selected.
    lists->add(models::room_list_event::SelectRoomItem{std::nullopt});
    // The tap lands 4 px inside the corner. The default is the centre of the widget, where a
    // button of the card could take it.
    QTest::mouseClick(card(id), Qt::LeftButton, {}, QPoint(4, 4));
    // Size 1 also shows that neither copying the link nor "More" opened a room.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), meetings::displayTitleOf(lists->state().favourite.first()));
}

TEST_F(MeetingsPageTest, TheCompactListsHoldHistoryAndFavouritesOfCompactCards)
{
    const QSize phone{390, 800};
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, phone, false, true));
    ASSERT_NE(page->compactLists(), nullptr);
    EXPECT_EQ(faults().count(kPlannedPath), 0);
    EXPECT_EQ(page->currentTab(), meetings::CompactMeetingLists::history);
    // A copy, because the list it comes from grows when the next page arrives further down.
    const models::RoomItemEntity first = lists->state().history.first();
    // This local hides the Tab value of the same name for the rest of the test.
    auto *history = page->pane(meetings::CompactMeetingLists::history);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *shown =
            history->findChild<meetings::CompactMeetingCard *>(u"compactCard:"_s + first.roomId);
        return shown && shown->isVisible();
    }));
    auto *row =
        history->findChild<meetings::CompactMeetingCard *>(u"compactCard:"_s + first.roomId);
    EXPECT_EQ(childNamed<ui::KitLabel>(row, u"cardTitle"_s)->text(),
              meetings::displayTitleOf(first));
    EXPECT_EQ(childNamed<ui::KitLabel>(row, u"cardVisited"_s)->text(),
              meetings::compactVisitedText(first.lastVisited,
                                           QDateTime(QDate(2025, 12, 18), QTime(12, 0)),
                                           meetings::MeetingListsTexts::english));
    grabToPng(*window, u"meetings_page_compact"_s);

    // The rows end in a blank, and their end brings the next page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->rowsMeasured(); }));
    QWidget *content = history->scrollArea()->widget();
    EXPECT_GE(content->height() - history->rows()->geometry().bottom(),
              meetings::CompactMeetingLists::kTrailingSpace);
    QScrollBar *bar = history->scrollArea()->verticalScrollBar();
    // The bar is set directly, as scrollToEnd() has nothing to add here: the rows were waited for
    // above.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([](const RoomListState &s) { return s.history.size() == 40; }));
    EXPECT_EQ(lastSkip(kHistoryPath), 20);

    QTest::mouseClick(childNamed<QWidget>(page, u"compactTab:favourites"_s), Qt::LeftButton);
    EXPECT_EQ(page->currentTab(), meetings::CompactMeetingLists::favourites);
    EXPECT_TRUE(page->pane(meetings::CompactMeetingLists::favourites)->isVisible());
}

// A pull from the top of a compact list refreshes it at once, with the spinner under the finger
// while it lasts; a short pull, or one while the list is scrolled down, does nothing. The card
// the pull began on does not open.
TEST_F(MeetingsPageTest, PullingACompactListDownFromItsTopRefreshesIt)
{
    // One pull: the list it is made on, its length in pixels, the pointer that makes it, whether
    // the list is scrolled down first, and whether one fetch is expected.
    struct Case {
        const char *name;
        int tab;
        int pull;
        Pointer pointer;
        bool scrolledDown;
        bool refreshes;
    };
    using meetings::CompactMeetingLists;
    const Case cases[] = {
        {"past the threshold", CompactMeetingLists::history, 120, Pointer::mouse, false, true},
        {"by a finger", CompactMeetingLists::history, 120, Pointer::touch, false, true},
        {"the favourites", CompactMeetingLists::favourites, 120, Pointer::mouse, false, true},
        {"short of the threshold", CompactMeetingLists::history, ui::PullToRefresh::kThreshold - 20,
         Pointer::mouse, false, false},
        {"scrolled down", CompactMeetingLists::history, 120, Pointer::mouse, true, false},
    };
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, {390, 800}, false, true));
    // The cases share one page, so each sets its own tab, scroll position and starting count.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page->showTab(c.tab);
        MeetingListPane *pane = page->pane(c.tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane->rowsMeasured(); }, kStateWaitMs));
        QScrollBar *bar = pane->scrollArea()->verticalScrollBar();
        // Half way is clear of the top, where a pull counts, and of the end, which would ask for
        // the next page on the same path and spoil the count.
        bar->setValue(c.scrolledDown ? bar->maximum() / 2 : 0);
        // Passes the throttle window, so that a fetch of the case before cannot hold back this
        // one.
        m_clock.advance(meetings::RoomListBloc::pageWindow);
        ManualClock::settle();
        const std::string path =
            c.tab == CompactMeetingLists::history ? kHistoryPath : kFavouritesPath;
        const int before = faults().count(path);
        const QPoint from(pane->width() / 2, 60);
        dragBy(pane, from, {0, c.pull}, c.pointer);
        if (c.refreshes) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return faults().count(path) == before + 1; }, kStateWaitMs));
        }
        // For the pulls that do nothing there is no event to wait for, so pending work is run out
        // before counting. For the others the same count shows that no second fetch follows.
        ManualClock::settle();
        EXPECT_EQ(faults().count(path), before + (c.refreshes ? 1 : 0));
        EXPECT_FALSE(pane->pullToRefresh()->indicator()->isVisible()) << "the pull ends at once";
        EXPECT_TRUE(opened.isEmpty());
    }

    // While the pull lasts the kit's spinner follows it.
    MeetingListPane *history = page->pane(CompactMeetingLists::history);
    page->showTab(CompactMeetingLists::history);
    // The last case left this list scrolled down, and a pull would do nothing from there.
    history->scrollArea()->verticalScrollBar()->setValue(0);
    const QPoint from(history->width() / 2, 60);
    // Pressed and moved step by step instead of with dragBy(), because the spinner has to be
    // looked at while the button is still down.
    QTest::mousePress(history, Qt::LeftButton, {}, from);
    for (int y = 10; y <= 100; y += 10)
        QTest::mouseMove(history, from + QPoint(0, y));
    QWidget *indicator = history->pullToRefresh()->indicator();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_NE(indicator->findChild<ui::LoadingSpinner *>(), nullptr);
    grabToPng(*window, u"meetings_page_compact_pull"_s);
    QTest::mouseRelease(history, Qt::LeftButton, {}, from + QPoint(0, 100));
}

// The full-width button under the compact lists takes the shown list back to its top.
TEST_F(MeetingsPageTest, TheCompactMoveUpButtonScrollsTheListToItsTop)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, {390, 800}, false, true));
    auto *moveUp = childNamed<QWidget>(page, u"compactMoveUp"_s);
    MeetingListPane *history = page->pane(meetings::CompactMeetingLists::history);
    EXPECT_EQ(moveUp->height(), 56);
    EXPECT_EQ(moveUp->width(), history->width());
    ASSERT_TRUE(QTest::qWaitFor([&] { return history->rowsMeasured(); }, kStateWaitMs));
    QScrollBar *bar = history->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    // If the rows fitted the pane, the maximum would be 0 and the checks below would have no
    // movement to observe.
    ASSERT_GT(bar->value(), 0);
    const int from = bar->value();

    QTest::mouseClick(moveUp, Qt::LeftButton, {}, moveUp->rect().center());
    // Half the time has to leave the list between its start and the top, which tells a scroll from
    // a jump.
    m_clock.advance(std::chrono::milliseconds(meetings::CompactMeetingLists::kMoveUpMs / 2));
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), from) << "it moves over 200 ms";
    // With the half already spent, this makes one and a half times the duration: 100 + 200 = 300
    // ms for a move of 200 ms, so it must have ended.
    m_clock.advance(std::chrono::milliseconds(meetings::CompactMeetingLists::kMoveUpMs));
    EXPECT_EQ(bar->value(), 0);
}

// A compact card's sheet (a dialog, or a bottom sheet on a handset): its copy, and its delete,
// which takes the sheet away before the question.
class CompactSheetTest : public MeetingsPageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CompactSheetTest, CopiesOrClosesBeforeItsDeleteIsAsked)
{
    const bool handset = GetParam();
    // Set before open(), so that the page is built under these flags. They stay in force until the
    // nullopt at the end of the test takes them away.
    core::overridePlatformFlags(
        core::PlatformFlags{.isCompactPlatform = true, .handsetPlatformFlag = handset});
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, {390, 800}, false, true));
    const QString id = lists->state().history.first().roomId;
    auto *history = page->pane(meetings::CompactMeetingLists::history);
    meetings::CompactMeetingCard *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        row = history->findChild<meetings::CompactMeetingCard *>(u"compactCard:"_s + id);
        return row && row->isVisible();
    }));
    // Looks the sheet up at each call, so null means that it is gone from the window and not just
    // hidden.
    const auto sheet = [&] { return window->findChild<QWidget *>(u"meetingActionsSheet"_s); };
    row->openActions();
    ASSERT_NE(sheet(), nullptr);
    QTest::mouseClick(childNamed<QWidget>(sheet(), u"sheetCopyLink"_s), Qt::LeftButton);
    EXPECT_EQ(copied, QStringList{id});
    // The copied sheet must be gone before the actions are opened again, or sheet() could find the
    // old one and the delete would be clicked there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }));

    row->openActions();
    if (!handset)
        grabToPng(*window, u"meetings_page_compact_sheet"_s);
    QTest::mouseClick(childNamed<QWidget>(sheet(), u"sheetDelete"_s), Qt::LeftButton);
    QWidget *question = window->findChild<QWidget *>(u"deleteMeetingQuestion"_s);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }))
        << "the sheet goes before the question";
    QTest::mouseClick(childNamed<QWidget>(question, u"quit"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kDeletePath) == 1; }, kStateWaitMs));
    core::overridePlatformFlags(std::nullopt);
}

// Bool() yields false and true, so the test runs once with the dialog and once with the handset's
// bottom sheet.
INSTANTIATE_TEST_SUITE_P(DialogOrBottomSheet, CompactSheetTest, ::testing::Bool());

} // namespace
} // namespace kelvara::testing
