#pragma once

#include <functional>
#include <optional>
#include <string>

namespace httplib {
struct MultipartFormData;
struct Request;
struct Response;
} // namespace httplib

namespace kelvara::backend {

// The account of an access token, or nothing when it is not (or no longer) valid.
using IdentifyBearer = std::function<std::optional<std::string>(const std::string &accessToken)>;

// The token of an "Authorization: Bearer <token>" header; empty when there is none.
[[nodiscard]] std::string bearerOf(const httplib::Request &request);

// The account of an upload's caller when the upload may go on; otherwise the response is set:
// 401 for an unknown bearer, 500 while failing, 400 without a multipart "uploadFile".
[[nodiscard]] std::optional<std::string> acceptedUploader(const httplib::Request &request,
                                                          httplib::Response &response,
                                                          const IdentifyBearer &identify,
                                                          bool failing);

} // namespace kelvara::backend
