/*
 * Runs the meeting page in a real window against the test backend and media server, with means to
 * drive and read it. Set-up fills two locators: one holds the room registrations, the other is
 * given to the page and draws most meeting holders from the first, noting them for the tests on
 * the way. Joining goes through the pre-join screen and waits until the preview's tracks are
 * published. Further participants are Node peers, connected with a token from the media server or
 * from the backend. Results arrive asynchronously, so the steps wait on state up to a common
 * limit, and the teardown order keeps what is still in use alive.
 */
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "composition/composition_areas.h"
#include "composition/configuration_gate.h"
#include "composition/meeting/meeting_page.h"
#include "composition/meeting/prompt_name_entry.h"
#include "composition/root_holders.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"
#include "features/meeting_session/service/room_foreground_service.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/prejoin/prepare_room_form.h"
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"
#include "models/room/room_route_args.h"
#include "platform/paths/known_folders.h"
#include "platform/permissions/permission_service.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "support/backend_calls.h"
#include "support/find_child.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimer>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
namespace seed = backend::seed;

// A free coroutine taking the engine by value: the parameter is copied into the coroutine's frame.
// Captures of a coroutine lambda would live in the lambda object, which may be gone when the body
// runs.
QCoro::Task<composition::ProcessMediaEngine::Result>
handOver(std::shared_ptr<media::MediaEngine> engine)
{
    co_return composition::ProcessMediaEngine::Result{media::Shared<media::MediaEngine>{engine}};
}

// The cards of `now` that were not in `before`: the pile only lets its oldest go.
QList<room::InMeetingNotice> newCards(const QList<room::InMeetingNotice> &before,
                                      const QList<room::InMeetingNotice> &now)
{
    // Looks for the longest end of `before` that is also the start of `now`. With A, B, C before
    // and B, C, D now, three do not match, two (B, C) do, and D is returned. Equal cards count as
    // kept as far as they overlap.
    for (qsizetype kept = std::min(before.size(), now.size()); kept > 0; --kept)
        if (before.mid(before.size() - kept) == now.mid(0, kept))
            return now.mid(kept);
    // Nothing overlaps, as when `before` is empty: all the cards are new.
    return now;
}

} // namespace

void MeetingPageE2eFixture::SetUp()
{
    RoomPrepareFixture::SetUp();
    // A fatal failure in the base class ends its SetUp but not this one, so it has to be asked for
    // before going on.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_dir.isValid());
    compose();
}

void MeetingPageE2eFixture::compose()
{
    m_worker = std::make_shared<core::SerialWorker>(u"meeting-page-e2e"_s);
    // The storage lies in the test's temporary folder, so settings start from the state given
    // below and do not mix with those of another run.
    auto storage = QCoro::waitFor(core::PersistedStateStorage::build(m_worker, m_dir.path()));
    ASSERT_TRUE(storage.has_value());
    core::AppConfigState initial;
    // Both devices start on. join() reads these settings to know which tracks to expect, so a test
    // that wants the camera off changes them before joining.
    initial.isCameraEnabled = initial.isMicEnabled = true;
    settings = std::make_shared<core::AppConfigCubit>(*storage, initial);
    notifications = std::make_shared<core::NotificationBloc>();
    releaseNotes = std::make_shared<core::ReleaseNotesBloc>(nullptr);
    // Counts the requests to sign in: the comparison adds 1 for that effect and 0 for the others.
    releaseNotes->effects(releaseNotes.get(), [this](const core::HomeEffect &effect) {
        authorizationRequests += std::holds_alternative<core::NotifyAuthorizationRequired>(effect);
    });
    m_engines = std::make_shared<composition::ProcessMediaEngine>(
        [engine = std::shared_ptr<media::MediaEngine>(engine)] { return handOver(engine); });
    // Asked for here so that an engine that cannot be had stops the set-up, not some later step of
    // joining.
    ASSERT_TRUE(QCoro::waitFor(m_engines->engine()).has_value());
    m_hardware = std::make_shared<room::HardwareBloc>(
        m_log, [engines = m_engines] { return engines->engine(); });
    m_hardware->add(models::hardware_event::ListenDeviceChange{});

    m_rooms = std::make_shared<protocol::GrpcRoomRepository>(calls(), m_log);
    m_rows = std::make_unique<core::ServiceLocator>();
    m_rows->addInstance(m_rooms);
    m_rows->addInstance(m_engines);
    // The template argument is the type the instance is looked up by. Left out, it would be
    // deduced from the pointer passed in.
    m_rows->addInstance<platform::PermissionService>(permissions);
    auto addresses = std::make_shared<composition::LoadedAddresses>();
    // Page and peers have to meet at one server, so the address comes from the backend's link, as
    // it does in connectPeer.
    addresses->meetingServer = QString::fromStdString(link->signalUrl());
    addresses->webBase = QUrl(QString::fromLatin1(kWebBase));
    m_rows->addInstance(addresses);
    // The meeting holders look these up as the composition's rows do.
    m_rows->addInstance(std::make_shared<room::RoomForegroundService>(QString(), QString()));
    m_rows->addFactory<room::MicrophoneLevelMonitor>(
        [] { return std::make_shared<room::MicrophoneLevelMonitor>(); });
    composition::Registrar registrar(*m_rows);
    composition::registerRoomUseCasesAndHolders(registrar,
                                                platform::KnownFolders::under(m_dir.path()));

    // The page sees this locator, not m_rows. That leaves room for the factories below to step in
    // between and note which holders were made.
    m_locator = std::make_unique<core::ServiceLocator>();
    auto pending = std::make_shared<core::PendingNavigationHolder>();
    m_locator->addInstance(std::make_shared<composition::RootHolders>(composition::RootHolders{
        .placeholder = nullptr,
        .pendingNavigation = pending,
        .settings = settings,
        .notifications = notifications,
        .releaseNotes = releaseNotes,
        .hardware = m_hardware,
        // Enough for the page to offer the picker; opening it needs the sign-in holder.
        .virtualBackground = std::make_shared<composition::RootVirtualBackground>(*m_rows),
    }));
    // Makes the holder in m_rows, notes it for the tests and hands it on. m_meeting does not keep
    // it alive, so its expired() tells whether a meeting is there.
    m_locator->addFactory<room::MeetingRoomBloc>([this] {
        auto made = m_rows->locate<room::MeetingRoomBloc>();
        m_meeting = made;
        return made;
    });
    m_locator->addFactory<room::RoomSessionsBloc>([this] {
        auto made = m_rows->locate<room::RoomSessionsBloc>();
        m_sessions = made;
        return made;
    });
    m_locator->addFactory<room::ModeratorBloc>([this] {
        auto made = m_rows->locate<room::ModeratorBloc>();
        m_moderation = made;
        return made;
    });
    // Made directly, unlike the holders above, which come out of m_rows.
    m_locator->addFactory<room::AlertsBloc>([this] {
        auto made = std::make_shared<room::AlertsBloc>();
        m_alerts = made;
        return made;
    });
    // The log is a member of the fixture, so the shared pointer gets a deleter that does nothing.
    // The default one would delete memory it does not own.
    m_locator->addInstance<protocol::EventLogSink>(
        std::shared_ptr<protocol::EventLogSink>(&m_log, [](auto *) {}));
    m_locator->addInstance<platform::WakeLock>(m_wakeLock);
    m_locator->addInstance<platform::UrlLauncher>(launcher);
    m_locator->addInstance<platform::PermissionService>(permissions);
    // The flags are read at lookup, not now, so a test can still replace them between set-up and
    // joining.
    m_locator->addFactory<models::FeatureFlagsHolder>([this] { return featureFlags; });
    m_locator->addInstance(m_engines);
    m_locator->addInstance(addresses);

    m_router = std::make_shared<core::Router>(pending);
    // Routes without a factory of their own get an empty widget named after the route. Tests can
    // thus see that the program went there without building that page.
    m_router->setFallbackPageFactory([](const core::RouteState &state) {
        auto *page = new QWidget;
        page->setObjectName(state.match.route->name);
        return page;
    });
    m_router->setPageFactory(u"roomPage"_s, [this](const core::RouteState &state) {
        return composition::meetingPage(state, *m_locator, *m_router);
    });
    // Arriving at the room route empties both lists, so they tell what came after it. m_shownCards
    // is left as it is; otherwise cards still in the pile would be counted as new.
    QObject::connect(m_router.get(), &core::Router::navigated, m_router.get(),
                     [this](const QString &name) {
                         if (name == u"roomPage"_s)
                             m_routes.clear(), m_notices.clear();
                         else
                             m_routes.append(name);
                     });
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    // The language is fixed because tests compare the shown texts with English ones.
    new LocalizationScope(m_window.get(), LocalizedTexts(Language::en));
    m_router->view()->setParent(m_window.get());
    m_router->view()->resize(m_window->size());
    m_router->setStartupFinished(true);
    m_router->start();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));

    // The pile lets its oldest card go every few seconds: each card is kept as it comes.
    auto *watch = new QTimer(m_window.get());
    // The window is parent of the timer and context of the connection, so the polling ends when
    // the window is deleted.
    QObject::connect(watch, &QTimer::timeout, m_window.get(), [this] { collectNotices(); });
    watch->start(10);
}

// Adds the cards that came since the last look. It runs from the timer and from noticeTitles(),
// and comparing with m_shownCards keeps a card seen by both from being added twice.
void MeetingPageE2eFixture::collectNotices() const
{
    if (!m_window)
        return;
    const auto now = room::InMeetingNoticeStack::of(m_window.get()).shown();
    for (const auto &card : newCards(m_shownCards, now))
        m_notices.append(card);
    m_shownCards = now;
}

// Also runs after a set-up that stopped halfway, so members may still be null; reset() on those
// does nothing, and the worker is checked before use.
void MeetingPageE2eFixture::TearDown()
{
    // The peers are asked to end first, with a time limit, so one that does not answer cannot hold
    // up the rest.
    for (auto &peer : peers)
        peer->call(u"quit"_s, {}, 3000);
    peers.clear();
    // As the app quits: the calls still out end first, while their holders and the room
    // repository are there to take the answer (a test stopped mid-call leaves one out).
    closeCalls();
    m_window.reset(); // the pages, the meeting holder with them
    // Router and locator go after the window because the page was given references to both. m_rows
    // follows the locator, whose factories reach into it.
    m_router.reset();
    m_locator.reset();
    m_rows.reset();
    m_hardware.reset();
    // Rooms finish leaving after their holders are gone. The wait runs the event loop until the
    // engine counts none, and the room repository is released after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 0; }, kStateWaitMs))
        << "the rooms leave in the background";
    m_rooms.reset();
    settings.reset();
    // An empty job, waited for, lets the work queued before it finish, so that no settings are
    // still being written when the folder goes.
    if (m_worker)
        m_worker->run([] {}).waitForFinished();
    RoomPrepareFixture::TearDown();
}

// Goes from the pre-join screen into the meeting and returns once the local tracks are published.
// A failure ends this function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void MeetingPageE2eFixture::join(const char *roomId, bool guest)
{
    room::PrepareRoomScreen *screen = openPrepareRoom(roomId, guest);
    ASSERT_NE(screen, nullptr);
    // This holder belongs to the pre-join screen and is gone with it, so it is not used after the
    // click on Connect.
    const auto *prepare = m_prepare;
    const bool camera = settings->state().isCameraEnabled;
    // The video track has to match the setting, present or absent, but an audio track is required
    // in either case: joining this way needs the microphone on in the settings.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bool(prepare->state().videoTrack) == camera && prepare->state().audioTrack; },
        kStateWaitMs))
        << "the settings turn the preview's devices on";
    auto *connect = childNamed<ui::PriorityButton>(screen, u"connect"_s);
    ASSERT_NE(connect, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connect->tappable(); }, kStateWaitMs))
        << "the room's lookup lets Connect be used";
    click(connect);
    // Page and holder are both waited for, since meeting() below needs a holder that exists.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page() != nullptr && !m_meeting.expired(); }, kStateWaitMs))
        << "the meeting page opens";
    const auto room = meeting().state().rooms.room.shared();
    ASSERT_TRUE(room);
    // With the camera on, two publications are expected, video and audio; with it off, audio
    // alone. Tests can therefore rely on the tracks being there right after joining.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return room->localParticipant()->publications.size() == (camera ? 2 : 1); },
        kStateWaitMs))
        << "what the preview had on is published";
}

// Signs in, shows the pre-join screen and stops before Connect, for tests of that step. Returns
// null after recording a failure that is not fatal; join() makes it fatal by checking the pointer.
room::PrepareRoomScreen *MeetingPageE2eFixture::openPrepareRoom(const char *roomId, bool guest)
{
    // Kept for ownIdentity(), which has to name the same user that signs in here.
    m_guest = guest;
    if (guest)
        signInAsGuest();
    else
        signInAsBob();
    room::PrepareRoomScreen::Services services;
    std::shared_ptr<room::RoomPrepareBloc> made = m_rows->locate<room::RoomPrepareBloc>();
    // Taken before the move below, which leaves `made` empty.
    m_prepare = made.get(); // the screen's own, gone with it
    services.prepare = std::move(made);
    services.hardware = m_hardware.get();
    services.nameEntry = std::make_unique<composition::PromptNameEntry>();
    services.user = guest
                        ? room::PrepareRoomUser{QString::fromLatin1(seed::guestId), u"Gina"_s, true}
                        : room::PrepareRoomUser{QString::fromLatin1(seed::bobId), u"Bob"_s, false};
    services.cameraAndMicInSettings = [this] {
        return std::pair{settings->state().isCameraEnabled, settings->state().isMicEnabled};
    };
    services.showCriticalNotice = [this](const QString &title) {
        core::addAlertNotice(*notifications, core::NotificationKind::critical, title);
    };
    room::PrepareRoomScreen::Navigation navigation;
    navigation.openRoom = [this](models::RoomPageArgs room) {
        m_router->goNamed(u"roomPage"_s, {}, {}, std::move(room));
    };
    navigation.openMeetings = [this] { m_router->goNamed(u"meeting"_s); };
    models::PrepareRoomArgs args;
    args.roomLink = std::make_shared<models::RoomConnectInfoPayload>();
    args.roomLink->roomId = QString::fromLatin1(roomId);
    // A page factory has to be copyable and Services is not, as it holds a unique_ptr, so it
    // travels in a shared pointer. Building the screen moves the contents out: this factory serves
    // one screen, and another needs a new call of openPrepareRoom().
    m_router->setPageFactory(
        u"prepareRoomRouteName"_s,
        [shared = std::make_shared<room::PrepareRoomScreen::Services>(std::move(services)),
         navigation](const core::RouteState &state) {
            return new room::PrepareRoomScreen(
                std::any_cast<models::PrepareRoomArgs>(state.arguments), std::move(*shared),
                navigation);
        });
    if (!m_router->goNamed(u"prepareRoomRouteName"_s, {}, {}, args)) {
        ADD_FAILURE() << "the pre-join screen opens";
        return nullptr;
    }
    auto *screen = m_window->findChild<room::PrepareRoomScreen *>();
    if (!screen)
        ADD_FAILURE() << "the pre-join screen is shown";
    return screen;
}

// The token names the identity alone, and the display name follows through the backend once the
// peer is connected. For a moment the peer is in the room without it, which matters to tests of
// what is told on joining.
RtcNodePeer &MeetingPageE2eFixture::addPeer(const QString &identity, const QString &displayName,
                                            bool camera, bool microphone)
{
    return connectPeer(sfu.token(QString::fromLatin1(kRoom), identity), camera, microphone,
                       {{u"displayName"_s, displayName}}, identity);
}

RtcNodePeer &MeetingPageE2eFixture::connectPeer(const QString &token, bool camera, bool microphone)
{
    return connectPeer(token, camera, microphone, {}, {});
}

RtcNodePeer &MeetingPageE2eFixture::connectPeer(const QString &token, bool camera, bool microphone,
                                                const QJsonObject &metadata,
                                                const QString &identity)
{
    // Stored before the first check, so that TearDown also ends a peer that failed halfway. The
    // list holds pointers, so the returned reference stays good when more peers are added.
    auto &peer = *peers.emplace_back(std::make_unique<RtcNodePeer>());
    // Fatal for the caller, who goes on only when it checks: the reference stays usable.
    const auto failed = [](const std::string &what) {
        GTEST_MESSAGE_AT_(__FILE__, __LINE__, what.c_str(),
                          ::testing::TestPartResult::kFatalFailure);
    };
    if (!peer.isReady()) {
        failed("the peer starts: " + peer.whyNotReady().toStdString());
        return peer;
    }
    if (!peer.call(u"connect"_s,
                   {{u"url"_s, QString::fromStdString(link->signalUrl())}, {u"token"_s, token}})) {
        failed("the peer connects: " + peer.lastError().toStdString());
        return peer;
    }
    // Without metadata nothing is sent, and the identity may then be empty, as in the short
    // overload.
    if (!metadata.isEmpty() && !setMetadata(identity, metadata)) {
        failed("the peer is named");
        return peer;
    }
    // The `else` skips the microphone only if publishing the camera failed. With both asked for
    // and the camera published, the microphone is published next.
    if (camera && !peer.call(u"publishVideo"_s))
        failed("the peer publishes its camera: " + peer.lastError().toStdString());
    else if (microphone && !peer.call(u"publishAudio"_s))
        failed("the peer publishes its microphone: " + peer.lastError().toStdString());
    return peer;
}

// True means that the change was handed over and flushed, not that the page has it yet. Use
// caughtUpWithServer() or a wait on state before checking its effect.
bool MeetingPageE2eFixture::setMetadata(const QString &identity, const QJsonObject &changes)
{
    // Through the backend's own link, which keeps what it sent of each participant's metadata.
    const auto json = nlohmann::ordered_json::parse(
        QJsonDocument(changes).toJson(QJsonDocument::Compact).toStdString(), nullptr, false);
    if (json.is_discarded())
        return false;
    link->editParticipantMetadata(kRoom, identity.toStdString(), json);
    link->flush();
    return true;
}

// Sends a numbered mark through the backend into the user's own metadata and waits until the
// meeting's room shows it. Updates sent earlier are then taken to have arrived, which lets a test
// check that something did not happen.
bool MeetingPageE2eFixture::caughtUpWithServer()
{
    if (m_meeting.expired())
        return false;
    // A new number for each call, so a mark left from an earlier one cannot end the wait too soon.
    const int mark = ++m_mark;
    if (!setMetadata(ownIdentity(), {{u"testMark"_s, mark}}))
        return false;
    return QTest::qWaitFor(
        [&] {
            // The meeting can end during the wait, so the holder is checked on each poll. Without
            // a room the condition stays false and the wait runs out.
            const auto room = m_meeting.expired() ? nullptr : meeting().state().rooms.room.shared();
            const auto local = room ? room->localParticipant() : nullptr;
            return local && QJsonDocument::fromJson(local->metadata.toUtf8())
                                    .object()
                                    .value(u"testMark"_s)
                                    .toInt() == mark;
        },
        kStateWaitMs);
}

QString MeetingPageE2eFixture::ownIdentity() const
{
    return QString::fromLatin1(m_guest ? seed::guestId : seed::bobId);
}

// Null when no meeting page is there, so it can be called before joining and after leaving.
room::RoomScreenController *MeetingPageE2eFixture::controller() const
{
    QWidget *shown = page();
    return shown ? shown->findChild<room::RoomScreenController *>() : nullptr;
}

// Searched for anew on each call. A page covered by another route is found as well, so a result
// that is not null does not mean the meeting is on top.
QWidget *MeetingPageE2eFixture::page() const
{
    return m_window->findChild<QWidget *>(u"meetingPage"_s);
}

// Unlike addPeer, this adds a guest to the backend's users and gets the media token through the
// same call a client makes, so the backend knows the participant too. An id of "g1" gets the
// access token "g1-token".
RtcNodePeer &MeetingPageE2eFixture::backendPeer(const char *id, const QString &name,
                                                bool microphone)
{
    const std::string token = std::string(id) + "-token";
    {
        // The lock ends with this block, before the request goes out. Held any longer, it would
        // block a handler that needs the same mutex while this thread waits for the answer.
        std::lock_guard lock(state().mutex);
        backend::BackendUser user;
        user.id = id;
        user.displayName = name.toStdString();
        user.accessToken = token;
        user.guest = true;
        state().users[id] = std::move(user);
    }
    v1::GetRoomTokenRequest request;
    request.set_roomid(kRoom);
    request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    request.set_displayname(name.toStdString());
    grpc::ClientContext context;
    context.AddMetadata("authorization", "Bearer " + token);
    // The call blocks this thread and no events are handled meanwhile, so the deadline keeps a
    // missing answer from hanging the test.
    context.set_deadline(std::chrono::system_clock::now() +
                         std::chrono::milliseconds(kStateWaitMs));
    v1::GetRoomTokenResponse reply;
    const auto status = moderator().GetRoomToken(&context, request, &reply);
    if (!status.ok()) {
        GTEST_MESSAGE_(("the guest's media token: " + status.error_message()).c_str(),
                       ::testing::TestPartResult::kFatalFailure);
        return *peers.emplace_back(std::make_unique<RtcNodePeer>()); // never connected
    }
    return connectPeer(QString::fromStdString(reply.roomtoken()), false, microphone);
}

// Takes null so that the result of a lookup can be passed straight in. The check returns from here
// alone, so callers who must stop have to look for the failure.
void MeetingPageE2eFixture::click(QWidget *control)
{
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void MeetingPageE2eFixture::clickWhenShown(const QString &name)
{
    QWidget *control = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up on each poll, since the control may not exist yet or may be replaced while
            // waiting.
            control = find(name);
            return control && control->isVisible();
        },
        kStateWaitMs))
        << name.toStdString();
    click(control);
}

void MeetingPageE2eFixture::useCallDeadline(std::chrono::milliseconds deadline)
{
    // The clients are made anew, which a call still out would not survive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openCalls() == 0; }, kStateWaitMs))
        << openCalls() << " calls still out";
    // Qualified because the member of the same name hides the free function. The new clients write
    // to m_laterCalls, so the counts below read both logs; the lambda shares ownership of that
    // list.
    ASSERT_TRUE(testing::useCallDeadline(
        clients(), addresses(), deadline,
        [log = m_laterCalls](const QString &entry) { log->append(entry); }))
        << "the new connections answer";
}

// Counts the requests whose log entry contains `path`, so a shorter path also counts the methods
// whose names contain it.
int MeetingPageE2eFixture::callsSent(const std::string &path) const
{
    const QString method = QString::fromStdString(path);
    int sent = 0;
    // The cast gives both entries one type, without which the list in the loop could not be
    // deduced.
    for (const QStringList *log :
         {&callLog(), static_cast<const QStringList *>(m_laterCalls.get())})
        for (const QString &entry : *log)
            sent += entry.contains(u" rpc request"_s) && entry.contains(method) ? 1 : 0;
    return sent;
}

// Requests count up and other entries count down, so it relies on one closing entry for each
// request: two requests and one answer leave 1. Both logs are summed.
int MeetingPageE2eFixture::openCalls() const
{
    int open = 0;
    for (const QStringList *log :
         {&callLog(), static_cast<const QStringList *>(m_laterCalls.get())})
        for (const QString &entry : *log)
            open += entry.contains(u" rpc request"_s) ? 1 : -1;
    return open;
}

QStringList MeetingPageE2eFixture::noticeTitles() const
{
    // Picks up what came since the timer last ran, so a card shown just now is not missed.
    collectNotices();
    QStringList titles;
    for (const auto &notice : m_notices)
        titles.append(notice.title);
    return titles;
}

// In the order of the meeting's state, one entry a track: a participant "pam" with camera and
// shared screen gives "pam/camera" and "pam/share".
QStringList MeetingPageE2eFixture::tiles() const
{
    QStringList shown;
    for (const auto &t : meeting().state().tiles.participantTracks)
        shown << t.participant->identity + (t.isScreenShare ? u"/share"_s : u"/camera"_s);
    return shown;
}

// Empty when there is no large tile or its track has no participant.
QString MeetingPageE2eFixture::largeTile() const
{
    const auto &large = meeting().state().tiles.activeSpeakerTrack;
    return large && large->participant ? large->participant->identity : QString();
}

// Alice makes the call, so her rights decide whether it is allowed. Both permissions go into one
// request, and the status is returned for the test to judge.
grpc::Status MeetingPageE2eFixture::grantModerator(const QString &participantId, bool grant)
{
    const auto permissions = {v1::ROOM_PERMISSION_MODIFY_PERMISSIONS,
                              v1::ROOM_PERMISSION_MODERATE_ROOM};
    google::protobuf::Empty empty;
    if (grant) {
        v1::GivePermissionsRequest request;
        request.set_roomid(kRoom);
        request.set_participantid(participantId.toStdString());
        for (const auto permission : permissions)
            request.add_permissions(permission);
        // The temporary context lives until the end of this statement and so outlasts the blocking
        // call that uses it.
        return moderator().GivePermissions(asAlice().get(), request, &empty);
    }
    v1::RemovePermissionsRequest request;
    request.set_roomid(kRoom);
    request.set_participantid(participantId.toStdString());
    for (const auto permission : permissions)
        request.add_permissions(permission);
    return moderator().RemovePermissions(asAlice().get(), request, &empty);
}

// Flushes the link first, so that what the backend has just sent is in the log. No answer from the
// server gives an empty array, the same as an empty log.
QJsonArray MeetingPageE2eFixture::dataLog(const QString &room)
{
    link->flush();
    const auto log = sfu.control(u"/rooms/"_s + room + u"/data-log"_s, {}, "GET");
    return log ? log->array() : QJsonArray();
}

// The participant as the media server lists it, independent of the page's state. An empty object
// stands for one not listed and also for a request without an answer.
QJsonObject MeetingPageE2eFixture::serverParticipant(const QString &identity, const QString &room)
{
    link->flush();
    const auto listed = sfu.control(u"/rooms/"_s + room + u"/participants"_s, {}, "GET");
    for (const auto &entry : listed ? listed->array() : QJsonArray())
        if (entry[u"identity"_s].toString() == identity)
            return entry.toObject();
    return {};
}

} // namespace kelvara::testing
