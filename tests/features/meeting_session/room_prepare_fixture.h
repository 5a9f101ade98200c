#pragma once

#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/watched_media_engine.h"
#include "media/media_server_link.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/room/room_repository.h"
#include "protocol_fixture.h"
#include "support/backend_calls.h"
#include "support/fake_permission_service.h"
#include "test_sfu.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"
#include "support/state_wait.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace kelvara::testing {

// The pre-join holder over Kelvara's own clients of the local backend (signed in as the
// seeded owner Alice unless a test signs in as someone else), with the test media server
// behind GetRoomToken and the application's engine on test devices.
class RoomPrepareFixture : public ProtocolFixture {
protected:
    void configure(backend::LocalBackend &backend) override;
    void SetUp() override;
    void TearDown() override;

    void signInAsBob();
    // A new holder whose media server is `serverUrl` (the test media server when empty).
    std::unique_ptr<room::RoomPrepareBloc> makeBloc(QString serverUrl = {});
    // Sends checkRoomExistence and waits for its end (call through ASSERT_NO_FATAL_FAILURE).
    void checkRoom(room::RoomPrepareBloc &bloc, const char *roomId);
    // Sends connectToRoom with the name and waits until connectRoomStatus leaves loading (call
    // through ASSERT_NO_FATAL_FAILURE).
    void connect(room::RoomPrepareBloc &bloc, const char *roomId,
                 const QString &name = QStringLiteral("Alice"));
    // Waits until nothing of the holder is left: no device open, no room object.
    [[nodiscard]] bool nothingLeft(int timeoutMs = kelvara::testing::kStateWaitMs) const;
    // Who the media server lists in the room.
    [[nodiscard]] QStringList mediaParticipants(const char *roomId);
    // What the media server lists of that participant of the room; empty when it lists none.
    [[nodiscard]] QJsonObject mediaEntry(const char *roomId, const char *identity);
    // The media server's messages to the participant have all reached `room`, its media room:
    // a mark sent after them, as data and in its metadata, has come both ways.
    [[nodiscard]] bool mediaCaughtUp(platform::media::MediaRoom &room, const char *roomId,
                                     const char *identity);

    grpc::Status approve(const char *roomId, const char *participantId);
    [[nodiscard]] protocol::RoomRepository &rooms() const { return *m_repository; }
    grpc::Status reject(const char *roomId, const char *participantId);
    // The room manager over gRPC, for calls made as Alice, the seeded rooms' owner.
    [[nodiscard]] v1::RoomManagerService::Stub &moderator() const { return *m_moderator; }
    [[nodiscard]] static std::unique_ptr<grpc::ClientContext> asAlice();

    TestSfu sfu;
    std::shared_ptr<backend::MediaServerLink> link;
    std::shared_ptr<WatchedMediaEngine> engine = std::make_shared<WatchedMediaEngine>();
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
    std::unique_ptr<v1::RoomManagerService::Stub> m_moderator;
};

} // namespace kelvara::testing
