#include "records/room_records.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace kelvara::backend {
namespace {

nlohmann::json recordsJson(const std::vector<RoomRecords::Record> &records, bool badStart)
{
    auto array = nlohmann::json::array();
    for (const auto &record : records)
        array.push_back({{"recordName", record.recordName},
                         {"startTs", badStart ? "yesterday noon" : record.startTs},
                         {"endTs", record.endTs},
                         {"recordUrl", record.recordUrl}});
    return array;
}

std::string hugeBody()
{
    // Many small records, about 10 MB in all.
    std::string body = R"({"roomRecords": [)";
    const std::string one =
        R"({"recordName": "part", "startTs": "2026-05-01T10:00:00Z", "recordUrl": "https://r.example/x"},)";
    while (body.size() < std::size_t{10} * 1024 * 1024)
        body += one;
    body.pop_back();
    return body + "]}";
}

} // namespace

void RoomRecords::install(httplib::Server &server)
{
    server.Get("/upload/api/v1/records", [this](const httplib::Request &request,
                                                httplib::Response &response) {
        const Asked asked{request.get_param_value("roomId"), request.get_param_value("roomSid"),
                          request.get_header_value("authorization")};
        std::chrono::milliseconds delay{0};
        Reply reply = Reply::Records;
        std::vector<Record> records;
        {
            const std::lock_guard lock(m_mutex);
            m_asked.push_back(asked);
            delay = m_delay;
            if (const auto found = m_delayBySid.find(asked.roomSid); found != m_delayBySid.end())
                delay = found->second;
            reply = m_reply;
            if (const auto found = m_records.find({asked.roomId, asked.roomSid});
                found != m_records.end())
                records = found->second;
        }
        if (delay.count() > 0)
            std::this_thread::sleep_for(delay);
        if (!asked.authorization.starts_with("Bearer ")) {
            response.status = 401;
            return;
        }
        switch (reply) {
        case Reply::Records:
        case Reply::BadStartTs:
            response.set_content(
                nlohmann::json{{"roomRecords", recordsJson(records, reply == Reply::BadStartTs)}}
                    .dump(),
                "application/json");
            return;
        case Reply::Absent:
            response.set_content("{}", "application/json");
            return;
        case Reply::Null:
            response.set_content(R"({"roomRecords": null})", "application/json");
            return;
        case Reply::Failing:
            response.status = 500;
            return;
        case Reply::NotAnObject:
            response.set_content(R"([{"recordName": "a"}])", "application/json");
            return;
        case Reply::Huge:
            response.set_content(hugeBody(), "application/json");
            return;
        }
    });
}

void RoomRecords::setRecords(const std::string &roomId, const std::string &roomSid,
                             std::vector<Record> records)
{
    const std::lock_guard lock(m_mutex);
    m_records[{roomId, roomSid}] = std::move(records);
}

void RoomRecords::setReply(Reply reply)
{
    const std::lock_guard lock(m_mutex);
    m_reply = reply;
}

void RoomRecords::setDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void RoomRecords::setDelayFor(const std::string &roomSid, std::chrono::milliseconds delay)
{
    const std::lock_guard lock(m_mutex);
    m_delayBySid[roomSid] = delay;
}

std::vector<RoomRecords::Asked> RoomRecords::asked() const
{
    const std::lock_guard lock(m_mutex);
    return m_asked;
}

} // namespace kelvara::backend
