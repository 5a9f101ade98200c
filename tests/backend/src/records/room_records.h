#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::backend {

// "/upload/api/v1/records?roomId=…&roomSid=…": the recordings of one session as
// {"roomRecords": [{"recordName", "startTs", "endTs", "recordUrl"}]}. A request without a bearer
// token gets 401. The reply's shape can be switched to test the client's reading.
class RoomRecords {
public:
    struct Record {
        std::string recordName;
        std::string startTs; // ISO 8601
        std::string endTs;
        std::string recordUrl;
    };
    enum class Reply {
        Records,     // the session's records (an empty array when it has none)
        Absent,      // {} without "roomRecords"
        Null,        // {"roomRecords": null}
        Failing,     // 500
        NotAnObject, // a JSON array
        BadStartTs,  // the records with "startTs" that is no date
        Huge,        // a body of about 10 MB
    };
    struct Asked {
        std::string roomId;
        std::string roomSid;
        std::string authorization;
    };

    void install(httplib::Server &server);

    void setRecords(const std::string &roomId, const std::string &roomSid,
                    std::vector<Record> records);
    void setReply(Reply reply);
    // Every answer waits this long first (for the order of replies).
    void setDelay(std::chrono::milliseconds delay);
    // Only the answers for this session wait.
    void setDelayFor(const std::string &roomSid, std::chrono::milliseconds delay);
    [[nodiscard]] std::vector<Asked> asked() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::vector<Record>> m_records;
    Reply m_reply = Reply::Records;
    std::chrono::milliseconds m_delay{0};
    std::map<std::string, std::chrono::milliseconds> m_delayBySid;
    std::vector<Asked> m_asked;
};

} // namespace kelvara::backend
