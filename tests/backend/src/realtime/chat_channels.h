#pragma once

#include "grpc/backend_state.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvara::backend {

class RealtimeServer;

// The chat server behind the channels "chat:<id>": it acts on each request a member publishes
// and tells the channel what changed; history and the muted list go to the asker alone.
class ChatChannels {
public:
    using Json = nlohmann::ordered_json;
    using ToAsker = std::function<void(const Json &data)>;

    ChatChannels(RealtimeServer &server, std::shared_ptr<BackendState> state);

    // The protocol's error code the request is refused with, or 0 when it was done.
    int handle(int chatId, const std::string &user, const Json &request, const ToAsker &toAsker);

    // Messages written by `author` ("Seeded message 1" ...), as if sent before the test.
    void seedMessages(int chatId, int count, const std::string &author);
    [[nodiscard]] std::vector<Json> messages(int chatId) const;
    [[nodiscard]] int lastReadOf(int chatId, const std::string &user) const;
    [[nodiscard]] bool isMuted(int chatId, const std::string &user) const;

    static constexpr int kPageSize = 100;

private:
    struct Chat {
        std::vector<Json> messages; // ascending by id
        std::map<std::string, int> lastRead;
        std::set<std::string> muted;
    };

    int onSend(int chatId, Chat &chat, const std::string &user, const Json &payload);
    int onUpdate(int chatId, Chat &chat, const std::string &user, const Json &payload);
    int onDelete(int chatId, Chat &chat, const std::string &user, const Json &payload);
    int onMute(int chatId, Chat &chat, const std::string &user, const Json &payload);
    Json historyOf(int chatId, Chat &chat, const std::string &user, const Json &payload) const;
    Json authorOf(int chatId, const std::string &user) const;
    bool isModerator(int chatId, const std::string &user) const;
    Json *find(Chat &chat, int messageId);
    void announce(int chatId, const std::string &type, const Json &payload);

    RealtimeServer &m_server;
    std::shared_ptr<BackendState> m_state;
    std::map<int, Chat> m_chats;
    int m_nextMessage = 1;
};

} // namespace kelvara::backend
