#pragma once

#include "features/meeting_session/meeting_room_use_cases.h"
#include "support/backend_calls.h"

#include "protocol_fixture.h"

#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "grpc/sub_rooms.h"
#include "media/participant_metadata.h"
#include "media/room_metadata.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/room/room_repository.h"
#include "support/state_wait.h"

#include <QTest>

#include <memory>
#include <mutex>

namespace kelvara::testing {

// The breakout-room holder of Alice, the free room's owner, over the local backend. The room's
// metadata and its participants' sub-room keys come from the backend's own writers, as the
// meeting screen would hand them on.
class RoomSessionsFixture : public ProtocolFixture {
protected:
    static inline const QString kRoom = QString::fromLatin1(backend::seed::freeRoom);

    // The deadline the calls under test get; set-up runs with the shipped one.
    static constexpr std::chrono::milliseconds kShortDeadline = std::chrono::seconds(1);

    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), log);
        bloc = makeBloc();
        // Bob and Gina are in the meeting beside Alice.
        std::lock_guard lock(state().mutex);
        auto *room = state().room(backend::seed::freeRoom);
        ASSERT_NE(room, nullptr);
        room->permissions[backend::seed::bobId];
        room->permissions[backend::seed::guestId];
        room->displayNames[backend::seed::bobId] = "Bob";
        room->displayNames[backend::seed::guestId] = "Gina";
        room->meetingOrder = {backend::seed::bobId, backend::seed::guestId};
    }
    void TearDown() override
    {
        closeCalls();
        bloc.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    std::unique_ptr<room::RoomSessionsBloc> makeBloc()
    {
        auto made = std::make_unique<room::RoomSessionsBloc>(
            testing::roomSessionsUseCasesOver(*m_repository));
        made->add(models::room_sessions_event::Init{kRoom});
        return made;
    }

    // Hands the holder the main room's metadata and participants as the backend has them now.
    void feed()
    {
        models::RoomMeta meta;
        QList<models::ParticipantWithMeta> people;
        {
            std::lock_guard lock(state().mutex);
            const auto *room = state().room(backend::seed::freeRoom);
            const auto decoded =
                room::readRoomMeta(QString::fromStdString(backend::roomMetadata(*room).dump()));
            ASSERT_TRUE(decoded.has_value());
            meta = *decoded;
            for (const auto &[id, permissions] : room->permissions) {
                auto keys = backend::subRoomKeys(*room, id);
                const auto name = room->displayNames.find(id);
                keys["displayName"] = name == room->displayNames.end() ? id : name->second;
                const auto participantMeta =
                    room::readParticipantMeta(QString::fromStdString(keys.dump()));
                ASSERT_TRUE(participantMeta.has_value());
                auto participant = std::make_shared<platform::media::Participant>();
                participant->identity = QString::fromStdString(id);
                participant->sid = QStringLiteral("PA_") + participant->identity;
                people.append({models::MediaParticipant(participant), *participantMeta});
            }
        }
        bloc->add(models::room_sessions_event::UpdateSessionRooms{meta, people});
    }

    // Makes the sub-rooms on the backend, without the holder, and feeds them.
    void makeSubRooms(int count)
    {
        {
            std::lock_guard lock(state().mutex);
            auto *room = state().room(backend::seed::freeRoom);
            room->subRooms.clear();
            for (int i = 0; i < count; ++i) {
                backend::BackendSubRoom made;
                made.id = std::string(backend::seed::freeRoom) + "-sub-" + std::to_string(i + 1);
                made.title = "Room " + std::to_string(i + 1);
                room->subRooms.push_back(std::move(made));
            }
        }
        feed();
    }

    // Puts the participant inside a sub-room on the backend.
    void placeInside(const char *participantId, int subRoom)
    {
        std::lock_guard lock(state().mutex);
        auto *room = state().room(backend::seed::freeRoom);
        backend::placeInSubRoom(*room, room->subRooms.at(std::size_t(subRoom)), participantId,
                                backend::SubRoomPlace::Inside, nullptr);
    }

    // The calls from now on get `deadline`, once no call is out.
    [[nodiscard]] bool useDeadline(std::chrono::milliseconds deadline)
    {
        return QTest::qWaitFor([&] { return openCalls() == 0; }, kStateWaitMs) &&
               useCallDeadline(clients(), addresses(), deadline,
                               [log = m_laterCalls](const QString &entry) { log->append(entry); });
    }
    // The calls sent and not yet answered, by the call log (a request, then its answer).
    [[nodiscard]] int openCalls() const
    {
        return openCallsIn(callLog()) + openCallsIn(*m_laterCalls);
    }

    // Any call the holder sent so far is in the backend's journal.
    [[nodiscard]] bool backendCaughtUp() { return testing::backendCaughtUp(clients()); }

    template <class Method> typename Method::Request lastRequest()
    {
        typename Method::Request request;
        if (const auto call = faults().last(Method::path))
            request.ParseFromString(call->requestBytes);
        return request;
    }

    template <class F>
    [[nodiscard]] bool waitFor(F holds, int timeoutMs = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(bloc->state()); }, timeoutMs);
    }

    static QStringList idsOf(const google::protobuf::RepeatedPtrField<std::string> &ids)
    {
        QStringList list;
        for (const auto &id : ids)
            list.append(QString::fromStdString(id));
        return list;
    }

    protocol::InMemoryEventLogSink log;
    std::unique_ptr<room::RoomSessionsBloc> bloc;

private:
    std::unique_ptr<protocol::RoomRepository> m_repository;
    std::shared_ptr<QStringList> m_laterCalls = std::make_shared<QStringList>();
};

} // namespace kelvara::testing
