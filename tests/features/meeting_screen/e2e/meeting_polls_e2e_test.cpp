// The meeting's polls on the page the program builds: the card over the stage and the polls of
// meeting manage, against the local backend's gRPC and real-time servers. Alice starts polls
// over gRPC; the other voters and moderators are clients of the `centrifuge` package for Node.
#include "core/config/platform_flags.h"
#include "core/network/tls_trust.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "core/texts/localization_scope.h"
#include "core/window/main_window_setup.h"
#include "features/auth/state/auth_cubit.h"
#include "features/meeting_screen/e2e/meeting_realtime_e2e_fixture.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "features/meeting_screen/ui/handset/meeting_stage.h"
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/polls/data/poll_centrifuge_service.h"
#include "features/polls/data/poll_data_source.h"
#include "features/polls/data/poll_repository.h"
#include "features/polls/state/create_poll_bloc.h"
#include "features/polls/state/poll_bloc.h"
#include "features/polls/state/poll_countdown.h"
#include "features/polls/ui/poll_overlay.h"
#include "features/polls/ui/polls_section.h"
#include "platform/secure_store/memory_secure_store.h"
#include "protocol/backend/polls/grpc_poll_calls.h"
#include "realtime/poll_channels.h"
#include "realtime/realtime_server.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/realtime_node_peer.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::testing {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
namespace event = models::meeting_room_event;
using models::PollState;
using models::PollStateStatus;
using Json = nlohmann::ordered_json;

// Full gRPC paths, package and service included. callsSent() and faults().last() look calls up by
// this text, so a path that differs from the one on the wire matches no call.
const std::string kStartPoll = "/kelvara.v1.RoomManagerService/StartPoll";
const std::string kGetPoll = "/kelvara.v1.PollService/GetPoll";
const std::string kGetPolls = "/kelvara.v1.PollService/GetPolls";
const std::string kConnectionToken = "/kelvara.v1.PollService/GetConnectionToken";

// One question of a poll that Alice starts: its id and its options' ids.
struct Asked {
    // The ids double as text in startPoll(): id "q1" becomes the question "Question q1" and option
    // "a1" becomes "Option a1". Tests choose the ids so that they can find them again in frames
    // and in the holder's state.
    std::string id;
    std::vector<std::string> options;
};

// What a poll Alice starts leaves open.
struct PollSetup {
    bool allowChange = false;
    // Seconds; 0 means no time limit. The editor test below shows the unit: choosing "5 min" sends
    // 300.
    int timer = 0;
    // Everyone: a moderator's right names the whole meeting.
    std::vector<v1::RoomPermission> audience{v1::ROOM_PERMISSION_MODERATE_ROOM};
};

// The page's poll service, data source and repository. The program's live for the process: a
// connect the page began may finish after it has gone (and opens nothing then), so each test's
// are kept to the end as well.
struct PollStack {
    // The members are in order of dependence: the repository refers to the source and the log, and
    // the source refers to the service. Keep that order, since a stack that is ever destroyed goes
    // from the last member to the first.
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<polls::PollCentrifugeServiceImpl> service;
    std::unique_ptr<polls::PollDataSource> source;
    std::unique_ptr<polls::PollRepository> repository;
};

void keepForTheProcess(PollStack *stack)
{
    // The vector is made with new and never deleted, so neither it nor the stacks in it are torn
    // down at process exit. The static pointer keeps them reachable.
    static auto *kept = new std::vector<PollStack *>;
    kept->push_back(stack);
}

// The listeners' poll the editor sends.
const PollSetup kListeners{.audience = {v1::ROOM_PERMISSION_SEND_CHAT}};

// Puts the poll feature on top of the realtime fixture: SetUp builds the client stack and
// registers the page's two poll holders, and the helpers then act as Alice (gRPC), as the server
// (endPoll) or as Bob (clicks). Results are read from three places: the card's widgets, the
// holder's state and the commands the server recorded. Helpers that assert return void, as gtest
// requires; those that return a value use EXPECT and leave the check of the result to the caller.
class MeetingPollsE2eTest : public MeetingRealtimeE2eFixture {
protected:
    // The poll objects are made after the base has set up, because they need its addresses, its
    // gRPC calls and its page locator. The factories are registered here, before a test joins, so
    // they are in place when the page asks for its holders.
    void SetUp() override
    {
        PollCountdown().stop(); // one for the process: a test before may have left it running
        MeetingRealtimeE2eFixture::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // asked for here. Returning early leaves m_service null, which TearDown checks.
        if (HasFatalFailure())
            return;

        polls::PollConnectionOptions options;
        options.address = [this] { return addresses().realtimeUrl(); };
        options.tls = net::trustedTlsConfiguration();
        // The service and the source need each other: the source is built with the service, and
        // the service gets its tokens from the source. The lambdas break the circle, because they
        // read m_source when they are called and not while the service is being made.
        options.connectionToken = [this] { return m_source->freshConnectionToken(); };
        options.channelToken = [this](QString roomId) {
            return m_source->freshSubscriptionToken(std::move(roomId));
        };
        // Short delays let the test that drops the connections see the channel subscribed again
        // within its wait.
        options.minDelay = 20ms;
        options.maxDelay = 200ms;
        options.timeout = 3s;
        m_service = std::make_unique<polls::PollCentrifugeServiceImpl>(options);
        // The source holds on to the service and the repository to the source and the log, so
        // these three steps can't be reordered.
        m_source = std::make_unique<polls::PollDataSource>(
            std::make_unique<protocol::GrpcPollCalls>(calls()), *m_service);
        m_repository = std::make_unique<polls::PollRepository>(*m_source, m_stack->log);
        // The page gets the shared pointer and the fixture keeps a weak one. Tests can thus read
        // the holder's state without prolonging its life, and leaving the page really lets it go.
        pageLocator().addFactory<polls::PollBloc>([this] {
            polls::PollRepository &r = *m_repository;
            auto made = std::make_shared<polls::PollBloc>(polls::PollUseCases{
                polls::ConnectPollServiceUseCase(r), polls::ClosePollConnectionUseCase(r),
                polls::WatchPollEventsUseCase(r), polls::GivePollAnswerUseCase(r),
                polls::AbortPollUseCase(r), polls::GetPollUseCase(r), polls::GetPollIdsUseCase(r)});
            m_poll = made;
            return made;
        });
        pageLocator().addFactory<polls::CreatePollBloc>([this] {
            return std::make_shared<polls::CreatePollBloc>(polls::StartPollUseCase(*m_repository));
        });
    }

    // The page goes first, so that it closes its own connection while the server still runs. Only
    // then does the base tear down, and the stack is put aside after that. The wait uses EXPECT,
    // so a connection that stays open is reported and the remaining steps still run.
    void TearDown() override
    {
        leavePage();
        // Null when SetUp returned early; there is no connection to wait for then.
        if (m_service) {
            // Also a connect the page began: its tokens come, and it opens nothing.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return openCalls() == 0 && !m_service->isConnected(); }, kStateWaitMs))
                << "closing the page closes the poll connection";
        }
        PollCountdown().stop();
        MeetingRealtimeE2eFixture::TearDown();
        // Ownership passes from the fixture to the process here. The references m_service,
        // m_source and m_repository stay valid, since the stack itself isn't moved or freed.
        keepForTheProcess(m_stack);
        m_auth.reset();
    }

    // Has the name of the class it returns, so inside the fixture a bare PollCountdown() is this
    // call and the type has to be written polls::PollCountdown.
    static polls::PollCountdown &PollCountdown() { return polls::PollCountdown::instance(); }

    // Bob signs in with the marketplace as the program's sign-in holder tells the page.
    void signInWithMarketplace()
    {
        ASSERT_TRUE(m_stateDir.isValid());
        // The storage is built as a coroutine on the worker; waitFor runs the event loop until it
        // is done and hands back its result, which has no value on failure.
        auto storage =
            QCoro::waitFor(core::PersistedStateStorage::build(m_worker, m_stateDir.path()));
        ASSERT_TRUE(storage.has_value());
        m_auth = std::make_shared<auth::AuthCubit>(
            *storage,
            std::make_shared<auth::SessionSecrets>(std::make_shared<platform::MemorySecureStore>()),
            m_credentials);
        // Only the access token is filled in. The cubit is signed in before it is put in the
        // locator, so whoever looks it up there finds Bob signed in already.
        models::TokensInfoEntity tokens;
        tokens.accessToken = QString::fromLatin1(seed::bobToken);
        m_auth->onMarketplaceSignedIn(tokens);
        pageLocator().addInstance(m_auth);
    }
    // Bob, signed in with the marketplace, moderates the meeting (a webinar when asked).
    void joinAsModerator(bool webinar = false)
    {
        // The order matters: the sign-in must be in the locator before join() brings up the page,
        // and ownIdentity() is needed for the grant, which therefore follows the join.
        ASSERT_NO_FATAL_FAILURE(signInWithMarketplace());
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        if (webinar) {
            v1::UpdateActiveRoomRequest change;
            change.set_roomid(kRoom);
            change.set_roomtype(v1::ROOM_TYPE_WEBINAR);
            google::protobuf::Empty empty;
            ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), change, &empty).ok());
        }
        // The successful gRPC replies above only tell that the server took the changes. Bob's page
        // learns of them through the meeting's state, so the wait is on that state. The room type
        // is looked at only when a webinar was asked for.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const models::RoomNewState &s = meeting().state();
                return room::isModerator(room::localParticipantMetaOf(s)) &&
                       (!webinar || s.rooms.roomMeta.roomType == models::RoomType::webinar);
            },
            kStateWaitMs));
    }
    void openMeetingManage()
    {
        // The drawer is opened by an event to the meeting's holder, not by a click. The section is
        // looked up anew on each try, as it may not exist before the drawer opens.
        meeting().add(event::OpenDrawer{models::OpenDrawer::meetingManage, 0});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *section = find<polls::PollsSection>(u"pollsSection"_s);
                return section && section->isVisible();
            },
            kStateWaitMs))
            << "meeting manage shows the polls";
    }

    // Alice starts a poll in the room; the id of the running poll.
    std::string startPoll(const std::vector<Asked> &questions, const PollSetup &setup = {})
    {
        // Runs as Alice over gRPC and doesn't pass through Bob's page, so a poll can also be
        // started before he joins. An empty string comes back when no poll is running afterwards,
        // which is why most callers assert that the id isn't empty.
        v1::StartPollRequest request;
        request.set_roomid(kRoom);
        request.set_roomsid(seed::sessionSid);
        for (const Asked &asked : questions) {
            auto *question = request.add_questions();
            question->set_id(asked.id);
            question->set_question("Question " + asked.id);
            for (const auto &id : asked.options) {
                auto *option = question->add_answers();
                option->set_id(id);
                option->set_answer("Option " + id);
            }
        }
        request.mutable_settings()->set_allowchangeanswer(setup.allowChange);
        request.mutable_settings()->set_timer(setup.timer);
        // Each permission is added as its own entry. The default setup sends the single right to
        // moderate, and kListeners sends the single right to chat.
        for (const auto permission : setup.audience)
            request.mutable_settings()->add_audience(permission);
        google::protobuf::Empty empty;
        const grpc::Status started = moderator().StartPoll(asAlice().get(), request, &empty);
        EXPECT_TRUE(started.ok()) << started.error_message();
        // The id isn't in the reply, which is Empty, so it is read from the server's state. That
        // state is shared with the server, hence the mutex.
        std::scoped_lock lock(state().mutex);
        return state().rooms[kRoom].activePollId.value_or("");
    }
    // The running poll ends as its timer would end it.
    void endPoll(const std::string &pollId) { server().polls().endPoll(pollId); }

    polls::PollBloc &pollHolder() const
    {
        // The lock ends on return, so the reference is good only as long as the page still holds
        // its holder. Don't keep it across leavePage().
        const auto made = m_poll.lock();
        if (!made)
            throw std::runtime_error("the meeting page made no poll holder");
        return *made;
    }
    bool waitPoll(const std::function<bool(const PollState &)> &done)
    {
        // Takes the holder afresh on each try and counts a missing one as "not yet", so it can be
        // called before the page has made it. The predicate runs while the local shared pointer
        // keeps the holder alive.
        return QTest::qWaitFor(
            [&] {
                const auto made = m_poll.lock();
                return made && done(made->state());
            },
            kStateWaitMs);
    }
    [[nodiscard]] polls::PollOverlay *overlay() const
    {
        // Looked up on each call and not stored, so it may be null before the page has built it.
        return find<polls::PollOverlay>(u"pollOverlay"_s);
    }
    // Null both without an overlay and with an overlay that shows no card. Tests use the null to
    // tell that nothing shows.
    [[nodiscard]] QWidget *card() const { return overlay() ? overlay()->card() : nullptr; }
    // The card shows that page, in its place.
    void waitForCardPage(const QString &name)
    {
        // Card pages are told apart by object name. Waiting for the child to exist is enough,
        // since the animation is then brought to its end.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return card() && card()->findChild<QWidget *>(name) != nullptr; }, kStateWaitMs))
            << name.toStdString() << " on the card";
        // Puts the card in its final place at once. Without it the next click or geometry check
        // could meet the card on its way.
        overlay()->finishAnimations();
    }
    template <class W = QWidget> W *onCard(const QString &name) const
    {
        // A missing card and a missing child both give null. A check that something is absent
        // therefore means little unless waitForCardPage() has first shown that the card is there.
        return card() ? card()->findChild<W *>(name) : nullptr;
    }
    void tapOnCard(const QString &name)
    {
        // Doesn't wait: the control has to be on the card already, so call waitForCardPage() or
        // waitPoll() before it.
        QWidget *control = onCard(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        click(control);
    }
    // Chooses the option of the question shown.
    void pick(int option)
    {
        QWidget *page = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Options are taken from the current page of the stack, because the pages of the
                // other questions carry children of the same name. The page is read again on each
                // try, in case the card has replaced it.
                page = onCard<QStackedWidget>(u"pollQuestionPages"_s)
                           ? onCard<QStackedWidget>(u"pollQuestionPages"_s)->currentWidget()
                           : nullptr;
                // The option counts from zero, so there must be more options than its number:
                // pick(2) waits for at least three.
                return page && page->findChildren<QWidget *>(u"pollOption"_s).size() > option;
            },
            kStateWaitMs));
        click(page->findChildren<QWidget *>(u"pollOption"_s).at(option));
        // The reply button turns tappable once the choice has arrived, so a tap on "pollReply"
        // straight after pick() isn't lost.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *reply = onCard<ui::PriorityButton>(u"pollReply"_s);
                return reply && reply->tappable();
            },
            kStateWaitMs));
    }
    [[nodiscard]] QStringList votesShown() const
    {
        // One text for each option, in the order findChildren gives, so the lists in the tests
        // compare place by place. Without a card the list is empty.
        QStringList texts;
        if (card())
            for (auto *label : card()->findChildren<ui::KitLabel *>(u"answerVotes"_s))
                texts << label->text();
        return texts;
    }
    // The card draws the holder's state on the next turn: waits for the labels themselves.
    void waitForVotes(const QStringList &expected)
    {
        // Uses EXPECT, so a test goes on after wrong counts. On failure it prints the labels as
        // they are after the wait has run out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return votesShown() == expected; }, kStateWaitMs))
            << votesShown().join(u", "_s).toStdString();
    }

    static QString channel() { return u"poll:%1"_s.arg(QString::fromLatin1(kRoom)); }
    // Another member of the meeting on its poll channel.
    RealtimeNodePeer &member(const std::string &user)
    {
        // The base must be named: this one-argument member() hides the base's, so a plain call
        // with two arguments wouldn't compile.
        return MeetingRealtimeE2eFixture::member(user, channel());
    }
    static bool answers(RealtimeNodePeer &voter, const std::string &pollId,
                        const std::string &questionId, const QString &option)
    {
        // Has the same shape as the frame Bob's page is expected to publish. The option's id goes
        // in twice, as "id" and as "answerConfigId", and "customValue" is an explicit null, not a
        // missing key.
        const QJsonObject data{
            {u"type"_s, u"giveAnswerRequest"_s},
            {u"payload"_s, QJsonObject{{u"pollId"_s, QString::fromStdString(pollId)},
                                       {u"questionId"_s, QString::fromStdString(questionId)},
                                       {u"answers"_s, QJsonArray{QJsonObject{
                                                          {u"id"_s, option},
                                                          {u"answerConfigId"_s, option},
                                                          {u"customValue"_s, QJsonValue()}}}}}},
            {u"runtimeType"_s, u"giveAnswer"_s}};
        // True only when the call to the Node client yields a value, so a publish that fails shows
        // up in the caller's ASSERT and not later as a wrong count.
        return voter.call(u"publish"_s, {{u"channel"_s, channel()}, {u"data"_s, data}}).has_value();
    }
    // The poll notices of that type the member heard.
    static int heard(const RealtimeNodePeer &peer, const QString &type)
    {
        // A member's events are of several kinds, so an entry counts only if it is a publication
        // and its data carries the type asked for. An entry without data or type compares unequal
        // and is skipped.
        return int(std::ranges::count_if(peer.events(), [&](const QJsonObject &e) {
            return e.value(u"event"_s) == u"publication"_s &&
                   e.value(u"data"_s).toObject().value(u"type"_s) == type;
        }));
    }
    // The poll frames of that type our user published, in order.
    std::vector<Json> published(const std::string &type)
    {
        // The list covers the whole test and is not reset between polls. A test with more than one
        // poll has to compare with the size it saw before.
        std::vector<Json> found;
        for (const auto &command : server().commandsOf("publish"))
            if (command.user == seed::bobId && command.body.contains("data") &&
                command.body["data"].value("type", "") == type)
                found.push_back(command.body["data"]);
        return found;
    }
    std::optional<v1::StartPollRequest> lastStart()
    {
        // Gives nullopt both when no such call was recorded and when its bytes don't parse.
        // Reading the raw bytes shows what was really sent, not what the holder meant to send.
        const auto call = faults().last(kStartPoll);
        if (!call)
            return std::nullopt;
        v1::StartPollRequest request;
        if (!request.ParseFromString(call->requestBytes))
            return std::nullopt;
        return request;
    }

    // The editor opened from "Create survey", shown in its popup.
    QWidget *openEditor()
    {
        // The function returns a pointer, so it can't use ASSERT; a missing button gives null and
        // the caller must check for it.
        auto *create = find<ui::PriorityButton>(u"createSurvey"_s);
        EXPECT_TRUE(create && create->tappable());
        if (!create)
            return nullptr;
        click(create);
        QWidget *editor = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (editor = find(u"pollEditor"_s)) != nullptr && editor->isVisible(); },
            kStateWaitMs));
        // Ends the popup's opening animation, so that later clicks land on the controls where they
        // will stay.
        if (auto *popup = window().findChild<ui::AnchoredPopup *>())
            popup->finishAnimations();
        return editor;
    }
    template <class W = QWidget> static QList<W *> shownIn(QWidget *root, const QString &name)
    {
        // isVisibleTo(root) asks whether the widget would show if root did, so it leaves out
        // controls that were hidden on their own, such as an "add" button at its limit, whatever
        // the state of the window.
        QList<W *> shown;
        for (W *w : root->findChildren<W *>(name))
            if (w->isVisibleTo(root))
                shown << w;
        return shown;
    }
    void tapLast(QWidget *root, const QString &name)
    {
        // "Last" is in findChildren order. The list is taken anew on each call, because rows come
        // and go between two taps.
        const auto shown = shownIn(root, name);
        ASSERT_FALSE(shown.isEmpty()) << name.toStdString();
        click(shown.last());
    }
    static QLineEdit *line(ui::AppTextField *field)
    {
        // Null when the field's input isn't a single-line edit.
        return qobject_cast<QLineEdit *>(field->input());
    }
    // Into the field as a person's click puts the keyboard there: the page reads keys by the
    // application's focus (Space is the microphone's elsewhere).
    void type(ui::AppTextField *field, const QString &text)
    {
        window().activateWindow();
        line(field)->setFocus();
        // Activating a window is asynchronous, so the focus has to be waited for. Keys sent
        // earlier could end up with the page, which has a use of its own for Space.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == line(field); },
                                    kStateWaitMs));
        // Selecting first makes the typed text replace what the field held, so type() can be used
        // on a filled field too.
        line(field)->selectAll();
        QTest::keyClicks(line(field), text);
        QApplication::processEvents();
    }
    void choose(QWidget *editor, const QString &dropdown, const QString &label)
    {
        // The item is found by its shown label, so the label must be in the language the page has
        // at that moment.
        auto *box = childNamed<ui::AppDropdown>(editor, dropdown);
        ASSERT_NE(box, nullptr) << dropdown.toStdString();
        box->toggle();
        // The list's opening is finished at once, so the item is in its final place when it is
        // clicked.
        box->list()->finishAnimations();
        ui::CheckmarkItem *item = nullptr;
        for (auto *candidate : box->list()->findChildren<ui::CheckmarkItem *>())
            if (candidate->label() == label)
                item = candidate;
        ASSERT_NE(item, nullptr) << label.toStdString();
        click(item);
        // The box shows the new label only after the choice has been taken over, so the caller can
        // send the draft right away.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->boxText() == label; }, kStateWaitMs));
    }
    // Fills every question and answer of the editor but the answers listed empty.
    void fill(QWidget *editor, const QSet<int> &emptyAnswers = {})
    {
        for (auto *field : shownIn<ui::AppTextField>(editor, u"questionField"_s))
            ASSERT_NO_FATAL_FAILURE(type(field, u"Where to?"_s));
        // The index runs over the answers shown in the whole editor, not per question. The text is
        // one higher: with {1} in a three-answer draft, the first field gets "Place 1", the second
        // stays blank and the third gets "Place 3".
        const auto fields = shownIn<ui::AppTextField>(editor, u"answerField"_s);
        for (int k = 0; k < fields.size(); ++k) {
            if (!emptyAnswers.contains(k)) {
                ASSERT_NO_FATAL_FAILURE(type(fields[k], u"Place %1"_s.arg(k + 1)));
            }
        }
    }

private:
    // Declared before the worker and the cubit, so the directory is removed after they are gone.
    QTemporaryDir m_stateDir;
    std::shared_ptr<core::SerialWorker> m_worker =
        std::make_shared<core::SerialWorker>(u"meeting-polls-e2e"_s);
    protocol::GrpcAuthInterceptor m_credentials; // the page's calls keep their own
    std::shared_ptr<auth::AuthCubit> m_auth;
    // A raw pointer on purpose: it isn't deleted here, since TearDown hands it to
    // keepForTheProcess().
    PollStack *m_stack = new PollStack;
    // Short names for the stack's members. Fields are initialized in the order they are declared,
    // so these references have to stay below m_stack.
    std::unique_ptr<polls::PollCentrifugeServiceImpl> &m_service = m_stack->service;
    std::unique_ptr<polls::PollDataSource> &m_source = m_stack->source;
    std::unique_ptr<polls::PollRepository> &m_repository = m_stack->repository;
    std::weak_ptr<polls::PollBloc> m_poll;
};

// Walks the editor through its limits, then an incomplete draft, then a valid one, and compares
// the request that goes out with what was chosen. After the trimming one question with three
// answers is left, and the rest of the test counts on that.
TEST_F(MeetingPollsE2eTest, TheEditorFromMeetingManageChecksTheDraftAndStartsThePoll)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator(true));
    ASSERT_NO_FATAL_FAILURE(openMeetingManage());
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr);

    // The limits of the draft, as a person reaches them.
    for (int k = 0; k < 4; ++k)
        click(childNamed<QWidget>(editor, u"addQuestion"_s));
    // The draft opens with one question, so four clicks make five. The button is hidden at that
    // number, which is why the next line looks for shown ones only.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(editor, u"questionCard"_s).size() == 5; },
                                kStateWaitMs));
    EXPECT_TRUE(shownIn(editor, u"addQuestion"_s).isEmpty()) << "five questions at most";
    for (int left = 4; left >= 1; --left) {
        ASSERT_NO_FATAL_FAILURE(tapLast(editor, u"deleteQuestion"_s));
        // Each removal must be seen before the next tap; otherwise tapLast() could hit the row
        // that is just going.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return shownIn(editor, u"questionCard"_s).size() == left; }, kStateWaitMs));
    }
    EXPECT_TRUE(shownIn(editor, u"deleteAnswer"_s).isEmpty()) << "two answers: no trash";
    click(childNamed<QWidget>(editor, u"addAnswer"_s));
    // The number of trash buttons goes from none to three, not to one: at two answers none may be
    // removed, and at three any may.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(editor, u"deleteAnswer"_s).size() == 3; },
                                kStateWaitMs))
        << "three answers: every row has its trash";
    click(childNamed<QWidget>(editor, u"addAnswer"_s));
    click(childNamed<QWidget>(editor, u"addAnswer"_s));
    // Three answers and two clicks make five.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(editor, u"answerField"_s).size() == 5; },
                                kStateWaitMs));
    EXPECT_TRUE(shownIn(editor, u"addAnswer"_s).isEmpty()) << "five answers at most";
    for (int left = 4; left >= 3; --left) {
        ASSERT_NO_FATAL_FAILURE(tapLast(editor, u"deleteAnswer"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return shownIn(editor, u"answerField"_s).size() == left; }, kStateWaitMs));
    }

    // An empty answer is marked alone, and nothing goes out.
    ASSERT_NO_FATAL_FAILURE(fill(editor, {1}));
    click(childNamed<QWidget>(editor, u"startPoll"_s));
    auto fields = shownIn<ui::AppTextField>(editor, u"answerField"_s);
    ASSERT_EQ(fields.size(), 3);
    // The mark on the empty field is waited for first. Once it is there the draft has been
    // checked, so the other fields without a mark and the missing call mean something; looked at
    // earlier they would pass for any editor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields[1]->messageText() == u"Must be filled"_s; },
                                kStateWaitMs));
    EXPECT_EQ(fields[0]->messageText(), QString());
    EXPECT_EQ(fields[2]->messageText(), QString());
    EXPECT_EQ(childNamed<ui::AppTextField>(editor, u"questionField"_s)->messageText(), QString());
    EXPECT_EQ(callsSent(kStartPoll), 0);
    ASSERT_NO_FATAL_FAILURE(type(fields[1], u"Place 2"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fields[1]->messageText().isEmpty(); }, kStateWaitMs))
        << "typing takes the mark away";

    ASSERT_NO_FATAL_FAILURE(choose(editor, u"durationDropdown"_s, u"5 min"_s));
    ASSERT_NO_FATAL_FAILURE(choose(editor, u"audienceDropdown"_s, u"For listeners"_s));
    // A QPointer turns null when the widget is deleted, so the wait is for the editor to be
    // destroyed and not merely hidden.
    QPointer<QWidget> shown = editor;
    click(childNamed<QWidget>(editor, u"startPoll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, kStateWaitMs))
        << "a started poll closes the editor";
    const auto sent = lastStart();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->roomid(), kRoom);
    EXPECT_EQ(sent->roomsid(),
              room::currentRoomMeta(meeting().state()).roomSessionId.toStdString());
    // The comparison above would also pass if both sides were empty, so the id is checked on its
    // own.
    EXPECT_FALSE(sent->roomsid().empty());
    // Five minutes in seconds: 5 * 60 = 300.
    EXPECT_EQ(sent->settings().timer(), 300);
    ASSERT_EQ(sent->settings().audience_size(), 1);
    EXPECT_EQ(sent->settings().audience(0), v1::ROOM_PERMISSION_SEND_CHAT);
    ASSERT_EQ(sent->questions_size(), 1);
    EXPECT_EQ(sent->questions(0).answers_size(), 3);
    // The second answer is the one that was blank in the refused draft, so this shows the later
    // text was sent and not the earlier state.
    EXPECT_EQ(sent->questions(0).answers(1).answer(), "Place 2");

    // A moderator outside the listeners' poll follows its results; the section waits for it.
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    // The button is looked up again, as this is its state after the editor has closed. It was
    // tappable in openEditor().
    auto *create = find<ui::PriorityButton>(u"createSurvey"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !create->tappable(); }, kStateWaitMs))
        << "no second poll while one runs";
}

TEST_F(MeetingPollsE2eTest, ARefusedStartSaysWhyAndKeepsTheDraftAndNoTimerSendsNone)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(openMeetingManage());
    QWidget *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(fill(editor));
    {
        // The lock lives only in its block. It is not held while the event loop runs and the
        // server answers the click.
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = true;
    }
    click(childNamed<QWidget>(editor, u"startPoll"_s));
    // The label exists with an empty text from the start, so its text is what to wait for.
    auto *failure = childNamed<ui::KitLabel>(editor, u"startFailure"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failure->text().isEmpty(); }, kStateWaitMs));
    EXPECT_EQ(failure->text(), u"Failed to create poll"_s);
    // Exactly one: the refused call isn't repeated without another click.
    EXPECT_EQ(callsSent(kStartPoll), 1);
    EXPECT_EQ(line(childNamed<ui::AppTextField>(editor, u"questionField"_s))->text(),
              u"Where to?"_s)
        << "the draft stays";
    EXPECT_TRUE(childNamed<ui::PriorityButton>(editor, u"startPoll"_s)->tappable());

    {
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = false;
    }
    QPointer<QWidget> shown = editor;
    click(childNamed<QWidget>(editor, u"startPoll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, kStateWaitMs));
    const auto sent = lastStart();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->settings().timer(), 0) << "\"No timer\" sends no time";
    // Unlike Alice's default, which names one right, the editor's choice of everyone lists seven;
    // a listeners' poll lists one.
    EXPECT_EQ(sent->settings().audience_size(), 7) << "for everyone: every right";
    EXPECT_EQ(sent->questions(0).question(), "Where to?");
}

// Bob answers in the audience; the counts come from the other members and speak his language.
TEST_F(MeetingPollsE2eTest, AnAnswerGoesOutAsItsFrameAndTheCountsFollowTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(join());
    const std::string pollId = startPoll({{"q1", {"a1", "a2", "a3"}}}, {.allowChange = true});
    ASSERT_FALSE(pollId.empty());
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    tapOnCard(u"pollStart"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    EXPECT_FALSE(onCard<ui::PriorityButton>(u"pollReply"_s)->tappable()) << "nothing chosen yet";
    ASSERT_NO_FATAL_FAILURE(pick(2));
    tapOnCard(u"pollReply"_s);
    // The frame travels to the server, and the test reads the server's record, so a tap doesn't
    // make it visible at once.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !published("giveAnswerRequest").empty(); }, kStateWaitMs));
    // Json is the ordered kind, whose objects compare member by member in sequence. The order of
    // the keys counts here as well as their values.
    EXPECT_EQ(published("giveAnswerRequest").front(),
              Json::parse(R"({"type":"giveAnswerRequest","payload":{"pollId":")" + pollId +
                          R"(","questionId":"q1","answers":[{"id":"a3","answerConfigId":"a3",)"
                          R"("customValue":null}]},"runtimeType":"giveAnswer"})"));
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollCompleted"_s));
    tapOnCard(u"pollReturn"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    // The single vote is Bob's own on "a3". English needs the singular here and the plural for
    // zero.
    waitForVotes({u"0 answers"_s, u"0 answers"_s, u"1 answer"_s});

    struct Step {
        const char *voter; // nullptr: five voters of the server, each on the first option
        const char *option;
        Language language;
        QStringList shown;
    };
    // The expected rows add up: "a3" goes from Bob's 1 to 2 and 3, then "a2" gets 1, then five
    // server voters bring "a1" from 0 to 5. The numbers are picked for Russian plurals too, whose
    // three forms show with 1, 3 and 5.
    const Step steps[] = {
        {"user-carol", "a3", Language::en, {u"0 answers"_s, u"0 answers"_s, u"2 answers"_s}},
        {"user-dave", "a3", Language::ru, {u"0 ответов"_s, u"0 ответов"_s, u"3 ответа"_s}},
        {"user-erin", "a2", Language::ru, {u"0 ответов"_s, u"1 ответ"_s, u"3 ответа"_s}},
        {nullptr, "a1", Language::ru, {u"5 ответов"_s, u"1 ответ"_s, u"3 ответа"_s}},
    };
    for (const Step &step : steps) {
        // The language changes before the vote comes in, so the labels have to follow both. The
        // fourth step keeps Russian and changes the counts alone.
        LocalizationScope::of(&window())->setTexts(LocalizedTexts(step.language));
        if (step.voter)
            ASSERT_TRUE(answers(member(step.voter), pollId, "q1", QString::fromLatin1(step.option)))
                << step.voter;
        else
            server().polls().startVoters(kRoom, 5, 10ms);
        waitForVotes(step.shown);
    }
}

TEST_F(MeetingPollsE2eTest, AGivenAnswerChangesOnlyWhereThePollAllowsIt)
{
    ASSERT_NO_FATAL_FAILURE(join());
    for (const bool allowChange : {true, false}) {
        SCOPED_TRACE(allowChange ? "changes allowed" : "no changes");
        // The record grows over both rounds. The first starts at 0 and ends at 2 (answer and
        // change); the second starts at 2 and must end at 3, since its answer can't be changed.
        const std::size_t before = published("giveAnswerRequest").size();
        const std::string pollId =
            startPoll({{"q1", {"a1", "a2"}}, {"q2", {"b1", "b2"}}}, {.allowChange = allowChange});
        ASSERT_FALSE(pollId.empty());
        // In the second round the holder still has the first, ended poll, so the wait is for the
        // new id and not just for any poll.
        ASSERT_TRUE(waitPoll([&](const PollState &s) {
            return s.statePoll && s.statePoll->id == QString::fromStdString(pollId);
        }));
        ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
        tapOnCard(u"pollStart"_s);
        ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
        ASSERT_NO_FATAL_FAILURE(pick(0));
        tapOnCard(u"pollReply"_s);
        // Question one is answered and question two is open, so the index goes from 0 to 1. The
        // test then steps back to look at the answered question.
        ASSERT_TRUE(waitPoll([](const PollState &s) { return s.selectedQuestionIndex == 1; }))
            << "the reply moves on to the open question";
        tapOnCard(u"pollPrevious"_s);
        ASSERT_TRUE(waitPoll([](const PollState &s) { return s.selectedQuestionIndex == 0; }));
        if (allowChange) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return onCard(u"pollChangeDecision"_s); }, kStateWaitMs));
            tapOnCard(u"pollChangeDecision"_s);
            ASSERT_TRUE(waitPoll([](const PollState &s) {
                return !s.statePoll->questions[0].isAnswered;
            })) << "the decision is open again";
            ASSERT_NO_FATAL_FAILURE(pick(1));
            tapOnCard(u"pollReply"_s);
            // The first answer and the changed one make two frames; the last of them is the new
            // choice.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return published("giveAnswerRequest").size() == before + 2; }, kStateWaitMs));
            EXPECT_EQ(published("giveAnswerRequest").back()["payload"]["answers"][0]["id"], "a2")
                << "the new choice goes out";
        } else {
            // Waiting for this label makes sure the answered question is drawn. Only then do the
            // missing change button and the unchanged number of frames prove anything.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    auto *reply = onCard<ui::PriorityButton>(u"pollReply"_s);
                    return reply && reply->label() == u"Answer already selected"_s;
                },
                kStateWaitMs));
            EXPECT_FALSE(onCard<ui::PriorityButton>(u"pollReply"_s)->tappable());
            EXPECT_EQ(onCard(u"pollChangeDecision"_s), nullptr);
            EXPECT_EQ(published("giveAnswerRequest").size(), before + 1);
        }
        // The round's poll is ended and seen as ended before the next one is started.
        endPoll(pollId);
        ASSERT_TRUE(waitPoll(
            [](const PollState &s) { return s.pollStateStatus == PollStateStatus::ended; }));
    }
}

TEST_F(MeetingPollsE2eTest, TheTimerCountsDownOnTheCardUntilThePollEnds)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ManualClock clock; // the countdown's second ticks from now on
    const std::string pollId = startPoll({{"q1", {"a1", "a2"}}}, {.timer = 60});
    ASSERT_FALSE(pollId.empty());
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    tapOnCard(u"pollStart"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    // Finds the label on each call; an empty text means there is none on the card.
    const auto shown = [this] {
        auto *countdown = onCard<ui::KitLabel>(u"pollCountdown"_s);
        return countdown ? countdown->text() : QString();
    };
    // The server tells the time gone by its own clock when Bob's channel opens: seconds may be
    // gone already on a slow run.
    const int left = PollCountdown().remaining().value_or(0);
    // At least two seconds must be left, because the test advances one second and then left - 1
    // more, and both steps have to be real ones.
    ASSERT_TRUE(left >= 2 && left <= 60) << left;
    // Minutes and seconds with two digits each behind a fixed "00:": 60 gives "00:01:00" and 59
    // gives "00:00:59".
    const auto clockText = [](int seconds) {
        return u"00:%1:%2"_s.arg(seconds / 60, 2, 10, QChar(u'0'))
            .arg(seconds % 60, 2, 10, QChar(u'0'));
    };
    EXPECT_EQ(shown(), clockText(left));
    clock.advance(1s);
    EXPECT_EQ(shown(), clockText(left - 1));
    // With the second already gone this adds up to exactly left, so the countdown reaches zero and
    // must stop there.
    clock.advance(std::chrono::seconds(left - 1));
    EXPECT_EQ(shown(), u"00:00:00"_s);
    EXPECT_FALSE(PollCountdown().isRunning());

    // The manual clock drives only the countdown on Bob's side, so the server's poll is ended by
    // hand.
    endPoll(pollId);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollCompleted"_s));
    EXPECT_EQ(onCard<ui::KitLabel>(u"pollTitle"_s)->text(), u"Poll completed"_s);
}

TEST_F(MeetingPollsE2eTest, AModeratorEndsThePollForEveryone)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    // Carol joins before the poll starts, so she is on the channel when the notice of its end goes
    // out.
    RealtimeNodePeer &carol = member("user-carol");
    const std::string pollId = startPoll({{"q1", {"a1", "a2"}}});
    ASSERT_FALSE(pollId.empty());
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    tapOnCard(u"pollStart"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    // Ending takes two taps: the first only brings up the confirmation, the second sends the
    // request.
    tapOnCard(u"pollEndSurvey"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollEndConfirmation"_s));
    tapOnCard(u"pollConfirmEnd"_s);

    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAborted"_s));
    // The text holds a U+2028 line separator, not "\n", so the two sentences are one label.
    EXPECT_EQ(onCard<ui::KitLabel>(u"pollLine"_s)->text(),
              u"Moderator ended the poll.\u2028Thank you for your responses."_s);
    ASSERT_EQ(published("abortPollRequest").size(), 1U);
    // The key order counts here too, and so does the lack of any payload beyond the poll's id.
    EXPECT_EQ(published("abortPollRequest").front(),
              Json::parse(R"({"type":"abortPollRequest","payload":{"pollId":")" + pollId +
                          R"("},"runtimeType":"abortPoll"})"));
    // Equal to one, so a notice that arrives twice by then would fail as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard(carol, u"pollAborted"_s) == 1; }, kStateWaitMs))
        << "the other members hear of it too";
    tapOnCard(u"pollClose"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card() == nullptr; }, kStateWaitMs));
}

// A listeners' poll: a speaker is not asked, a moderator follows its results.
TEST_F(MeetingPollsE2eTest, OutsideTheAudienceASpeakerSeesNothing)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(room::isSpeaker(room::localParticipantMetaOf(meeting().state())))
        << "bob shares his camera and microphone";
    // Bob's rights are checked before the poll starts, because the whole case rests on him being a
    // speaker when it begins.
    ASSERT_FALSE(startPoll({{"q1", {"a1", "a2"}}}, kListeners).empty());
    // The holder has read the running poll once its channel stands.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto subscribes = server().commandsOf("subscribe");
            return openCalls() == 0 && std::ranges::any_of(subscribes, [](const auto &c) {
                       return c.user == seed::bobId;
                   });
        },
        kStateWaitMs))
        << "the poll channel is opened";
    // An absence can't be waited for. Once the subscribe has been seen and no call is open, a few
    // turns of the event loop give a wrongly shown card the chance to appear before the checks.
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    EXPECT_EQ(pollHolder().state().pollStateStatus, PollStateStatus::initial);
    EXPECT_EQ(card(), nullptr) << "nothing shows";
}

TEST_F(MeetingPollsE2eTest, OutsideTheAudienceAModeratorSeesTheResultsOnly)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_FALSE(startPoll({{"q1", {"a1", "a2"}}}, kListeners).empty());
    // The results come up directly on the answering page, without the start prompt that someone in
    // the audience gets first.
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    EXPECT_EQ(onCard(u"pollOption"_s), nullptr) << "no choices, only the results";
    // One label for each of the two options: the counts are there although nothing can be chosen.
    EXPECT_EQ(votesShown().size(), 2);
    EXPECT_FALSE(onCard<ui::PriorityButton>(u"pollReply"_s)->tappable());
}

TEST_F(MeetingPollsE2eTest, CreateSurveyWaitsForTheRunningPoll)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(openMeetingManage());
    auto *create = find<ui::PriorityButton>(u"createSurvey"_s);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->tappable());
    const std::string pollId = startPoll({{"q1", {"a1", "a2"}}});
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !create->tappable(); }, kStateWaitMs));
    endPoll(pollId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->tappable(); }, kStateWaitMs))
        << "an ended poll lets the next one start";

    // Held as a QPointer because the editor is expected to be deleted along with the page.
    QPointer<QWidget> editor = openEditor();
    ASSERT_FALSE(editor.isNull());
    // TearDown calls leavePage() again, so it has to put up with a second call.
    leavePage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, kStateWaitMs))
        << "the editor goes with the meeting";
}

TEST_F(MeetingPollsE2eTest, AGuestAnswersPollsButHasNoPollsSection)
{
    ASSERT_NO_FATAL_FAILURE(join(kRoom, true));
    ASSERT_FALSE(startPoll({{"q1", {"a1", "a2"}}}).empty());
    // The card is waited for first, so the page is up and knows of the poll before the two checks
    // for missing widgets.
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    EXPECT_EQ(find<polls::PollsSection>(u"pollsSection"_s), nullptr);
    EXPECT_EQ(find<ui::PriorityButton>(u"createSurvey"_s), nullptr);
}

TEST_F(MeetingPollsE2eTest, PastPollsAreListedAndOpenTheirResults)
{
    // The seeded room holds one finished poll; two more make three.
    for (int k = 2; k <= 3; ++k) {
        const std::string pollId = startPoll({{"q1", {"a1", "a2"}}});
        // The server numbers polls in sequence, and the seeded one is the first, so the loop
        // starts at 2. Later checks rely on "poll-2".
        ASSERT_EQ(pollId, "poll-" + std::to_string(k));
        endPoll(pollId);
    }
    // Bob joins after both polls have ended, so his list can't come from notices he heard and has
    // to be asked for.
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(openMeetingManage());
    auto *section = find<polls::PollsSection>(u"pollsSection"_s);
    // A new lookup on each call, since the rows may be rebuilt when the results close.
    const auto rows = [section] { return section->findChildren<QWidget *>(u"pollRow"_s); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; }, 3 * kStateWaitMs))
        << "the ids come after their quiet time";
    // Collects every non-empty label of the rows, so the comparison also fails if a row shows any
    // text besides its title.
    QStringList titles;
    for (QWidget *row : rows())
        for (auto *label : row->findChildren<ui::KitLabel *>())
            if (!label->text().isEmpty())
                titles << label->text();
    EXPECT_EQ(titles, QStringList({u"Poll 1"_s, u"Poll 2"_s, u"Poll 3"_s}));
    const auto listed = faults().last(kGetPolls);
    ASSERT_TRUE(listed.has_value());
    v1::GetPollsRequest meetingPolls;
    ASSERT_TRUE(meetingPolls.ParseFromString(listed->requestBytes));
    EXPECT_EQ(meetingPolls.externalid(), kRoom) << "the page told the holder its meeting";
    EXPECT_FALSE(meetingPolls.sessionid().empty());

    // Rows count from zero: this is "Poll 2", whose id must then be in the GetPoll request.
    click(rows()[1]);
    // Searched in the whole window, because these labels are on the results page and not on the
    // card. Two options make two labels, which shows that the poll has been loaded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChildren<ui::KitLabel *>(u"answerVotes"_s).size() == 2; },
        kStateWaitMs));
    auto *results = find<QWidget>(u"pollResultsPage"_s);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(section->isVisible()) << "the results take the side panel's place";
    EXPECT_EQ(childNamed<ui::KitLabel>(results, u"resultsTitle"_s)->text(), u"Poll 2"_s);
    const auto asked = faults().last(kGetPoll);
    ASSERT_TRUE(asked.has_value());
    v1::GetPollRequest request;
    ASSERT_TRUE(request.ParseFromString(asked->requestBytes));
    EXPECT_EQ(request.pollid(), "poll-2");

    click(childNamed<QWidget>(results, u"resultsBack"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3 && rows()[0]->isVisible(); },
                                kStateWaitMs));
    // The results are opened a second time to try the other way out: "back" returns to the list,
    // "close" shuts the drawer.
    click(rows()[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>(u"resultsClose"_s); }, kStateWaitMs));
    click(find<QWidget>(u"resultsClose"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !meeting().state().view.openDrawer; }, kStateWaitMs))
        << "the side panel closes";
}

TEST_F(MeetingPollsE2eTest, ARenewedTokenAndALostConnectionKeepThePollAndBobsAnswers)
{
    {
        std::scoped_lock lock(state().mutex);
        // Set before the join, so the tokens Bob's connection starts with already have the short
        // life and run out during the test.
        state().realtimeTokens.lifetime = 3s;
    }
    ASSERT_NO_FATAL_FAILURE(join());
    const std::string pollId = startPoll({{"q1", {"a1", "a2"}}, {"q2", {"b1", "b2"}}});
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    tapOnCard(u"pollStart"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    ASSERT_NO_FATAL_FAILURE(pick(1));
    tapOnCard(u"pollReply"_s);
    ASSERT_TRUE(waitPoll([](const PollState &s) { return s.selectedQuestionIndex == 1; }));
    ASSERT_TRUE(answers(member("user-carol"), pollId, "q1", u"a2"_s));
    // Bob's vote and Carol's, both on "a2", which is the option at index 1.
    ASSERT_TRUE(waitPoll(
        [](const PollState &s) { return s.statePoll->questions[0].answers[1].votes == 2; }));

    // The connection's token runs out while the poll runs: a fresh one keeps it.
    const int tokens = callsSent(kConnectionToken);
    // The count is compared with the one taken just before, as joining has already asked for
    // tokens. A lifetime of 3 s is why the wait is longer than usual.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return callsSent(kConnectionToken) > tokens; }, 3 * kStateWaitMs))
        << "the connection's token is renewed";

    // Back on the channel after a lost connection, the server tells where the poll stands.
    const auto subscribes = [this] {
        return std::ranges::count_if(server().commandsOf("subscribe"),
                                     [](const auto &c) { return c.user == seed::bobId; });
    };
    // Counted before the connections are dropped, so one more subscribe from Bob can only come
    // from the time after. No open call then means that what he asks for on his return has been
    // answered.
    const auto before = subscribes();
    server().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return subscribes() > before && openCalls() == 0; },
                                3 * kStateWaitMs))
        << "the channel is subscribed again";
    // The votes were 2 before the drop as well, so the point is that they are still 2 along with
    // Bob's own mark: neither lost nor counted twice.
    ASSERT_TRUE(waitPoll([](const PollState &s) {
        const auto &q1 = s.statePoll->questions[0];
        return s.pollStateStatus == PollStateStatus::started && q1.isAnswered &&
               q1.answers[1].isSelected && q1.answers[1].votes == 2;
    })) << "Bob's answer and the counts come back";
    // The card stood on the second question; the counts to check belong to the first.
    tapOnCard(u"pollPrevious"_s);
    waitForVotes({u"0 answers"_s, u"2 answers"_s});
}

TEST_F(MeetingPollsE2eTest, GrabsThePlacedCardAndSectionInBothLanguagesAndSizes)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModerator());
    ASSERT_NO_FATAL_FAILURE(openMeetingManage());
    ASSERT_FALSE(startPoll({{"q1", {"a1", "a2", "a3"}}}).empty());
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    // The list arrives later than the card, so it is waited for; otherwise the pictures might show
    // an empty section.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window().findChildren<QWidget *>(u"pollRow"_s).isEmpty(); },
                        3 * kStateWaitMs))
        << "the meeting's polls are listed";
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)})
        for (const Language language : {Language::en, Language::ru}) {
            // Window and view are both resized, and the layout settles over the event loop's next
            // turns, before anything is measured or grabbed.
            window().resize(size);
            router().view()->resize(size);
            LocalizationScope::of(&window())->setTexts(LocalizedTexts(language));
            for (int k = 0; k < 5; ++k)
                QApplication::processEvents();
            // For example "meeting_polls_800x600_ru", so that the four pictures don't overwrite
            // each other.
            const QString name = u"meeting_polls_%1x%2_%3"_s.arg(size.width())
                                     .arg(size.height())
                                     .arg(language == Language::ru ? u"ru"_s : u"en"_s);
            EXPECT_FALSE(grabToPng(window(), name).isEmpty()) << name.toStdString();
            // A small stage gives the card the room there is; its action stays on it.
            const QWidget *slot = find(u"pollCardSlot"_s);
            EXPECT_LE(card()->height(), polls::PollOverlay::kHeight) << name.toStdString();
            // The card's corner is mapped into the slot's coordinates, since contains() only means
            // something when both rectangles share an origin.
            EXPECT_TRUE(slot->rect().contains(QRect(card()->mapTo(slot, QPoint()), card()->size())))
                << name.toStdString();
            EXPECT_EQ(card()->size(), slot->size()) << name.toStdString();
            // At 800 by 600 the card may be lower than its full height, so the button's rectangle
            // is checked against the card it is on.
            const QWidget *start = onCard(u"pollStart"_s);
            EXPECT_TRUE(
                card()->rect().contains(QRect(start->mapTo(card(), QPoint()), start->size())))
                << name.toStdString();
            EXPECT_EQ(onCard<ui::KitLabel>(u"pollTitle"_s)->text(),
                      language == Language::ru ? u"Начать опрос"_s : u"Start survey"_s)
                << "the card follows the language";
        }
}

TEST_F(MeetingPollsE2eTest, OnAPhoneTheCardSitsInTheStagesCornerWithinItsWidth)
{
    // Overridden before the join, because the page is built then.
    core::overridePlatformFlags(core::PlatformFlags{.handsetPlatformFlag = true});
    // The flags are global to the process. The guard puts them back on every way out, also when an
    // ASSERT returns early, so later tests get the desktop page again.
    const auto desktopAgain = qScopeGuard([] { core::overridePlatformFlags(std::nullopt); });
    ASSERT_NO_FATAL_FAILURE(join());
    window().resize(core::kHandsetWindowSize);
    router().view()->resize(core::kHandsetWindowSize);
    auto *handset = window().findChild<room::HandsetMeetingPage *>();
    ASSERT_NE(handset, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handset->isVisible(); }, kStateWaitMs));
    const std::string pollId = startPoll({{"q1", {"a1", "a2", "a3"}}});
    ASSERT_FALSE(pollId.empty());
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollStartPrompt"_s));
    // Stage and overlay are both mapped to the handset page before they are compared. QRect's
    // bottom() is the last row inside, but as both sides use it the difference is still the gap of
    // 8.
    const auto placedOnStage = [&] {
        const QWidget *stage = handset->stage();
        const QRect onStage(stage->mapTo(handset, QPoint()), stage->size());
        const QRect placed(overlay()->mapTo(handset, QPoint()), overlay()->size());
        EXPECT_TRUE(onStage.contains(placed)) << "within the phone's stage";
        EXPECT_EQ(placed.left() - onStage.left(), 8);
        EXPECT_EQ(onStage.bottom() - placed.bottom(), 8) << "in its bottom-left corner";
        EXPECT_LT(overlay()->width(), polls::PollOverlay::kWidth) << "a phone is narrower";
        EXPECT_EQ(card()->size(), overlay()->size());
    };
    placedOnStage();
    const QWidget *start = onCard(u"pollStart"_s);
    EXPECT_TRUE(card()->rect().contains(QRect(start->mapTo(card(), QPoint()), start->size())))
        << "its action stays on it";
    for (const Language language : {Language::en, Language::ru}) {
        LocalizationScope::of(&window())->setTexts(LocalizedTexts(language));
        QTest::qWait(0);
        const QString name = u"handset-poll-card-"_s + (language == Language::ru ? u"ru" : u"en");
        EXPECT_FALSE(grabToPng(window(), name).isEmpty()) << name.toStdString();
    }
    // Back to English after the pictures, so the rest of the test doesn't depend on the order of
    // the loop.
    LocalizationScope::of(&window())->setTexts(LocalizedTexts(Language::en));

    tapOnCard(u"pollStart"_s);
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollAnswering"_s));
    ASSERT_NO_FATAL_FAILURE(pick(1));
    tapOnCard(u"pollReply"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !published("giveAnswerRequest").empty(); }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(waitForCardPage(u"pollCompleted"_s));

    // A page pushed over the meeting and the pulled-out menu cover the card; it comes back.
    handset->push(room::HandsetPage::alerts);
    // Checked without a wait: the card must be hidden as soon as push() returns, and back again as
    // soon as back() does.
    EXPECT_FALSE(overlay()->isVisible());
    handset->back();
    EXPECT_TRUE(overlay()->isVisible());
    room::PullUpMenuScaffold *scaffold = handset->scaffold();
    scaffold->animateMenuSheet(scaffold->largestSize());
    // The menu sheet moves by animation, unlike the pushed page, so here the card's going and
    // coming back are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay()->isVisible(); }, kStateWaitMs));
    scaffold->animateMenuSheet(room::PullUpMenuScaffold::kSmallestSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay()->isVisible(); }, kStateWaitMs));
    // The placement is measured once more, as the card must return to the same corner after being
    // covered.
    placedOnStage();
}

} // namespace
} // namespace kelvara::testing
