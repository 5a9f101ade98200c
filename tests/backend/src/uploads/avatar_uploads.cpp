#include "avatar_uploads.h"

#include "upload_requests.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {
bool safeName(const std::string &name)
{
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos;
}
} // namespace

void AvatarUploads::install(httplib::Server &server)
{
    server.Post("/upload/api/v1/avatar", [this](const httplib::Request &request,
                                                httplib::Response &response) {
        std::scoped_lock lock(m_mutex);
        const auto account = acceptedUploader(request, response, m_identify, m_failing);
        if (!account)
            return;
        const httplib::MultipartFormData file = request.get_file_value("uploadFile");
        if (file.content.size() > m_maxBytes) {
            response.status = 413;
            return;
        }
        if (!safeName(file.filename)) {
            response.status = 400;
            return;
        }
        m_uploads.push_back({*account, file.filename, file.content_type, file.content.size()});
        m_photoByName[file.filename] = file.content;
        const std::string url = m_scheme + "://" + request.get_header_value("Host") +
                                "/upload/avatars/" + file.filename;
        m_urlByAccount[*account] = url;
        m_photoChanged(*account, url);
        response.set_content(nlohmann::json{{"url", url}}.dump(), "application/json");
    });
    server.Delete("/upload/api/v1/avatar",
                  [this](const httplib::Request &request, httplib::Response &response) {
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
                      ++m_deletions;
                      m_urlByAccount.erase(*account);
                      m_photoChanged(*account, {});
                      response.set_content("{}", "application/json");
                  });
    server.Get("/upload/avatars/([A-Za-z0-9._-]+)",
               [this](const httplib::Request &request, httplib::Response &response) {
                   std::scoped_lock lock(m_mutex);
                   const auto photo = m_photoByName.find(request.matches[1].str());
                   if (photo == m_photoByName.end()) {
                       response.status = 404;
                       return;
                   }
                   response.set_content(photo->second, "image/jpeg");
               });
}

void AvatarUploads::setFailing(bool failing)
{
    std::scoped_lock lock(m_mutex);
    m_failing = failing;
}

void AvatarUploads::setMaxBytes(std::size_t maxBytes)
{
    std::scoped_lock lock(m_mutex);
    m_maxBytes = maxBytes;
}

std::vector<AvatarUploads::Upload> AvatarUploads::uploads() const
{
    std::scoped_lock lock(m_mutex);
    return m_uploads;
}

int AvatarUploads::deletions() const
{
    std::scoped_lock lock(m_mutex);
    return m_deletions;
}

std::optional<std::string> AvatarUploads::avatarUrlOf(const std::string &account) const
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_urlByAccount.find(account);
    return found == m_urlByAccount.end() ? std::nullopt : std::optional(found->second);
}

} // namespace kelvara::backend
