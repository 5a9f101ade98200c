/*
 * Loads one meeting's sessions, participants and recordings and folds the replies into a single
 * state. The selected session ties them together: a session fetch clears it and then picks the
 * first row, and the participant requests do nothing without it. Each fetch publishes a loading
 * status, waits, and then reads the state afresh, so changes made during the wait survive. The
 * short list, the full list and the search all write the same participants field, so the last
 * accepted reply is the one that shows.
 */
#include "features/meetings/state/meeting_details_bloc.h"

#include "base/state/failure_or_task.h"
#include "models/history/room_sessions_reader.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace kelvara::meetings {
namespace {

namespace event = models::meeting_details_event;
using models::MeetingDetailsState;
using Emitter = StateHolder<MeetingDetailsState, models::MeetingDetailsEvent>::Emitter;

// The session a reply was asked for is still the selected one.
bool stillSelected(const MeetingDetailsState &state, const QString &roomSid)
{
    // Compares the sid alone, and is false with nothing selected, so replies for the old session
    // are also dropped while a new session list is loading.
    return state.selectedSession && state.selectedSession->roomSid == roomSid;
}

// An empty `search` asks for participants without a name filter. `limit` is what tells the short
// list, the full list and a search apart.
models::GetRoomSessionParticipantsParams participantsOf(const models::RoomSessionEntity &session,
                                                        int limit, std::optional<QString> search)
{
    return {limit, session.roomId, session.roomSid, std::move(search)};
}

} // namespace

// The two repositories are kept as references and must outlive this object; the use case is held
// by value.
MeetingDetailsBloc::MeetingDetailsBloc(protocol::MeetingRepository &sessions,
                                       protocol::GetRoomSessionParticipantsUseCase participants,
                                       protocol::RoomRecordsRepository &records, QObject *parent)
    : StateHolder(MeetingDetailsState{}, parent)
    , m_sessions(sessions)
    , m_participants(participants)
    , m_records(records)
{
    // Restartable, so when the day is changed quickly the sessions of the latest request are the
    // ones kept.
    on<event::FetchRoomSessions>(&MeetingDetailsBloc::onFetchRoomSessions,
                                 HandlerPolicy::Restartable);
    // The handler needs nothing from the event, only the selection in the state, so the lambda
    // drops it and passes the emitter on.
    on<event::FetchRoomSessionParticipants>(
        [this](const event::FetchRoomSessionParticipants &, Emitter emit) {
            return onFetchParticipants(std::move(emit));
        });
    on<event::FetchRoomSessionAllParticipants>(
        [this](const event::FetchRoomSessionAllParticipants &, Emitter emit) {
            return onFetchAllParticipants(std::move(emit));
        });
    on<event::FetchRoomRecords>(&MeetingDetailsBloc::onFetchRoomRecords);
    on<event::SelectSession>([](const event::SelectSession &e, const Emitter &emit) {
        MeetingDetailsState next = emit.state();
        next.selectedSession = e.session;
        emit(next);
    });
    // Restartable with the quiet time inside: a newer text cancels an older one, waiting or
    // already asked, so the latest search wins.
    on<event::SearchParticipants>(&MeetingDetailsBloc::onSearch, HandlerPolicy::Restartable);
    // Only records the chosen day. The sessions are not fetched again here; a fetch carries its
    // own date in its event.
    on<event::FilterSessionsByDate>([](const event::FilterSessionsByDate &e, const Emitter &emit) {
        MeetingDetailsState next = emit.state();
        next.selectedFilterDate = e.dateTime;
        emit(next);
    });
    on<event::ToggleHideAllRoomParticipants>(
        [](const event::ToggleHideAllRoomParticipants &, const Emitter &emit) {
            MeetingDetailsState next = emit.state();
            next.hideTotalParticipants = !next.hideTotalParticipants;
            emit(next);
        });
}

QCoro::Task<> MeetingDetailsBloc::onFetchRoomSessions(const event::FetchRoomSessions &e,
                                                      Emitter emit)
{
    MeetingDetailsState loading = emit.state();
    loading.roomSessionsStatus = RequestLoading{};
    // Clearing the selection first makes replies still on their way for the old session fail the
    // `stillSelected` check.
    loading.selectedSession.reset();
    emit(loading);
    std::function<FailureOr<models::RoomSessionsPageEntity>(const Json &)> read =
        &models::readRoomSessionsPage;
    auto fetching = m_sessions.getRoomSessions<models::RoomSessionsPageEntity>(
        {e.roomId, e.limit, e.date}, read); // named: see failure_or_task.h
    const auto page = co_await std::move(fetching);
    // A newer fetch may have cancelled this one during the wait; its page must not replace the
    // newer one.
    if (emit.isDone())
        co_return;
    MeetingDetailsState next = emit.state();
    if (page) {
        next.roomSessionsStatus = RequestSuccess{};
        next.roomSessions = *page;
        // `front()` needs a non-empty list. With no sessions the page is still stored, and no
        // session is picked here.
        if (!page->sessions.isEmpty())
            next.selectedSession = page->sessions.front();
    } else {
        next.roomSessionsStatus = RequestFailure{page.error()};
    }
    emit(next);
}

QCoro::Task<> MeetingDetailsBloc::onFetchParticipants(Emitter emit)
{
    // A copy, because the check after the wait needs the session that was asked for, not the one
    // selected by then.
    const auto session = emit.state().selectedSession;
    if (!session)
        co_return;
    MeetingDetailsState loading = emit.state();
    loading.participantsStatus = RequestLoading{};
    emit(loading);
    auto fetching = m_participants.call(participantsOf(*session, firstParticipants, {}));
    const auto page = co_await std::move(fetching);
    if (emit.isDone() || !stillSelected(emit.state(), session->roomSid))
        co_return;
    MeetingDetailsState next = emit.state();
    if (page) {
        next.participantsStatus = RequestSuccess{};
        next.roomParticipants = *page;
    } else {
        next.participantsStatus = RequestFailure{page.error()};
    }
    emit(next);
}

QCoro::Task<> MeetingDetailsBloc::onFetchAllParticipants(Emitter emit)
{
    // A reference into the holder's state, so the session and the total are copied out before the
    // emit below replaces what it refers to.
    const MeetingDetailsState &now = emit.state();
    const auto session = now.selectedSession;
    const int total = int(now.roomParticipants.total);
    // Nothing to ask for when the list is already complete. With 6 users held of a total of 14 the
    // request goes out with a limit of 14; with 6 of 6 it stops here.
    if (!session || total == int(now.roomParticipants.users.size()))
        co_return;
    MeetingDetailsState loading = now;
    loading.loadAllParticipantsStatus = RequestLoading{};
    emit(loading);
    auto fetching = m_participants.call(participantsOf(*session, total, {}));
    const auto page = co_await std::move(fetching);
    if (emit.isDone() || !stillSelected(emit.state(), session->roomSid))
        co_return;
    MeetingDetailsState next = emit.state();
    if (page) {
        next.loadAllParticipantsStatus = RequestSuccess{};
        // The full list is unfolded as soon as it arrives; after a failure the switch keeps its
        // value.
        next.hideTotalParticipants = false;
        next.roomParticipants = *page;
    } else {
        next.loadAllParticipantsStatus = RequestFailure{page.error()};
    }
    emit(next);
}

QCoro::Task<> MeetingDetailsBloc::onFetchRoomRecords(const event::FetchRoomRecords &e, Emitter emit)
{
    const QString roomSid = e.roomSid; // read before the wait
    MeetingDetailsState loading = emit.state();
    loading.roomRecordsStatus = RequestLoading{};
    emit(loading);
    auto fetching = m_records.fetchRoomRecords(e.roomId, roomSid);
    const auto records = co_await std::move(fetching);
    // The sid comes from the event, not from the selection, so recordings of a session that is not
    // selected when the reply arrives are dropped.
    if (emit.isDone() || !stillSelected(emit.state(), roomSid))
        co_return;
    MeetingDetailsState next = emit.state();
    if (records) {
        next.roomRecordsStatus = RequestSuccess{};
        next.roomRecords = *records;
    } else {
        next.roomRecordsStatus = RequestFailure{records.error()};
    }
    emit(next);
}

QCoro::Task<> MeetingDetailsBloc::onSearch(const event::SearchParticipants &e, Emitter emit)
{
    const QString search = e.search; // the event goes with the restart
    // The timer lives in the coroutine's frame, so it lasts through the wait. Letters typed 200 ms
    // apart each restart the 500 ms, and only the last text is sent.
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.start(searchQuiet);
    co_await qCoro(quiet).waitForTimeout();
    if (emit.isDone())
        co_return;
    // Read after the quiet time, so the search runs in the session selected when the request
    // leaves, not when the typing began.
    const auto session = emit.state().selectedSession;
    if (!session)
        co_return;
    MeetingDetailsState loading = emit.state();
    loading.participantsSearchStatus = RequestLoading{};
    emit(loading);
    auto fetching = m_participants.call(participantsOf(*session, searchLimit, search));
    const auto page = co_await std::move(fetching);
    if (emit.isDone() || !stillSelected(emit.state(), session->roomSid))
        co_return;
    MeetingDetailsState next = emit.state();
    if (page) {
        next.participantsSearchStatus = RequestSuccess{};
        next.roomParticipants = *page;
    } else {
        // Unlike the other fetches, a failed search keeps no error, only the failed status; the
        // participants shown before stay.
        next.participantsSearchStatus = RequestFailure{};
    }
    emit(next);
}

} // namespace kelvara::meetings
