#include "marketplace_auth.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <random>

namespace kelvara::backend {
namespace {
using json = nlohmann::json;

// A 1x1 PNG: the client only has to decode and show it.
constexpr const char *kCaptchaImage =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhg"
    "GAWjR9awAAAABJRU5ErkJggg==";

std::string reply(int result, const json &payload = nullptr, const json &error = nullptr)
{
    return json{{"result", result}, {"payload", payload}, {"error", error}}.dump();
}

std::string httpDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    static constexpr const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday],
                  parts.tm_mday, months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return text;
}

std::string cookieValue(const std::string &header, const std::string &name)
{
    const std::string key = name + "=";
    std::size_t at = 0;
    while ((at = header.find(key, at)) != std::string::npos) {
        if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ';') {
            const std::size_t start = at + key.size();
            return header.substr(start, header.find(';', start) - start);
        }
        at += key.size();
    }
    return {};
}

std::optional<json> objectOf(const std::string &body)
{
    json parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

std::string textAt(const json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
} // namespace

void MarketplaceAuth::install(httplib::Server &server)
{
    const auto recorded = [this](const httplib::Request &request) {
        std::multimap<std::string, std::string> headers;
        for (const auto &[name, value] : request.headers) {
            std::string lower = name;
            std::ranges::transform(lower, lower.begin(),
                                   [](unsigned char c) { return std::tolower(c); });
            headers.emplace(lower, value);
        }
        record(request.path, headers, request.body);
    };
    const auto sendJson = [](httplib::Response &response, const std::string &body,
                             const std::vector<std::string> &cookies = {}) {
        for (const auto &cookie : cookies)
            response.set_header("Set-Cookie", cookie);
        response.set_content(body, "application/json");
    };

    server.Post("/v2/code/zq-captcha",
                [=, this](const httplib::Request &request, httplib::Response &response) {
                    recorded(request);
                    sendJson(response, requestCode(request.body));
                });
    server.Post("/v2/auth",
                [=, this](const httplib::Request &request, httplib::Response &response) {
                    recorded(request);
                    std::vector<std::string> cookies;
                    const std::string body = signIn(request.body, cookies);
                    sendJson(response, body, cookies);
                });
    server.Post("/v2/auth/slide-v3",
                [=, this](const httplib::Request &request, httplib::Response &response) {
                    recorded(request);
                    std::vector<std::string> cookies;
                    const std::string body = slide(request.get_header_value("Cookie"), cookies);
                    sendJson(response, body, cookies);
                });
    server.Post("/v2/auth/slide-v3-confirm",
                [=, this](const httplib::Request &request, httplib::Response &response) {
                    recorded(request);
                    sendJson(response, confirm(request.body, request.get_header_value("Cookie")));
                });
    server.Post("/v2/auth/logoff", [=, this](const httplib::Request &request,
                                             httplib::Response &response) {
        recorded(request);
        if (!logoff(request.get_header_value("Access-Token"), request.get_header_value("Cookie"))) {
            response.status = 500;
            return;
        }
        sendJson(response, reply(0));
    });
}

void MarketplaceAuth::setSwitches(const Switches &switches)
{
    std::scoped_lock lock(m_mutex);
    m_switches = switches;
}

void MarketplaceAuth::setMailbox(
    std::function<void(const std::string &phone, const std::string &message)> box)
{
    std::scoped_lock lock(m_mutex);
    m_mailbox = std::move(box);
}

MarketplaceAuth::Switches MarketplaceAuth::switches() const
{
    std::scoped_lock lock(m_mutex);
    return m_switches;
}

std::optional<std::string> MarketplaceAuth::phoneOfAccessToken(const std::string &accessToken) const
{
    std::scoped_lock lock(m_mutex);
    for (const auto &session : m_sessions)
        if (session.accessToken == accessToken && Clock::now() < session.accessExpiresAt)
            return session.phone;
    return std::nullopt;
}

void MarketplaceAuth::expireAccessTokens()
{
    std::scoped_lock lock(m_mutex);
    for (auto &session : m_sessions)
        session.accessExpiresAt = Clock::now();
}

MarketplaceAuth::Session MarketplaceAuth::openSession(const std::string &phone)
{
    std::scoped_lock lock(m_mutex);
    Session session = newSession(phone);
    m_sessions.push_back(session);
    return session;
}

std::optional<std::string> MarketplaceAuth::codeFor(const std::string &phone) const
{
    std::scoped_lock lock(m_mutex);
    std::optional<std::string> latest;
    Clock::time_point latestAt;
    for (const auto &[sticker, pending] : m_codesBySticker)
        if (pending.phone == phone && (!latest || pending.sentAt >= latestAt)) {
            latest = pending.code;
            latestAt = pending.sentAt;
        }
    return latest;
}

std::vector<std::string> MarketplaceAuth::issuedSecrets() const
{
    std::scoped_lock lock(m_mutex);
    return m_issued;
}

std::vector<MarketplaceAuth::Request> MarketplaceAuth::requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

int MarketplaceAuth::callsTo(const std::string &path) const
{
    std::scoped_lock lock(m_mutex);
    return int(std::ranges::count(m_requests, path, &Request::path));
}

std::vector<MarketplaceAuth::Session> MarketplaceAuth::sessions() const
{
    std::scoped_lock lock(m_mutex);
    return m_sessions;
}

void MarketplaceAuth::record(const std::string &path,
                             const std::multimap<std::string, std::string> &headers,
                             const std::string &body)
{
    std::scoped_lock lock(m_mutex);
    m_requests.push_back({path, headers, body});
}

// Callers hold the mutex.
std::string MarketplaceAuth::issue(std::size_t length)
{
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    text += std::to_string(++m_counter);
    m_issued.push_back(text);
    return text;
}

MarketplaceAuth::Session MarketplaceAuth::newSession(const std::string &phone)
{
    Session session;
    session.phone = phone;
    session.accessToken = "acc" + issue(24);
    session.refreshToken = "ref" + issue(24);
    session.validationKey = "val" + issue(24);
    session.accessExpiresAt = Clock::now() + m_switches.accessTokenLifetime;
    session.cookiesExpireAt = Clock::now() + m_switches.cookieLifetime;
    return session;
}

std::vector<std::string> MarketplaceAuth::cookiesOf(const Session &session) const
{
    const std::string expires =
        httpDate(std::chrono::system_clock::now() + m_switches.cookieLifetime);
    return {"zqx-refresh=" + session.refreshToken + "; Path=/; Expires=" + expires + "; HttpOnly",
            "zqx-validation-key=" + session.validationKey + "; Path=/; Expires=" + expires +
                "; HttpOnly"};
}

std::string MarketplaceAuth::requestCode(const std::string &body)
{
    std::scoped_lock lock(m_mutex);
    const auto object = objectOf(body);
    if (!object)
        return reply(7);
    const std::string phone = textAt(*object, "phone_number");
    if (phone.empty() || !std::ranges::all_of(phone, [](char c) { return c >= '0' && c <= '9'; }))
        return reply(2, nullptr, "invalid phone number");
    if (m_switches.codeRefusal) {
        if (*m_switches.codeRefusal == 7)
            return reply(7);
        return reply(*m_switches.codeRefusal, nullptr, "refused by switch");
    }
    if (m_switches.captchaRequired) {
        const std::string answer = textAt(*object, "captcha_token");
        const auto expected = m_captchaByPhone.find(phone);
        if (expected == m_captchaByPhone.end() || answer != expected->second) {
            m_captchaByPhone[phone] = captchaAnswer();
            if (m_mailbox)
                m_mailbox(phone, "captcha answer " + captchaAnswer());
            return reply(3, {{"captcha", kCaptchaImage}});
        }
        m_captchaByPhone.erase(expected);
    }
    const auto last = m_lastCodeByPhone.find(phone);
    if (last != m_lastCodeByPhone.end()) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - last->second);
        if (waited.count() < m_switches.resendWaitSeconds)
            return reply(4, {{"ttl", m_switches.resendWaitSeconds - waited.count()}});
    }
    // Codes are six digits, never starting with 0 so a client parsing them as numbers keeps all
    // six.
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string code =
        std::to_string(std::uniform_int_distribution<int>(100000, 999999)(random));
    m_issued.push_back(code);
    const std::string sticker = "stk" + issue(16);
    m_codesBySticker[sticker] = {phone, code, Clock::now(), 0};
    m_lastCodeByPhone[phone] = Clock::now();
    if (m_mailbox)
        m_mailbox(phone, "sign-in code " + code);
    return reply(
        0, {{"auth_method", "push"}, {"ttl", m_switches.codeTtlSeconds}, {"sticker", sticker}});
}

std::string MarketplaceAuth::signIn(const std::string &body, std::vector<std::string> &cookies)
{
    std::scoped_lock lock(m_mutex);
    const auto object = objectOf(body);
    if (!object)
        return reply(7);
    const auto pending = m_codesBySticker.find(textAt(*object, "sticker"));
    if (pending == m_codesBySticker.end() ||
        Clock::now() - pending->second.sentAt > std::chrono::seconds(m_switches.codeTtlSeconds))
        return reply(8, nullptr, "sticker expired");
    const auto code = object->find("code");
    const std::string typed = code != object->end() && code->is_number_integer()
                                  ? std::to_string(code->get<long long>())
                                  : std::string();
    if (typed != pending->second.code) {
        if (++pending->second.wrongTries >= m_switches.maxWrongCodes) {
            m_codesBySticker.erase(pending);
            return reply(5, nullptr, "too many tries");
        }
        return reply(6, nullptr, "code mismatch");
    }
    const std::string phone = pending->second.phone;
    m_codesBySticker.erase(pending);
    if (m_switches.twoFactorPhones.contains(phone))
        return reply(15, nullptr, "two-factor authentication needed");
    Session session = newSession(phone);
    m_sessions.push_back(session);
    cookies = cookiesOf(session);
    // The body's token copy is never what the client should trust; it carries a decoy.
    return reply(0, {{"access_token", session.accessToken},
                     {"tokenInfoModel",
                      {{"accessToken", "decoy"},
                       {"zqxRefresh", {{"token", "decoy"}, {"expireAt", "never"}}},
                       {"zqxValidationKey", {{"token", "decoy"}, {"expireAt", "never"}}}}}});
}

std::string MarketplaceAuth::slide(const std::string &cookieHeader,
                                   std::vector<std::string> &cookies)
{
    std::scoped_lock lock(m_mutex);
    if (m_switches.slideRefusals > 0) {
        --m_switches.slideRefusals;
        return reply(12, nullptr, "unauthorized");
    }
    const std::string refresh = cookieValue(cookieHeader, "zqx-refresh");
    const std::string key = cookieValue(cookieHeader, "zqx-validation-key");
    const auto session = std::ranges::find_if(m_sessions, [&](const Session &s) {
        return !refresh.empty() && s.refreshToken == refresh && s.validationKey == key;
    });
    if (session == m_sessions.end() || Clock::now() >= session->cookiesExpireAt)
        return reply(12, nullptr, "unauthorized");
    Session next = newSession(session->phone);
    const std::string sticker = "sld" + issue(16);
    m_slidesBySticker[sticker] = {next.refreshToken, next.validationKey, session->accessToken};
    // The new set becomes valid once confirmed; until then the old one still works.
    next.accessExpiresAt = Clock::time_point{};
    m_sessions.push_back(next);
    if (!m_switches.slideWithoutCookies)
        cookies = cookiesOf(next);
    return reply(0, {{"sticker", sticker}, {"access_token", next.accessToken}});
}

std::string MarketplaceAuth::confirm(const std::string &body, const std::string &cookieHeader)
{
    std::scoped_lock lock(m_mutex);
    if (m_switches.confirmRefusals > 0) {
        --m_switches.confirmRefusals;
        return reply(1, nullptr, "refresh not found");
    }
    const auto object = objectOf(body);
    if (!object)
        return reply(7);
    const auto pending = m_slidesBySticker.find(textAt(*object, "sticker"));
    if (pending == m_slidesBySticker.end() ||
        cookieValue(cookieHeader, "zqx-refresh") != pending->second.refreshToken ||
        cookieValue(cookieHeader, "zqx-validation-key") != pending->second.validationKey)
        return reply(1, nullptr, "refresh not found");
    for (auto &session : m_sessions) {
        if (session.refreshToken == pending->second.refreshToken)
            session.accessExpiresAt = Clock::now() + m_switches.accessTokenLifetime;
        if (session.accessToken == pending->second.previousAccessToken) {
            session.accessExpiresAt = Clock::now();
            session.cookiesExpireAt = Clock::now();
        }
    }
    m_slidesBySticker.erase(pending);
    return reply(0);
}

bool MarketplaceAuth::logoff(const std::string &accessToken, const std::string &cookieHeader)
{
    std::scoped_lock lock(m_mutex);
    if (m_switches.logoffFails)
        return false;
    const std::string refresh = cookieValue(cookieHeader, "zqx-refresh");
    std::erase_if(m_sessions, [&](const Session &s) {
        return s.accessToken == accessToken || (!refresh.empty() && s.refreshToken == refresh);
    });
    return true;
}

} // namespace kelvara::backend
