/*
 * Starts a poll on a running backend and builds the client side that follows it, up to an overlay
 * in a shown window. followingAPollOver() runs the steps in order: construct, start the poll with
 * a direct gRPC call, then connect the holder and wait until the overlay has a card. A failed step
 * leaves its reason in m_error, which is printed before null is returned. The countdown is shared
 * by the whole process, so the destructor stops it.
 */
#include "poll_bench_stack.h"

#include "core/texts/localization_scope.h"
#include "features/polls/state/poll_countdown.h"
#include "grpc/backend_state.h"
#include "protocol/backend/polls/grpc_poll_calls.h"
#include "ui_kit/theme/theme_extensions.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"

#include <QTest>

#include <grpcpp/grpcpp.h>
#include <qcoro/qcorotask.h>

#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace kelvara::bench {

namespace seed = backend::seed;

namespace {

// Given both to the overlay and to the Connect event, so the two agree on what the participant may
// do.
models::ParticipantMeta moderator()
{
    models::ParticipantMeta meta;
    meta.permissions = {models::ParticipantPermissions::moderateRoom,
                        models::ParticipantPermissions::modifyPermissions};
    return meta;
}

} // namespace

PollStack::PollStack(const backend::BackendAddresses &addresses)
    : m_addresses(addresses)
    , m_calls(addresses, seed::aliceToken, seed::aliceValidationKey)
{
    m_error = m_calls.error();
    polls::PollConnectionOptions options; // the shipped pacing
    options.address = [url = addresses.realtimeUrl()] { return url; };
    // Service and source need each other: the source takes the service by reference, and the
    // service gets its tokens from the source. Capturing this breaks the circle, as m_source is
    // looked up when a token is wanted. No token may be asked for before m_source is set below.
    options.connectionToken = [this] { return m_source->freshConnectionToken(); };
    options.channelToken = [this](QString roomId) {
        return m_source->freshSubscriptionToken(std::move(roomId));
    };
    m_service = std::make_unique<polls::PollCentrifugeServiceImpl>(std::move(options));
    m_source = std::make_unique<polls::PollDataSource>(
        std::make_unique<protocol::GrpcPollCalls>(m_calls.calls()), *m_service);
    m_repository = std::make_unique<polls::PollRepository>(*m_source, m_log);
    polls::PollRepository &r = *m_repository;
    m_holder = std::make_unique<polls::PollBloc>(polls::PollUseCases{
        polls::ConnectPollServiceUseCase(r), polls::ClosePollConnectionUseCase(r),
        polls::WatchPollEventsUseCase(r), polls::GivePollAnswerUseCase(r),
        polls::AbortPollUseCase(r), polls::GetPollUseCase(r), polls::GetPollIdsUseCase(r)});

    ui::ThemeScope::install(&m_window, ui::ThemeExtensions::dark());
    new LocalizationScope(&m_window, LocalizedTexts(Language::en));
    m_window.resize(1280, 720);
    m_overlay = new polls::PollOverlay({.poll = m_holder.get(),
                                        .countdown = &polls::PollCountdown::instance(),
                                        .participant = [] { return moderator(); }},
                                       &m_window);
    // Keeps 24 pixels free at the left and under the overlay: in the 720 pixel high window its top
    // lies at 696 minus kHeight, so its bottom edge is at 696.
    m_overlay->move(24, m_window.height() - polls::PollOverlay::kHeight - 24);
    m_window.show();
    if (!QTest::qWaitForWindowExposed(&m_window))
        m_error = u"the overlay's window was not shown"_s;
}

PollStack::~PollStack()
{
    // The overlay holds a bare pointer to the holder and must go first, ahead of the window that
    // is its parent. The service is disconnected after the holder is gone, while the source its
    // token callbacks use still exists.
    delete m_overlay;
    m_holder.reset();
    QCoro::waitFor(m_service->disconnect());
    polls::PollCountdown::instance().stop();
}

std::unique_ptr<PollStack> PollStack::followingAPollOver(const BackendThread &backend)
{
    if (!backend.isRunning()) {
        std::fprintf(stderr, "the local backend did not start: %s\n", qPrintable(backend.error()));
        return nullptr;
    }
    auto stack = std::make_unique<PollStack>(backend.addresses());
    // A refused poll sets the error here, which makes the next condition true without calling
    // connect(). The message is then printed and null returned.
    if (stack->error().isEmpty() && !stack->startPoll())
        stack->m_error = u"the poll did not start"_s;
    if (!stack->error().isEmpty() || !stack->connect()) {
        std::fprintf(stderr, "%s\n", qPrintable(stack->error()));
        return nullptr;
    }
    return stack;
}

// Returns true only when the backend answered the call with an OK status. The poll has one
// question with four answers, "Place a1" to "Place a4".
bool PollStack::startPoll()
{
    kelvara::v1::StartPollRequest request;
    request.set_roomid(seed::freeRoom);
    request.set_roomsid(seed::sessionSid);
    auto *question = request.add_questions();
    question->set_id("q1");
    question->set_question("Where shall we meet next week?");
    for (const char *id : {"a1", "a2", "a3", "a4"}) {
        auto *option = question->add_answers();
        option->set_id(id);
        option->set_answer(std::string("Place ") + id);
    }
    request.mutable_settings()->add_audience(kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO);
    // Makes its own channel and does not go through m_calls, so Alice's token and validation key
    // have to be added to the context by hand. The channel is unencrypted, matching the backend
    // thread, which turns TLS off.
    const auto manager = kelvara::v1::RoomManagerService::NewStub(
        grpc::CreateChannel(m_addresses.grpcTarget(), grpc::InsecureChannelCredentials()));
    grpc::ClientContext context;
    context.AddMetadata("authorization", std::string("Bearer ") + seed::aliceToken);
    context.AddMetadata("zqx-validation-key", seed::aliceValidationKey);
    // Without a deadline a backend that does not answer would block this synchronous call for
    // good; after 5 seconds it returns a status that is not OK.
    context.set_deadline(std::chrono::system_clock::now() + 5s);
    google::protobuf::Empty empty;
    return manager->StartPoll(&context, request, &empty).ok();
}

bool PollStack::connect()
{
    // Both events name the room the poll was started in; Init is queued ahead of Connect.
    m_holder->add(models::poll_event::Init{QString::fromLatin1(seed::freeRoom), u"sid-1"_s});
    m_holder->add(models::poll_event::Connect{QString::fromLatin1(seed::freeRoom), moderator()});
    const bool following = QTest::qWaitFor(
        [&] {
            // The state alone is not enough: the overlay must have made its card as well, or a
            // caller could go on to use a null card.
            return m_holder->state().pollStateStatus == models::PollStateStatus::started &&
                   m_overlay->card() != nullptr;
        },
        10'000);
    if (!following)
        m_error = u"the running poll did not reach the holder"_s;
    // Reached after a timeout too, so it must work on an overlay that has no card.
    m_overlay->finishAnimations();
    return following;
}

} // namespace kelvara::bench
