/*
 * Serves files put in beforehand under their ids, either whole or broken off halfway. put() and
 * the route share one map and one mutex, so files can be added or replaced while the server runs.
 */
#include "uploads/served_files.h"

#include <httplib.h>

namespace kelvara::backend {

void ServedFiles::put(const std::string &id, File file)
{
    std::scoped_lock lock(m_mutex);
    // An id already in use gets the new file in place of the old one.
    m_files[id] = std::move(file);
}

int ServedFiles::requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

void ServedFiles::install(httplib::Server &server)
{
    server.Get("/files/([A-Za-z0-9._-]+)",
               [this](const httplib::Request &request, httplib::Response &response) {
                   std::scoped_lock lock(m_mutex);
                   // Counted before the lookup, so a request answered 404 counts as well.
                   ++m_requests;
                   const auto found = m_files.find(request.matches[1].str());
                   if (found == m_files.end()) {
                       response.status = 404;
                       response.set_content("not here", "text/plain");
                       return;
                   }
                   // The reference holds only while the mutex is locked, since put() may replace
                   // the file afterwards.
                   const File &file = found->second;
                   if (!file.disposition.empty())
                       response.set_header("Content-Disposition", file.disposition);
                   if (!file.cutShort) {
                       response.set_content(file.body, "application/octet-stream");
                       return;
                   }
                   // The provider runs after the handler has returned, so it owns a copy of the
                   // half. For a body of 10 bytes the reply declares 10, the first call sends 5,
                   // and the next call, at offset 5, returns false, which ends the transfer early.
                   response.set_content_provider(
                       file.body.size(), "application/octet-stream",
                       [half = file.body.substr(0, file.body.size() / 2)](
                           std::size_t offset, std::size_t, httplib::DataSink &sink) {
                           if (offset == 0)
                               sink.write(half.data(), half.size());
                           return offset == 0; // the rest never comes: the connection drops
                       });
               });
}

} // namespace kelvara::backend
