#pragma once

#include "upload_requests.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::backend {

// "/internal/feedback" (bearer auth): a JSON report, or a multipart form with the report under
// "data" and the media as "photos" and "videos". Every report is kept as it came.
class FeedbackReports {
public:
    struct File {
        std::string name;
        std::string contentType;
        std::size_t size = 0;
    };
    struct Report {
        std::string account;
        bool multipart = false;
        std::string data; // the report's JSON text
        std::vector<File> photos, videos;
    };

    explicit FeedbackReports(IdentifyBearer identify)
        : m_identify(std::move(identify))
    {
    }

    void install(httplib::Server &server);

    void setFailing(bool failing); // reports answer 500
    // Reports answer 400 {"message": message}; empty: accepted again.
    void setRefusing(std::string message);
    // While holding, a report waits (at most 10 s) before it is answered; held() counts the
    // reports that came to wait.
    void setHolding(bool holding);
    [[nodiscard]] int held() const;
    [[nodiscard]] std::vector<Report> reports() const;

private:
    IdentifyBearer m_identify;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_failing = false;
    bool m_holding = false;
    int m_held = 0;
    std::string m_refusal;
    std::vector<Report> m_reports;
};

} // namespace kelvara::backend
