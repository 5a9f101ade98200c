#pragma once

#include "protocol_fixture.h"

#include "features/meeting_session/in_process_meeting.h"
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/room/room_repository.h"
#include "support/state_wait.h"

#include <QTest>

#include <memory>

namespace kelvara::testing {

// A meeting holder over the local backend's room calls and the in-process media server.
class MeetingRoomFixture : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        protocol::RoomRepository &r = *m_repository;
        bloc = std::make_unique<room::MeetingRoomBloc>(meetingRoomUseCasesOver(r));
    }
    void TearDown() override
    {
        closeCalls();
        bloc.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // A new holder in place of the first, with media of its own.
    void remakeWith(room::MeetingRoomMedia roomMedia)
    {
        bloc = std::make_unique<room::MeetingRoomBloc>(meetingRoomUseCasesOver(*m_repository),
                                                       std::move(roomMedia));
    }

    // Our connected room, handed to the holder.
    std::shared_ptr<platform::media::MediaRoom>
    startAs(const QString &identity, const QString &ownMeta, const QString &roomMeta = {})
    {
        if (!roomMeta.isEmpty())
            media.hub.setRoomMetadata(kRoom, roomMeta);
        auto room = media.join(kRoom, identity, ownMeta);
        bloc->add(models::meeting_room_event::Started{models::MeetingRoomHandle(room)});
        return room;
    }

    // Waits for the holder's state to satisfy `holds`.
    template <class F>
    [[nodiscard]] bool waitForState(F holds, int timeoutMs = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(bloc->state()); }, timeoutMs);
    }

    static inline const QString kRoom = QStringLiteral("daily");

    InProcessMeeting media;
    std::unique_ptr<room::MeetingRoomBloc> bloc;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

} // namespace kelvara::testing
