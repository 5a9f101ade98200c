#include "media_server_link.h"

#include <httplib.h>

#include <QByteArray>

#include <cstdio>

namespace kelvara::backend {
namespace {

std::string pathPart(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

std::string participantPath(const std::string &room, const std::string &identity)
{
    return "/control/rooms/" + pathPart(room) + "/participants/" + pathPart(identity);
}

} // namespace

MediaServerLink::MediaServerLink(MediaServerAccess access)
    : m_access(std::move(access))
    , m_worker([this] { run(); })
{
}

MediaServerLink::~MediaServerLink()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

std::string MediaServerLink::issueToken(const MediaGrant &grant)
{
    auto metadata = nlohmann::ordered_json::parse(grant.metadata, nullptr, false);
    {
        std::lock_guard lock(m_mutex);
        m_metadata[{grant.room, grant.identity}] =
            metadata.is_object() ? metadata : nlohmann::ordered_json::object();
    }
    return signMediaToken(m_access.apiKey, m_access.apiSecret, grant);
}

std::string MediaServerLink::renewToken(const std::string &room, const std::string &identity,
                                        const std::string &name)
{
    std::string metadata = "{}";
    {
        std::lock_guard lock(m_mutex);
        if (const auto known = m_metadata.find({room, identity}); known != m_metadata.end())
            metadata = known->second.dump();
    }
    return signMediaToken(
        m_access.apiKey, m_access.apiSecret,
        {.room = room, .identity = identity, .name = name, .metadata = std::move(metadata)});
}

void MediaServerLink::removeParticipant(const std::string &room, const std::string &identity)
{
    post("POST", participantPath(room, identity) + "/remove");
}

void MediaServerLink::muteTrack(const std::string &room, const std::string &identity,
                                const std::string &trackSid)
{
    post("POST", participantPath(room, identity) + "/mute",
         {{"trackSid", trackSid}, {"muted", true}});
}

void MediaServerLink::muteSourceForAll(const std::string &room, const std::string &source)
{
    post("POST", "/control/rooms/" + pathPart(room) + "/mute",
         {{"source", source}, {"muted", true}});
}

void MediaServerLink::editParticipantMetadata(const std::string &room, const std::string &identity,
                                              const nlohmann::ordered_json &changes)
{
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        auto &metadata = m_metadata[{room, identity}];
        if (!metadata.is_object())
            metadata = nlohmann::ordered_json::object();
        for (const auto &[key, value] : changes.items()) {
            if (value.is_null())
                metadata.erase(key);
            else
                metadata[key] = value;
        }
        text = metadata.dump();
    }
    post("POST", participantPath(room, identity) + "/metadata", {{"metadata", text}});
}

void MediaServerLink::deleteRoom(const std::string &room)
{
    post("DELETE", "/control/rooms/" + pathPart(room));
}

void MediaServerLink::setRoomMetadata(const std::string &room, const std::string &metadata)
{
    post("POST", "/control/rooms/" + pathPart(room) + "/metadata", {{"metadata", metadata}});
}

void MediaServerLink::sendServerData(const std::string &room,
                                     const std::vector<std::string> &destinations,
                                     const std::string &topic, const std::string &payload)
{
    post("POST", "/control/rooms/" + pathPart(room) + "/data",
         {{"payload", payload},
          {"topic", topic},
          {"destinations", destinations},
          {"reliable", true}});
}

void MediaServerLink::afterQueuedCalls(std::function<void()> then)
{
    enqueue(std::move(then));
}

void MediaServerLink::flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_calls.empty() && !m_busy; });
}

void MediaServerLink::post(std::string method, std::string path, nlohmann::ordered_json body)
{
    auto call = [this, method = std::move(method), path = std::move(path), body = std::move(body)] {
        httplib::Client client(m_access.controlHost, m_access.controlPort);
        client.set_connection_timeout(std::chrono::seconds(2));
        client.set_read_timeout(std::chrono::seconds(5));
        const httplib::Headers headers{{"Authorization", "Bearer " + m_access.controlKey}};
        const auto payload = body.is_null() ? std::string("{}") : body.dump();
        const auto result = method == "DELETE"
                                ? client.Delete(path, headers, payload, "application/json")
                                : client.Post(path, headers, payload, "application/json");
        // A participant who already left answers 404: nothing to undo, but say so.
        if (!result || result->status != 200)
            std::fprintf(stderr, "kelvara backend: media server %s %s: %s\n", method.c_str(),
                         path.c_str(),
                         result ? std::to_string(result->status).c_str()
                                : httplib::to_string(result.error()).c_str());
    };
    enqueue(std::move(call));
}

void MediaServerLink::enqueue(std::function<void()> call)
{
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    m_changed.notify_all();
}

void MediaServerLink::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_calls.empty(); });
        if (m_calls.empty())
            return;
        auto call = std::move(m_calls.front());
        m_calls.pop_front();
        m_busy = true;
        lock.unlock();
        call();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace kelvara::backend
