/*
 * Records feedback reports and answers them as the switches say. A report may first wait while
 * holding is on, then its caller is identified, its form or plain body is read, and it is stored
 * before the answer is chosen. One mutex guards the switches and the stored reports, and reports()
 * hands out a copy.
 */
#include "feedback_reports.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

// A form may repeat a field name, and equal_range finds all the parts under it. Only the size of
// each part is kept, not its bytes; a missing field gives an empty list.
std::vector<FeedbackReports::File> filesNamed(const httplib::Request &request, const char *name)
{
    std::vector<FeedbackReports::File> files;
    const auto [first, last] = request.files.equal_range(name);
    for (auto at = first; at != last; ++at)
        files.push_back({at->second.filename, at->second.content_type, at->second.content.size()});
    return files;
}

} // namespace

void FeedbackReports::install(httplib::Server &server)
{
    server.Post("/internal/feedback", [this](const httplib::Request &request,
                                             httplib::Response &response) {
        // Waiting releases this lock, without which setHolding() could never end the wait.
        std::unique_lock lock(m_mutex);
        // A held report waits here, so that a client can cancel it on the way.
        if (m_holding) {
            ++m_held;
            m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_holding; });
        }
        // Identified after the wait, so a token that expires while the report is held gets 401.
        // Such a report is not recorded.
        const auto account = m_identify(bearerOf(request));
        if (!account) {
            response.status = 401;
            return;
        }
        Report report;
        report.account = *account;
        report.multipart = request.is_multipart_form_data();
        if (report.multipart) {
            // A form without "data" is not refused; its report text is left empty.
            report.data = request.has_file("data") ? request.get_file_value("data").content : "";
            report.photos = filesNamed(request, "photos");
            report.videos = filesNamed(request, "videos");
        } else {
            report.data = request.body;
        }
        // Stored before the failing and refusing switches are looked at, so reports() also shows
        // those answered 500 or 400.
        m_reports.push_back(std::move(report));
        if (m_failing) {
            response.status = 500;
            return;
        }
        // An empty message means no refusal. While failing is set too, the 500 above wins.
        if (!m_refusal.empty()) {
            response.status = 400;
            response.set_content(nlohmann::json{{"message", m_refusal}}.dump(), "application/json");
            return;
        }
        response.set_content("{}", "application/json");
    });
}

void FeedbackReports::setFailing(bool failing)
{
    std::scoped_lock lock(m_mutex);
    m_failing = failing;
}

void FeedbackReports::setRefusing(std::string message)
{
    std::scoped_lock lock(m_mutex);
    m_refusal = std::move(message);
}

void FeedbackReports::setHolding(bool holding)
{
    {
        std::scoped_lock lock(m_mutex);
        m_holding = holding;
    }
    // Done after the mutex is released, so that a woken report can take it at once.
    m_released.notify_all();
}

int FeedbackReports::held() const
{
    std::scoped_lock lock(m_mutex);
    return m_held;
}

std::vector<FeedbackReports::Report> FeedbackReports::reports() const
{
    std::scoped_lock lock(m_mutex);
    return m_reports;
}

} // namespace kelvara::backend
