/*
 * Holds the checks that upload routes share: reading the bearer token and deciding whether an
 * upload may go on.
 */
#include "upload_requests.h"

#include <httplib.h>

namespace kelvara::backend {

std::string bearerOf(const httplib::Request &request)
{
    // A missing header reads as an empty string, which fails the prefix test below. The prefix is
    // matched with its exact case.
    const std::string header = request.get_header_value("Authorization");
    static const std::string prefix = "Bearer ";
    return header.starts_with(prefix) ? header.substr(prefix.size()) : std::string();
}

std::optional<std::string> acceptedUploader(const httplib::Request &request,
                                            httplib::Response &response,
                                            const IdentifyBearer &identify, bool failing)
{
    // The order decides which status wins: an unknown caller gets 401 even while failing, and a
    // failing server answers 500 even to a malformed form.
    auto account = identify(bearerOf(request));
    if (!account) {
        response.status = 401;
        return std::nullopt;
    }
    if (failing) {
        response.status = 500;
        return std::nullopt;
    }
    if (!request.is_multipart_form_data() || !request.has_file("uploadFile")) {
        response.status = 400;
        return std::nullopt;
    }
    return account;
}

} // namespace kelvara::backend
