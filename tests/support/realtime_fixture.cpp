#include "support/realtime_fixture.h"

#include "realtime/realtime_tokens.h"

namespace kelvara::testing {

void RealtimeFixture::configure(backend::LocalBackend &backend)
{
    m_server.reset();
    m_grpc = backend::addDefaultGrpcServices(backend);
    m_server = std::make_unique<backend::RealtimeServer>(backend.realtime(), m_grpc.state);
    m_uploads = std::make_unique<backend::ChatUploads>(
        [state = m_grpc.state](const std::string &token) -> std::optional<std::string> {
            std::scoped_lock lock(state->mutex);
            if (const backend::BackendUser *user = state->userByToken(token))
                return user->id;
            return std::nullopt;
        },
        useTls());
    m_uploads->install(backend.http());
}

std::string RealtimeFixture::connectionToken(const std::string &user, std::chrono::seconds lifetime)
{
    std::scoped_lock lock(m_grpc.state->mutex);
    return backend::signRealtimeToken(m_grpc.state->realtimeTokens.secret, user, {}, lifetime);
}

std::string RealtimeFixture::subscriptionToken(const std::string &user, const std::string &channel,
                                               std::chrono::seconds lifetime)
{
    std::scoped_lock lock(m_grpc.state->mutex);
    return backend::signRealtimeToken(m_grpc.state->realtimeTokens.secret, user, channel, lifetime);
}

int RealtimeFixture::chatOfRoom(const std::string &roomId)
{
    std::scoped_lock lock(m_grpc.state->mutex);
    return m_grpc.state->chatOfRoom(roomId).id;
}

} // namespace kelvara::testing
