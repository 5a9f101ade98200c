#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::backend {

// The marketplace sign-in service as the client sees it: code by phone (with
// captcha and a resend wait), code check (with two-factor refusal), the
// two-step token slide and log-off. Thread-safe: routes run on httplib's pool
// while tests flip switches and read what was issued.
class MarketplaceAuth {
public:
    using Clock = std::chrono::steady_clock;

    struct Switches {
        bool captchaRequired = false;          // a code request needs the captcha answer
        std::optional<int> codeRefusal;        // the code request answers this result code
        std::set<std::string> twoFactorPhones; // code check answers "two-factor needed"
        int slideRefusals = 0;                 // the next slides answer result 12
        int confirmRefusals = 0;               // the next confirms answer result 1
        bool slideWithoutCookies = false;      // a successful slide sets no cookies
        bool logoffFails = false;              // log-off answers HTTP 500
        int resendWaitSeconds = 60;
        int codeTtlSeconds = 60;
        int maxWrongCodes = 3; // then "too many tries"
        std::chrono::milliseconds accessTokenLifetime = std::chrono::hours(1);
        std::chrono::seconds cookieLifetime = std::chrono::hours(24);
    };

    struct Request {
        std::string path;
        std::multimap<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    struct Session {
        std::string phone;
        std::string accessToken;
        std::string refreshToken;
        std::string validationKey;
        Clock::time_point accessExpiresAt;
        Clock::time_point cookiesExpireAt;
    };

    // Registers "/v2/code/zq-captcha", "/v2/auth", "/v2/auth/slide-v3",
    // "/v2/auth/slide-v3-confirm" and "/v2/auth/logoff".
    void install(httplib::Server &server);

    void setSwitches(const Switches &switches);
    Switches switches() const;
    // Told every code sent and every captcha asked, as a phone's mailbox would show them (a
    // person's local run prints them). Called on a server thread, under the service's lock.
    void setMailbox(std::function<void(const std::string &phone, const std::string &message)> box);

    // The phone of a live access token; nothing when unknown or expired.
    std::optional<std::string> phoneOfAccessToken(const std::string &accessToken) const;
    void expireAccessTokens();
    // A session as if the phone had signed in with its code (for arranging tests).
    Session openSession(const std::string &phone);

    std::optional<std::string> codeFor(const std::string &phone) const;
    static std::string captchaAnswer() { return "k7m2x"; }
    // Every token, cookie value and code handed out so far.
    std::vector<std::string> issuedSecrets() const;
    std::vector<Request> requests() const;
    int callsTo(const std::string &path) const;
    std::vector<Session> sessions() const;

private:
    struct PendingCode {
        std::string phone;
        std::string code;
        Clock::time_point sentAt;
        int wrongTries = 0;
    };
    struct PendingSlide {
        std::string refreshToken;
        std::string validationKey;
        std::string previousAccessToken;
    };

    std::string requestCode(const std::string &body);
    std::string signIn(const std::string &body, std::vector<std::string> &cookies);
    std::string slide(const std::string &cookieHeader, std::vector<std::string> &cookies);
    std::string confirm(const std::string &body, const std::string &cookieHeader);
    bool logoff(const std::string &accessToken, const std::string &cookieHeader);

    std::string issue(std::size_t length);
    Session newSession(const std::string &phone);
    std::vector<std::string> cookiesOf(const Session &session) const;
    void record(const std::string &path, const std::multimap<std::string, std::string> &headers,
                const std::string &body);

    mutable std::mutex m_mutex;
    Switches m_switches;
    std::function<void(const std::string &, const std::string &)> m_mailbox;
    std::map<std::string, PendingCode> m_codesBySticker;
    std::map<std::string, Clock::time_point> m_lastCodeByPhone;
    std::map<std::string, std::string> m_captchaByPhone; // the answer the phone must give
    std::map<std::string, PendingSlide> m_slidesBySticker;
    std::vector<Session> m_sessions;
    std::vector<std::string> m_issued;
    std::vector<Request> m_requests;
    unsigned m_counter = 0;
};

} // namespace kelvara::backend
