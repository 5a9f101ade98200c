#pragma once

#include "media_token.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvara::backend {

// Where the media server is and the keys it trusts: signalling for clients,
// the HTTP control API for the backend.
struct MediaServerAccess {
    std::string signalUrl;   // ws://127.0.0.1:N, what clients connect to
    std::string controlHost; // the control API, plain HTTP on loopback
    int controlPort = 0;
    std::string apiKey;
    std::string apiSecret;
    std::string controlKey;
};

// The backend's side of the media server: it signs the tokens GetRoomToken
// hands out and applies moderation through the control API. Control calls run
// in order on a thread of their own, so a gRPC method never waits for them.
class MediaServerLink {
public:
    explicit MediaServerLink(MediaServerAccess access);
    ~MediaServerLink();
    MediaServerLink(const MediaServerLink &) = delete;
    MediaServerLink &operator=(const MediaServerLink &) = delete;

    [[nodiscard]] const std::string &signalUrl() const { return m_access.signalUrl; }
    // Remembers the participant's metadata, so later changes edit that text.
    [[nodiscard]] std::string issueToken(const MediaGrant &grant);
    // Another token for a participant of that room, carrying its metadata as it stands now.
    [[nodiscard]] std::string renewToken(const std::string &room, const std::string &identity,
                                         const std::string &name);

    void removeParticipant(const std::string &room, const std::string &identity);
    void muteTrack(const std::string &room, const std::string &identity,
                   const std::string &trackSid);
    // source: the server's name ("camera", "microphone", "screenShareVideo", ...).
    void muteSourceForAll(const std::string &room, const std::string &source);
    // Sets these keys in the participant's metadata and sends the whole text.
    void editParticipantMetadata(const std::string &room, const std::string &identity,
                                 const nlohmann::ordered_json &changes);
    void deleteRoom(const std::string &room);
    // The room's metadata text, sent to everyone in it (the room is made when it is new).
    void setRoomMetadata(const std::string &room, const std::string &metadata);
    // A reliable data message from the server itself (no sender identity) to these
    // participants, or to everyone in the room when there are none.
    void sendServerData(const std::string &room, const std::vector<std::string> &destinations,
                        const std::string &topic, const std::string &payload);

    // Runs `then` on the link's thread once every control call queued so far has been made.
    void afterQueuedCalls(std::function<void()> then);

    // Blocks until every control call queued so far has been made (tests).
    void flush();

private:
    void post(std::string method, std::string path, nlohmann::ordered_json body = {});
    void enqueue(std::function<void()> call);
    void run();

    MediaServerAccess m_access;
    std::map<std::pair<std::string, std::string>, nlohmann::ordered_json> m_metadata;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_calls;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace kelvara::backend
