/*
 * Adds uploaded backgrounds to the shared backend state and serves image bytes by name. The
 * constructor stores a seed image for the addresses already listed; after that an upload writes
 * one list entry and one stored image under the same name, which the download route looks up. The
 * object's own mutex guards the switches, counters and images, and the state's mutex guards the
 * list. An upload takes them in that order, so code that already holds the state's mutex must not
 * call in here.
 */
#include "uploads/background_images.h"

#include "grpc/backend_state.h"

#include <httplib.h>

#include <algorithm>

namespace kelvara::backend {
namespace {
// A 2 x 2 PNG: what the seeded backgrounds show.
constexpr char kSeedImage[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63"
    "\xd0\xa8\x38\x01\x44\x0c\x10\x0a\x00\x24\xee\x05\xa1\xf1\x87\x21\x25\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82";
constexpr std::size_t kHugeReplyBytes = std::size_t{12} * 1024 * 1024;

std::string bearerOf(const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    static const std::string prefix = "Bearer ";
    return header.starts_with(prefix) ? header.substr(prefix.size()) : std::string();
}

// Takes what follows the last dot: "a.tar.gz" gives "gz", while "photo", "photo." and "a.p-g" all
// give "img". Only letters and digits pass, so the result can stand in an address as it is.
std::string extensionOf(const std::string &fileName)
{
    const auto dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    const bool plain = std::all_of(extension.begin(), extension.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
    // all_of is true for an empty range, so the empty extension needs its own test.
    return plain && !extension.empty() ? extension : "img";
}
} // namespace

BackgroundImages::BackgroundImages(Identify identify, BackendState &state)
    : m_identify(std::move(identify))
    , m_state(state)
{
    // The length is given because the bytes contain zeros, at which a plain C string would end;
    // the -1 drops the literal's terminator.
    const std::string seed(kSeedImage, sizeof kSeedImage - 1);
    std::scoped_lock lock(m_state.mutex);
    for (const auto &background : m_state.backgrounds) {
        const std::string &url = background.url();
        const auto slash = url.rfind('/');
        // The name is the part after the last slash, the same key that the download route captures
        // from the path. An address without a slash gets no image.
        if (slash != std::string::npos)
            m_imageByName[url.substr(slash + 1)] = seed;
    }
}

void BackgroundImages::install(httplib::Server &server)
{
    server.Post("/auth/v2/background",
                [this](const httplib::Request &request, httplib::Response &response) {
                    // The caller is checked before the failing switch, so an unknown bearer gets
                    // 401 even while uploads fail.
                    if (!m_identify(bearerOf(request))) {
                        response.status = 401;
                        return;
                    }
                    std::scoped_lock lock(m_mutex);
                    if (m_switches.failing) {
                        response.status = 500;
                        return;
                    }
                    if (!request.is_multipart_form_data() || !request.has_file("image")) {
                        response.status = 400;
                        return;
                    }
                    const httplib::MultipartFormData file = request.get_file_value("image");
                    // Exactly kMaxBytes still passes; one byte more is refused.
                    if (file.content.size() > kMaxBytes) {
                        response.status = 413;
                        return;
                    }
                    // Counted only here, past every check, so refused uploads leave the number
                    // alone.
                    ++m_uploads;
                    std::scoped_lock stateLock(m_state.mutex);
                    auto &all = m_state.backgrounds;
                    // One above the highest listed id: 3 and 7 give 8, and an empty list gives 1.
                    int64_t id = 1;
                    for (const auto &background : all)
                        id = std::max(id, background.id() + 1);
                    // Digits, a dot and a plain extension, such as "8.png", fit the pattern of the
                    // download route below.
                    const std::string name = std::to_string(id) + "." + extensionOf(file.filename);
                    m_imageByName[name] = file.content;
                    // The newest first, as the backend lists them.
                    v1::GetBackgroundsResponse::Background added;
                    added.set_id(id);
                    added.set_url("/backgrounds/" + name);
                    // The query is not part of the path the route matches, so the preview address
                    // serves the same full image.
                    added.set_previewurl(added.url() + "?preview");
                    all.insert(all.begin(), added);
                    response.set_content("{}", "application/json");
                });
    server.Get("/backgrounds/([A-Za-z0-9._-]+)", [this](const httplib::Request &request,
                                                        httplib::Response &response) {
        std::scoped_lock lock(m_mutex);
        // Counted before any switch or lookup, so failed and unknown downloads count too. No
        // bearer is asked for here.
        ++m_downloads;
        if (m_switches.failing) {
            response.status = 500;
            return;
        }
        // The switches have a fixed precedence: failing, then huge replies, then fake images. None
        // of them looks at the requested name, so even an unknown one gets the switched answer.
        if (m_switches.hugeReplies) {
            // The provider runs after this handler has returned and released the mutex, so it
            // keeps its own count and touches no member. It sends 64 KiB at a time, which makes
            // 192 blocks for 12 MiB, then ends the stream.
            response.set_chunked_content_provider(
                "image/png", [sent = std::size_t{0}](std::size_t, httplib::DataSink &sink) mutable {
                    if (sent >= kHugeReplyBytes) {
                        sink.done();
                        return true;
                    }
                    const std::string block(std::size_t{64} * 1024, '\x7f');
                    sent += block.size();
                    return sink.write(block.data(), block.size());
                });
            return;
        }
        if (m_switches.fakeImages) {
            // The PNG signature comes first, so a look at the leading bytes accepts it and only
            // decoding fails.
            response.set_content("\x89PNG\r\n\x1a\nthis is not a picture", "image/png");
            return;
        }
        const auto image = m_imageByName.find(request.matches[1].str());
        if (image == m_imageByName.end()) {
            response.status = 404;
            return;
        }
        response.set_content(image->second, "image/png");
    });
}

void BackgroundImages::setSwitches(const Switches &switches)
{
    std::scoped_lock lock(m_mutex);
    // The whole set is replaced; to change one switch, start from what switches() returns.
    m_switches = switches;
}

BackgroundImages::Switches BackgroundImages::switches() const
{
    std::scoped_lock lock(m_mutex);
    return m_switches;
}

int BackgroundImages::uploads() const
{
    std::scoped_lock lock(m_mutex);
    return m_uploads;
}

int BackgroundImages::downloads() const
{
    std::scoped_lock lock(m_mutex);
    return m_downloads;
}

} // namespace kelvara::backend
