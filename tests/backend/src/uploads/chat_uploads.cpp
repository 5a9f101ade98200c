/*
 * Takes chat uploads on three addresses, keeps their bytes in memory and serves them back without
 * asking for a bearer. An upload may first wait while holding is on; then it is checked by
 * acceptedUploader, stored under a fresh name and recorded for uploads(). One mutex guards all the
 * changing state, and the setters take effect on requests that read it afterwards.
 */
#include "chat_uploads.h"

#include "upload_requests.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

// What of a sent file name may appear in the stored file's address.
std::string safeTail(const std::string &name)
{
    // "../my photo.png" becomes "..myphoto.png" and then "myphoto.png".
    std::string tail;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')
            tail += c;
    while (tail.starts_with('.'))
        tail.erase(0, 1);
    // A name with nothing left becomes "file". The cut to 80 characters takes the end, so a very
    // long name can lose its extension.
    return tail.empty() ? std::string("file") : tail.substr(0, 80);
}

} // namespace

void ChatUploads::install(httplib::Server &server)
{
    for (const std::string endpoint : {"chat-image", "file", "support/chat-image"}) {
        server.Post("/upload/api/v1/" + endpoint, [this, endpoint](const httplib::Request &request,
                                                                   httplib::Response &response) {
            // The wait needs a unique_lock: it gives the mutex up while waiting, so that
            // setHolding() and other requests can get in.
            std::unique_lock lock(m_mutex);
            // A held upload waits here, so that a client can cancel it on the way.
            if (m_holding) {
                ++m_held;
                // After ten seconds the upload goes on even if holding is still set, so a
                // forgotten release cannot block the request for good.
                m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_holding; });
            }
            // Checked after the wait, so the token and the failing switch count as they stand at
            // the release, not at the arrival.
            const auto account = acceptedUploader(request, response, m_identify, m_failing);
            if (!account)
                return;
            const httplib::MultipartFormData file = request.get_file_value("uploadFile");
            const std::string requestId =
                request.has_file("requestID") ? request.get_file_value("requestID").content : "";
            // The running number keeps two uploads of the same file name apart, as in "1-a.png"
            // and "2-a.png".
            const std::string name = std::to_string(m_next++) + "-" + safeTail(file.filename);
            // Built from the Host header, so the address leads back to the host and port the
            // client itself used.
            const std::string url =
                m_scheme + "://" + request.get_header_value("Host") + "/upload/chat-files/" + name;
            m_files[name] = {file.content_type, file.content};
            m_uploads.push_back({*account, endpoint, requestId, file.filename, file.content_type,
                                 url, file.content.size()});
            // The file is already stored and recorded by now; only the reply lacks its address.
            response.set_content(m_withoutUrl ? nlohmann::json{{"id", name}}.dump()
                                              : nlohmann::json{{"url", url}}.dump(),
                                 "application/json");
        });
    }
    server.Get("/upload/chat-files/([A-Za-z0-9._-]+)", [this](const httplib::Request &request,
                                                              httplib::Response &response) {
        std::scoped_lock lock(m_mutex);
        const auto file = m_files.find(request.matches[1].str());
        // A file held back by setServing(false) looks the same as one never stored.
        if (file == m_files.end() || !m_serving) {
            response.status = 404;
            return;
        }
        const std::string &type = file->second.first;
        response.set_content(file->second.second, type.empty() ? "application/octet-stream" : type);
    });
}

void ChatUploads::setFailing(bool failing)
{
    std::scoped_lock lock(m_mutex);
    m_failing = failing;
}

void ChatUploads::setAnsweringWithoutUrl(bool withoutUrl)
{
    std::scoped_lock lock(m_mutex);
    m_withoutUrl = withoutUrl;
}

void ChatUploads::setHolding(bool holding)
{
    {
        std::scoped_lock lock(m_mutex);
        m_holding = holding;
    }
    // Wakes every waiting upload. Each tests m_holding again, so the call made when holding is
    // switched on lets none through.
    m_released.notify_all();
}

void ChatUploads::setServing(bool serving)
{
    std::scoped_lock lock(m_mutex);
    m_serving = serving;
}

int ChatUploads::held() const
{
    std::scoped_lock lock(m_mutex);
    // Only ever grows: a released upload stays counted.
    return m_held;
}

std::vector<ChatUploads::Upload> ChatUploads::uploads() const
{
    std::scoped_lock lock(m_mutex);
    return m_uploads;
}

} // namespace kelvara::backend
