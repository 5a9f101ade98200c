#include "chat_uploads.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

std::string bearerOf(const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    static const std::string prefix = "Bearer ";
    return header.starts_with(prefix) ? header.substr(prefix.size()) : std::string();
}

// What of a sent file name may appear in the stored file's address.
std::string safeTail(const std::string &name)
{
    std::string tail;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')
            tail += c;
    while (tail.starts_with('.'))
        tail.erase(0, 1);
    return tail.empty() ? std::string("file") : tail.substr(0, 80);
}

} // namespace

void ChatUploads::install(httplib::Server &server)
{
    for (const std::string endpoint : {"chat-image", "file"}) {
        server.Post("/upload/api/v1/" + endpoint, [this, endpoint](const httplib::Request &request,
                                                                   httplib::Response &response) {
            const auto account = m_identify(bearerOf(request));
            if (!account) {
                response.status = 401;
                return;
            }
            std::scoped_lock lock(m_mutex);
            if (m_failing) {
                response.status = 500;
                return;
            }
            if (!request.is_multipart_form_data() || !request.has_file("uploadFile")) {
                response.status = 400;
                return;
            }
            const httplib::MultipartFormData file = request.get_file_value("uploadFile");
            const std::string requestId =
                request.has_file("requestID") ? request.get_file_value("requestID").content : "";
            const std::string name = std::to_string(m_next++) + "-" + safeTail(file.filename);
            const std::string url =
                m_scheme + "://" + request.get_header_value("Host") + "/upload/chat-files/" + name;
            m_files[name] = {file.content_type, file.content};
            m_uploads.push_back({*account, endpoint, requestId, file.filename, file.content_type,
                                 url, file.content.size()});
            response.set_content(nlohmann::json{{"url", url}}.dump(), "application/json");
        });
    }
    server.Get("/upload/chat-files/([A-Za-z0-9._-]+)", [this](const httplib::Request &request,
                                                              httplib::Response &response) {
        std::scoped_lock lock(m_mutex);
        const auto file = m_files.find(request.matches[1].str());
        if (file == m_files.end()) {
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

std::vector<ChatUploads::Upload> ChatUploads::uploads() const
{
    std::scoped_lock lock(m_mutex);
    return m_uploads;
}

} // namespace kelvara::backend
