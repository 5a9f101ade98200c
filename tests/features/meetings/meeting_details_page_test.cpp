// A past meeting's details on the meetings page over the local backend: the swap from the list,
// the chosen session's participants, recordings and code, the day filter and the search.
#include "protocol_fixture.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/state/meeting_details_bloc.h"
#include "features/meetings/state/room_list_bloc.h"
#include "features/meetings/ui/fading_icon_button.h"
#include "features/meetings/ui/meeting_details_page.h"
#include "features/meetings/ui/meetings_page.h"
#include "features/meetings/ui/section_card.h"
#include "features/meetings/ui/session_strip.h"
#include "grpc/backend_state.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "records/room_records.h"
#include "support/find_child.h"
#include "support/input_steps.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/theme/kit_motion.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc;
using meetings::MeetingsPage;
using models::MeetingDetailsState;
using models::RoomListState;

// Both paths serve as keys into the backend's record of calls: faults().count tells how often a
// method was asked and faults().last returns its latest request.
const std::string kSessionsPath = rpc::UserRoomHistoryService::GetRoomSessions::path;
const std::string kParticipantsPath = rpc::UserRoomHistoryService::GetRoomSessionParticipants::path;
const QString kRoom = QString::fromLatin1(backend::seed::freeRoom);

// Runs the real meetings page against the local backend. The room list, sessions and participants
// go through m_repository, and recordings go through m_recordsRepository to the handler that
// configure installs. What the page would hand to the rest of the app lands in string lists, and
// what it asked of the server is read back through faults(). Time moves by m_clock, so a test has
// to advance it past animations and quiet periods.
class MeetingDetailsPageTest : public ProtocolFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        ProtocolFixture::configure(backend);
        m_records.install(backend.http());
    }
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the lines below would go on to use calls() and the certificate of a fixture that never
        // came up.
        if (HasFatalFailure())
            return;
        // Noon local time on 29 December 2025, the same day the day filter test picks. The page
        // reads it through services.now.
        m_clock.setWallTime(QDateTime(QDate(2025, 12, 29), QTime(12, 0)).toUTC());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // setCaCertificates replaces the default list, so this client accepts servers vouched for
        // by the fixture's certificate and no others.
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        m_http = std::make_shared<protocol::AuthorizedHttpClient>(
            tls, [] { return protocol::guestSessionHeaders(u"token"_s); },
            []() -> QCoro::Task<bool> { co_return false; });
        // The base address is handed over as a function, so it is looked up through addresses()
        // when asked for, not fixed at this point.
        m_recordsRepository = std::make_unique<protocol::RoomRecordsRepository>(
            m_http, [this] { return addresses().httpBase(); }, m_log);
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        // One recording, tied to the seeded session of the free room. Its UTC start and end and
        // its address are what the first test expects to see as times and to receive on download.
        m_records.setRecords(backend::seed::freeRoom, backend::seed::sessionSid,
                             {{"Daily", "2026-05-01T10:05:00Z", "2026-05-01T10:47:00Z",
                               "https://records.example/1.mp4"}});
    }
    void TearDown() override
    {
        // Teardown runs from the outside in: calls are closed, then the window goes with the page
        // inside it, then the list bloc and the repositories. The base TearDown comes last because
        // m_repository was built on its calls().
        closeCalls();
        window.reset();
        lists.reset();
        m_recordsRepository.reset();
        m_http.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // The meetings page with the free room's details in the list's place.
    void openDetails(QSize size = {1280, 900})
    {
        // The ASSERTs below leave only this function, so callers wrap openDetails in
        // ASSERT_NO_FATAL_FAILURE to stop as well. Server data a test wants on the page at
        // opening, such as more participants or another recordings reply, has to be set before the
        // call.
        auto &r = *m_repository;
        lists = std::make_shared<meetings::RoomListBloc>(
            protocol::SetRoomFavouriteUseCase(r), protocol::DeleteRoomHistoryUseCase(r),
            protocol::GetRoomHistoryUseCase(r), protocol::GetFavouriteRoomsUseCase(r),
            protocol::GetPlannedRoomsUseCase(r));
        window = std::make_unique<ui::AppBackground>();
        // Fixing English keeps label checks such as "All 7" and "Collapse" independent of the
        // machine's language.
        new LocalizationScope(window.get(), LocalizedTexts(Language::en));
        window->resize(size);
        MeetingsPage::Services services;
        services.lists = lists;
        services.signedInWithZq = [] { return true; };
        services.openPrepareRoom = [this](const models::PrepareRoomArgs &args) {
            opened.append(args.roomLink->roomId);
        };
        services.copyRoomLink = [this](QWidget *, const QString &id) { linkCopied.append(id); };
        services.copyMeetingCode = [this](QWidget *, const QString &id) { codeCopied.append(id); };
        services.openRecording = [this](const QString &address) { launched.append(address); };
        // The page asks for the bloc through this factory. The test keeps a second shared pointer
        // to it, which lets waitFor read its state and lets the filter test send it events
        // directly.
        services.makeDetailsBloc = [this] {
            details = std::make_shared<meetings::MeetingDetailsBloc>(
                *m_repository, protocol::GetRoomSessionParticipantsUseCase(*m_repository),
                *m_recordsRepository);
            return details;
        };
        services.now = [] { return wallClockNow(); };
        page = new MeetingsPage(std::move(services), std::nullopt, window.get());
        (new QVBoxLayout(window.get()))->addWidget(page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The room is taken from the loaded history, so the search below has to wait until the
        // history request has succeeded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return isSucceeded(lists->state().historyStatus); },
                                    kStateWaitMs));
        // If no row matches, room stays as constructed and the ASSERT_EQ after the loop stops the
        // test before an empty room gets selected.
        models::RoomItemEntity room;
        for (const auto &row : lists->state().history)
            if (row.roomId == kRoom)
                room = row;
        ASSERT_EQ(room.roomId, kRoom);
        // The selection goes to the list bloc as an event instead of a click on a row, so opening
        // the details doesn't depend on the list's layout.
        lists->add(models::room_list_event::SelectRoomItem{room});
        ASSERT_TRUE(QTest::qWaitFor([&] { return detailsPage() != nullptr; }, kStateWaitMs));
        // Moves the manual clock over the whole swap from list to details, so tests start with the
        // transition behind them.
        m_clock.advance(std::chrono::milliseconds(MeetingsPage::kSwapMs));
        // Participants have to succeed, but recordings only have to be finished: neither initial
        // nor loading. A failed recordings request passes too, which the test of the recordings
        // replies relies on.
        ASSERT_TRUE(waitFor([](const MeetingDetailsState &s) {
            return isSucceeded(s.participantsStatus) && !isLoading(s.roomRecordsStatus) &&
                   !isInitial(s.roomRecordsStatus);
        }));
        ManualClock::settle();
    }

    meetings::MeetingDetailsPage *detailsPage() const
    {
        // The object name carries the room id, so this finds the details of the free room and no
        // other. It gives null while they aren't there, and tests use that to wait for both
        // opening and closing.
        return page->findChild<meetings::MeetingDetailsPage *>(u"meetingDetails:"_s + kRoom);
    }
    bool waitFor(const std::function<bool(const MeetingDetailsState &)> &done)
    {
        // details is null until the page has called makeDetailsBloc, so the pointer is tested
        // first and the wait simply goes on until then.
        return QTest::qWaitFor([&] { return details && done(details->state()); }, kStateWaitMs);
    }
    // Decodes the bytes that reached the backend, so checks see what was really sent rather than
    // what the bloc meant to send. Use it only once a call on that path is known to have arrived.
    template <class Request> Request lastRequest(const std::string &path)
    {
        Request sent;
        sent.ParseFromString(faults().last(path)->requestBytes);
        return sent;
    }
    void click(const QString &name)
    {
        // The control is looked up anew on each call, so a click reaches the widget that carries
        // the name now, even if the page has rebuilt it since the last one.
        auto *control = childNamed<QWidget>(detailsPage(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    void addParticipants(int count)
    {
        // The room's state is shared with the running backend, so the lock is held for the whole
        // loop. The new guests join the seeded participants: with two seeded, a count of 5 makes
        // seven.
        std::lock_guard lock(state().mutex);
        auto &more = state().rooms[backend::seed::freeRoom].sessionParticipants;
        for (int i = 0; i < count; ++i) {
            more.emplace_back().set_userid("guest-" + std::to_string(i));
            more.back().set_displayname("Guest " + std::to_string(i));
        }
    }

    ManualClock m_clock;
    backend::RoomRecords m_records;
    protocol::InMemoryEventLogSink m_log;
    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
    std::unique_ptr<protocol::RoomRecordsRepository> m_recordsRepository;
    std::unique_ptr<protocol::GrpcMeetingRepository> m_repository;
    std::shared_ptr<meetings::RoomListBloc> lists;
    std::shared_ptr<meetings::MeetingDetailsBloc> details;
    std::unique_ptr<ui::AppBackground> window;
    // Owned by window, so the pointer is good only as long as that window. Each openDetails sets
    // it again.
    MeetingsPage *page = nullptr;
    // Room ids and addresses in the order the page's callbacks received them. Comparing a whole
    // list also shows that a callback ran exactly once.
    QStringList opened, linkCopied, codeCopied, launched;
};

TEST_F(MeetingDetailsPageTest, TheDetailsTakeTheListsPlaceWithTheChosenSession)
{
    ASSERT_NO_FATAL_FAILURE(openDetails());
    // The list is hidden, not destroyed: childNamed still finds it here, and the same widget is
    // expected to be visible again after going back.
    EXPECT_FALSE(childNamed<QWidget>(page, u"MeetingsListDesktop"_s)->isVisible());
    auto *strip = detailsPage()->sessionStrip();
    EXPECT_NE(strip->findChild<QWidget *>(u"sessionCard:"_s +
                                          QString::fromLatin1(backend::seed::sessionSid)),
              nullptr);
    auto *rows = childNamed<QWidget>(detailsPage(), u"participantRows"_s);
    // Rows are named "participant:" plus an id, so the anchored pattern counts rows and skips
    // their inner widgets. The two are the seeded participants; as they fit within the six asked
    // for, the button to show all stays hidden.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return rows->findChildren<QWidget *>(QRegularExpression(u"^participant:"_s)).size() == 2;
    }));
    EXPECT_FALSE(childNamed<QWidget>(detailsPage(), u"participantsShowAll"_s)->isVisible());
    // The chosen session brought six of its participants and its recordings.
    EXPECT_EQ(
        lastRequest<protocol::wire::GetRoomSessionParticipantsRequest>(kParticipantsPath).limit(),
        6);
    ASSERT_FALSE(m_records.asked().empty());
    EXPECT_EQ(m_records.asked().back().roomId, backend::seed::freeRoom);
    EXPECT_EQ(m_records.asked().back().roomSid, backend::seed::sessionSid);
    // The recording is stored in UTC but shown in local time, so the expected text is converted
    // the same way. On a machine at UTC+3 the label reads 13:05–13:47, at UTC 10:05–10:47.
    EXPECT_EQ(
        childNamed<ui::KitLabel>(detailsPage(), u"recordingTimes"_s)->text(),
        QDateTime(QDate(2026, 5, 1), QTime(10, 5), Qt::UTC).toLocalTime().toString(u"HH:mm"_s) +
            u"\u2013"_s +
            QDateTime(QDate(2026, 5, 1), QTime(10, 47), Qt::UTC)
                .toLocalTime()
                .toString(u"HH:mm"_s));
    EXPECT_EQ(childNamed<ui::KitLabel>(detailsPage(), u"meetingCode"_s)->text(),
              u"Meeting code: "_s + kRoom);
    grabToPng(*window, u"meeting_details_page"_s);

    click(u"recordingDownload"_s);
    click(u"meetingCodeField"_s);
    click(u"copyMeetingLink"_s);
    click(u"detailsConnect"_s);
    EXPECT_EQ(launched, QStringList{u"https://records.example/1.mp4"_s});
    EXPECT_EQ(codeCopied, QStringList{kRoom});
    EXPECT_EQ(linkCopied, QStringList{kRoom});
    EXPECT_EQ(opened, QStringList{kRoom});

    click(u"detailsBack"_s);
    // Going back has to remove the details page altogether, not just hide it, since findChild
    // would still return a hidden one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailsPage() == nullptr; }));
    EXPECT_TRUE(childNamed<QWidget>(page, u"MeetingsListDesktop"_s)->isVisible());
}

TEST_F(MeetingDetailsPageTest, AllParticipantsAreAskedForOnceThenOnlyFolded)
{
    // Five guests and the two seeded participants make seven, one more than the six asked for on
    // opening. That is what brings up the button and its "All 7".
    addParticipants(5);
    ASSERT_NO_FATAL_FAILURE(openDetails());
    auto *showAll = childNamed<ui::PriorityButton>(detailsPage(), u"participantsShowAll"_s);
    ASSERT_TRUE(showAll->isVisible());
    EXPECT_EQ(showAll->label(), u"All 7"_s);
    click(u"participantsShowAll"_s);
    ASSERT_TRUE(waitFor([](const MeetingDetailsState &s) {
        return isSucceeded(s.loadAllParticipantsStatus) && !s.hideTotalParticipants;
    }));
    // The second request asks for exactly the known total of seven, not for a further page of six.
    EXPECT_EQ(
        lastRequest<protocol::wire::GetRoomSessionParticipantsRequest>(kParticipantsPath).limit(),
        7);
    ManualClock::settle();
    EXPECT_EQ(showAll->label(), u"Collapse"_s);
    // From here the count must stand still. The first click folds the list and the second unfolds
    // it, so hideTotalParticipants ends up false again without a new request.
    const auto calls = faults().count(kParticipantsPath);
    click(u"participantsShowAll"_s);
    click(u"participantsShowAll"_s);
    ManualClock::settle();
    EXPECT_EQ(faults().count(kParticipantsPath), calls) << "all are held: the list only folds";
    EXPECT_FALSE(details->state().hideTotalParticipants);
}

TEST_F(MeetingDetailsPageTest, TypingAsksOnceForTheLastText)
{
    ASSERT_NO_FATAL_FAILURE(openDetails());
    const auto before = faults().count(kParticipantsPath);
    auto *search = childNamed<ui::AppTextField>(detailsPage(), u"participantSearch"_s);
    search->input()->setFocus();
    // Three key presses change the text three times, but the manual clock doesn't move between
    // them. The quiet period therefore passes once, at the advance below, and only "abc" is sent,
    // never "a" or "ab".
    QTest::keyClicks(search->input(), u"abc"_s);
    m_clock.advance(meetings::MeetingDetailsBloc::searchQuiet);
    ASSERT_TRUE(waitFor(
        [](const MeetingDetailsState &s) { return isSucceeded(s.participantsSearchStatus); }));
    EXPECT_EQ(faults().count(kParticipantsPath), before + 1);
    const auto sent =
        lastRequest<protocol::wire::GetRoomSessionParticipantsRequest>(kParticipantsPath);
    EXPECT_EQ(sent.search(), "abc");
    // A search asks for up to ten participants, while opening the page asks for six.
    EXPECT_EQ(sent.limit(), 10);
    ManualClock::settle();
    EXPECT_TRUE(childNamed<QWidget>(detailsPage(), u"participantsNoMatch"_s)->isVisible());
}

TEST_F(MeetingDetailsPageTest, ADayFilterReloadsTheSessionsAndClearingItReloadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(openDetails());
    EXPECT_EQ(lastRequest<protocol::wire::GetRoomSessionsRequest>(kSessionsPath).limit(), 10);
    const QDateTime day(QDate(2025, 12, 29), QTime(0, 0));
    details->add(models::meeting_details_event::FilterSessionsByDate{day}); // the picker's answer
    // The first sessions request came from opening the page, so the filter's own is the second,
    // and clearing the filter makes the third.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kSessionsPath) == 2; }, kStateWaitMs));
    auto sent = lastRequest<protocol::wire::GetRoomSessionsRequest>(kSessionsPath);
    EXPECT_EQ(sent.limit(), 30);
    // The day is sent as the second at which it starts in local time. At UTC+3 that is 21:00 UTC
    // on 28 December.
    EXPECT_EQ(sent.date().seconds(), day.toSecsSinceEpoch());
    ManualClock::settle();
    EXPECT_TRUE(childNamed<QWidget>(detailsPage(), u"dateChip"_s)->isVisible());
    EXPECT_FALSE(childNamed<QWidget>(detailsPage(), u"lastCall"_s)->isVisible());

    click(u"dateChipClear"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kSessionsPath) == 3; }, kStateWaitMs));
    sent = lastRequest<protocol::wire::GetRoomSessionsRequest>(kSessionsPath);
    // Clearing the filter drops the date but keeps the larger limit: the list is asked for with
    // 30, not with the 10 of the first load.
    EXPECT_EQ(sent.limit(), 30);
    EXPECT_FALSE(sent.has_date());
}

// Whatever the records reply, the block ends with its rows or "No recordings", never a spinner.
TEST_F(MeetingDetailsPageTest, RecordingsRepliesEndInRowsOrNoRecordings)
{
    using Reply = backend::RoomRecords::Reply;
    // Each reply is paired with whether rows are expected. Only proper records give rows; an
    // absent, null, failing or malformed answer has to end in the "No recordings" text.
    const std::pair<Reply, bool> cases[] = {
        {Reply::Records, true},  {Reply::Absent, false},      {Reply::Null, false},
        {Reply::Failing, false}, {Reply::NotAnObject, false}, {Reply::BadStartTs, false},
    };
    for (const auto &[reply, rows] : cases) {
        m_records.setReply(reply);
        // The reply is set first because recordings are asked for while the page opens. The former
        // window goes before openDetails puts a new list bloc in place of the one its page was
        // using.
        window.reset();
        ASSERT_NO_FATAL_FAILURE(openDetails());
        auto *block = childNamed<QWidget>(detailsPage(), u"recordings"_s);
        EXPECT_EQ(block->findChild<QWidget *>(u"recording:0"_s) != nullptr, rows) << int(reply);
        EXPECT_EQ(block->findChild<QWidget *>(u"noRecordings"_s) != nullptr, !rows) << int(reply);
        EXPECT_EQ(block->findChild<ui::LoadingSpinner *>(), nullptr) << int(reply);
    }
}

TEST_F(MeetingDetailsPageTest, TheStripCardCountFollowsItsWidth)
{
    // The widths come in pairs one pixel apart, on either side of each switch: two cards become
    // three at 940, and three become four at 1292.
    const std::pair<int, int> cases[] = {{939, 2}, {940, 3}, {1291, 3}, {1292, 4}};
    meetings::SessionStrip strip([](const models::RoomSessionEntity &) {});
    QList<models::RoomSessionEntity> sessions(7);
    for (qsizetype i = 0; i < sessions.size(); ++i)
        sessions[i].roomSid = u"sid-"_s + QString::number(i);
    strip.setSessions(sessions, std::nullopt);
    strip.show();
    for (const auto &[width, cards] : cases) {
        strip.resize(width, 140);
        EXPECT_EQ(strip.cardsPerPage(), cards) << width;
    }
    strip.resize(940, 140);
    // Seven sessions at three cards a page fill pages of 3, 3 and 1, so page 2 is the last. The
    // next caret must be dead there and the previous one live.
    strip.showPage(2);
    EXPECT_EQ(strip.pageCount(), 3);
    EXPECT_EQ(strip.currentPage(), 2);
    EXPECT_FALSE(
        childNamed<meetings::FadingIconButton>(&strip, u"sessionsNext"_s)->button()->tappable());
    EXPECT_TRUE(childNamed<meetings::FadingIconButton>(&strip, u"sessionsPrevious"_s)
                    ->button()
                    ->tappable());
    // Four cards a page leave only two pages for seven sessions, so the old page 2 no longer
    // exists.
    strip.resize(1292, 140);
    EXPECT_EQ(strip.currentPage(), 0) << "a new card count starts at the first page";
}

// A swipe over the cards turns the page and chooses no session; a tap still chooses one.
TEST_F(MeetingDetailsPageTest, ASwipeOverTheCardsTurnsThePage)
{
    // The drag by starts on the first card of fromPage; page is where the strip should stand
    // afterwards, and chosen tells whether that card should have been picked.
    struct Case {
        const char *name;
        int fromPage;
        QPoint by;
        Pointer pointer;
        int page;
        bool chosen;
    };
    // A drag of 120 pixels turns the page and one of 30 doesn't, while a few pixels of vertical
    // drift do no harm. Dragging right on the first page stays there rather than wrapping to the
    // last, and still chooses nothing.
    const Case cases[] = {
        {"left, to the next page", 0, {-120, 6}, Pointer::mouse, 1, false},
        {"right, back", 1, {120, -6}, Pointer::mouse, 0, false},
        {"a finger, left", 0, {-120, 0}, Pointer::touch, 1, false},
        {"too short to turn", 0, {-30, 0}, Pointer::mouse, 0, false},
        {"right on the first page", 0, {120, 0}, Pointer::mouse, 0, false},
        {"a tap", 0, {0, 0}, Pointer::mouse, 0, true},
    };
    // With animations off no sliding page is put over the cards, so the drag meets the cards of
    // fromPage straight away.
    ui::setKitAnimations(false);
    QList<models::RoomSessionEntity> sessions(7);
    for (qsizetype i = 0; i < sessions.size(); ++i)
        sessions[i].roomSid = u"sid-"_s + QString::number(i);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList chosen;
        meetings::SessionStrip strip(
            [&chosen](const models::RoomSessionEntity &s) { chosen.append(s.roomSid); });
        strip.setSessions(sessions, std::nullopt);
        strip.resize(940, 140);
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
        strip.showPage(c.fromPage);
        // Deferred deletes are sent by name because a plain processEvents doesn't carry them out
        // here. Cards left from the former page are gone before one is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(); // the new page's cards take their places
        // With three cards a page, page 1 starts at index 3, so the card dragged there is sid-3;
        // on page 0 it is sid-0.
        const QString first = sessions.at(qsizetype(c.fromPage) * strip.cardsPerPage()).roomSid;
        auto *card = childNamed<QWidget>(&strip, u"sessionCard:"_s + first);
        // The drag is delivered to the strip, so the card's centre is converted to the strip's
        // coordinates.
        const QPoint start = card->mapTo(&strip, card->rect().center());
        dragBy(&strip, start, c.by, c.pointer);
        EXPECT_EQ(strip.currentPage(), c.page);
        EXPECT_EQ(chosen, c.chosen ? QStringList{first} : QStringList{});
    }
    ui::setKitAnimations(true);
}

TEST_F(MeetingDetailsPageTest, TheCaretsFadeAndThePageSlidesOnlyWithAnimationsOn)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "animations on" : "animations off");
        ui::setKitAnimations(on);
        meetings::SessionStrip strip([](const models::RoomSessionEntity &) {});
        QList<models::RoomSessionEntity> sessions(7);
        for (qsizetype i = 0; i < sessions.size(); ++i)
            sessions[i].roomSid = u"sid-"_s + QString::number(i);
        strip.setSessions(sessions, std::nullopt);
        strip.resize(940, 140);
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
        // Lets any fade from the first showing finish, so the opacity read below is a resting
        // value.
        m_clock.advance(std::chrono::milliseconds(meetings::FadingIconButton::kFadeMs));
        auto *previous = childNamed<meetings::FadingIconButton>(&strip, u"sessionsPrevious"_s);
        auto *next = childNamed<meetings::FadingIconButton>(&strip, u"sessionsNext"_s);
        EXPECT_EQ(previous->opacity(), 0.0) << "nothing before the first page";

        QTest::mouseClick(next->button(), Qt::LeftButton, {}, next->button()->rect().center());
        EXPECT_EQ(strip.currentPage(), 1);
        // The sliding page exists only while a turn is being animated. With animations off it must
        // never be made, and with them on it has to be gone by the end of the pass.
        EXPECT_EQ(strip.findChild<QWidget *>(u"sessionsPageSlide"_s) != nullptr, on);
        // 100 ms falls inside the fade, so an animated caret is caught strictly between hidden and
        // full. Without animations it is already at full opacity.
        m_clock.advance(std::chrono::milliseconds(100));
        if (on) {
            EXPECT_GT(previous->opacity(), 0.0);
            EXPECT_LT(previous->opacity(), 1.0);
        } else {
            EXPECT_EQ(previous->opacity(), 1.0);
        }
        m_clock.advance(std::chrono::milliseconds(meetings::FadingIconButton::kFadeMs));
        ManualClock::settle();
        EXPECT_EQ(strip.findChild<QWidget *>(u"sessionsPageSlide"_s), nullptr);
        EXPECT_EQ(previous->opacity(), 1.0);
    }
    ui::setKitAnimations(true);
}

TEST_F(MeetingDetailsPageTest, ASectionCardFollowsItsContentsHeightOnlyWithAnimationsOn)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "animations on" : "animations off");
        ui::setKitAnimations(on);
        auto *content = new QWidget;
        auto *part = new QWidget(content);
        part->setFixedHeight(50);
        (new QVBoxLayout(content))->addWidget(part);
        // With no margins the content is exactly as tall as part, so the heights below can be
        // worked out: the card adds 48 pixels of its own, giving 98 for 50 and 198 for 150.
        content->layout()->setContentsMargins(0, 0, 0, 0);
        QWidget host;
        auto *card = new meetings::SectionCard(content);
        auto *column = new QVBoxLayout(&host);
        column->addWidget(card);
        // The stretch takes up the rest of the 600 pixel host. Without it the layout could hand
        // spare height to the card and the exact values would not hold.
        column->addStretch();
        host.resize(400, 600);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_EQ(card->height(), 98);

        part->setFixedHeight(150);
        // The layouts have to take in the new height before the clock moves, or there would be no
        // resize under way for the 100 ms to advance. The second settle applies the height reached
        // by then.
        ManualClock::settle();
        m_clock.advance(std::chrono::milliseconds(100));
        ManualClock::settle();
        if (on) {
            EXPECT_GT(card->height(), 98);
            EXPECT_LT(card->height(), 198);
            EXPECT_EQ(content->height(), 150) << "the content stands at its size, clipped";
        } else {
            EXPECT_EQ(card->height(), 198);
        }
        m_clock.advance(std::chrono::milliseconds(meetings::SectionCard::kResizeMs));
        ManualClock::settle();
        EXPECT_EQ(card->height(), 198);
    }
    ui::setKitAnimations(true);
}

} // namespace
} // namespace kelvara::testing
