#include "marketplace/accounts_service.h"

#include <functional>
#include <random>

namespace kelvara::backend {
namespace {
std::string metadataValue(const grpc::CallbackServerContext *context, const char *key)
{
    const auto &metadata = context->client_metadata();
    const auto found = metadata.find(key);
    return found == metadata.end() ? std::string()
                                   : std::string(found->second.data(), found->second.size());
}

// An account's id is opaque, as the marketplace's are: the event log keeps the user id after
// a sign-out, when no personal data may stay behind.
std::string accountIdOf(const std::string &phone)
{
    return "user-" + std::to_string(std::hash<std::string>{}(phone) % 1000000007);
}

bool plausibleEmail(const std::string &email)
{
    const auto at = email.find('@');
    return email.empty() ||
           (at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos);
}
} // namespace

void AccountsService::addAccount(const std::string &phone,
                                 const kelvara::v1::GetUserInfoResponse &user)
{
    std::scoped_lock lock(m_mutex);
    auto &account = m_accountsByPhone[phone] = user;
    account.set_phone(phone);
    if (account.userid().empty())
        account.set_userid(accountIdOf(phone));
}

std::optional<kelvara::v1::GetUserInfoResponse>
AccountsService::accountOfPhone(const std::string &phone) const
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_accountsByPhone.find(phone);
    return found == m_accountsByPhone.end() ? std::nullopt
                                            : std::optional(withAvatar(found->second));
}

void AccountsService::refuse(const std::string &method, grpc::StatusCode code,
                             const std::string &message, int times)
{
    std::scoped_lock lock(m_mutex);
    m_refusals[method] = {code, message, times};
}

void AccountsService::setAvatarUrl(const std::string &userId, const std::string &url)
{
    std::scoped_lock lock(m_mutex);
    if (url.empty())
        m_avatarByUserId.erase(userId);
    else
        m_avatarByUserId[userId] = url;
}

std::optional<std::string> AccountsService::userIdOfToken(const std::string &accessToken) const
{
    std::scoped_lock lock(m_mutex);
    if (const auto guest = m_guestsByToken.find(accessToken);
        guest != m_guestsByToken.end() && !m_guestTokensExpired)
        return guest->second.userid();
    if (const auto phone = m_marketplace.phoneOfAccessToken(accessToken))
        if (const auto account = m_accountsByPhone.find(*phone); account != m_accountsByPhone.end())
            return account->second.userid();
    return std::nullopt;
}

std::optional<std::string> AccountsService::guestNameOfToken(const std::string &accessToken) const
{
    std::scoped_lock lock(m_mutex);
    const auto guest = m_guestsByToken.find(accessToken);
    return guest == m_guestsByToken.end() ? std::nullopt
                                          : std::optional(guest->second.displayname());
}

void AccountsService::expireGuestTokens()
{
    std::scoped_lock lock(m_mutex);
    m_guestTokensExpired = true;
}

std::vector<AccountsService::Call> AccountsService::calls() const
{
    std::scoped_lock lock(m_mutex);
    return m_calls;
}

std::vector<std::string> AccountsService::issuedSecrets() const
{
    std::scoped_lock lock(m_mutex);
    return m_issued;
}

std::optional<AccountsService::Caller> AccountsService::admit(grpc::CallbackServerContext *context,
                                                              const std::string &method,
                                                              grpc::Status &status)
{
    const std::string authorization = metadataValue(context, "authorization");
    m_calls.push_back({method, authorization, metadataValue(context, "zqx-validation-key")});
    if (auto refusal = m_refusals.find(method); refusal != m_refusals.end()) {
        status = grpc::Status(refusal->second.code, refusal->second.message);
        if (--refusal->second.times <= 0)
            m_refusals.erase(refusal);
        return std::nullopt;
    }
    if (method == "GuestRegister")
        return Caller{};
    static const std::string bearer = "Bearer ";
    const std::string token =
        authorization.starts_with(bearer) ? authorization.substr(bearer.size()) : std::string();
    if (const auto guest = m_guestsByToken.find(token); guest != m_guestsByToken.end()) {
        if (m_guestTokensExpired) {
            status = grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "token expired");
            return std::nullopt;
        }
        return Caller{{}, guest->second.userid()};
    }
    const auto phone = m_marketplace.phoneOfAccessToken(token);
    if (!phone) {
        status = grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "token expired");
        return std::nullopt;
    }
    const auto account = m_accountsByPhone.find(*phone);
    return Caller{*phone,
                  account == m_accountsByPhone.end() ? std::string() : account->second.userid()};
}

grpc::ServerUnaryReactor *AccountsService::finish(grpc::CallbackServerContext *context,
                                                  const grpc::Status &status)
{
    auto *reactor = context->DefaultReactor();
    reactor->Finish(status);
    return reactor;
}

kelvara::v1::GetUserInfoResponse
AccountsService::withAvatar(kelvara::v1::GetUserInfoResponse user) const
{
    const auto avatar = m_avatarByUserId.find(user.userid());
    user.set_avatarurl(avatar == m_avatarByUserId.end() ? std::string() : avatar->second);
    return user;
}

grpc::ServerUnaryReactor *
AccountsService::GuestRegister(grpc::CallbackServerContext *context,
                               const kelvara::v1::GuestRegisterRequest *request,
                               kelvara::v1::GuestRegisterResponse *response)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    if (!admit(context, "GuestRegister", status))
        return finish(context, status);
    const std::string &name = request->displayname();
    if (name.size() < 2 || name.size() > 200)
        return finish(context,
                      grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "invalid display name"));
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string token = "gst" + std::to_string(random()) + std::to_string(++m_counter);
    m_issued.push_back(token);
    kelvara::v1::GetUserInfoResponse guest;
    guest.set_userid("guest-" + std::to_string(m_counter));
    guest.set_displayname(name);
    m_guestsByToken[token] = guest;
    response->set_accesstoken(token);
    return finish(context, grpc::Status::OK);
}

grpc::ServerUnaryReactor *AccountsService::Login(grpc::CallbackServerContext *context,
                                                 const kelvara::v1::LoginRequest *request,
                                                 kelvara::v1::GetUserInfoResponse *response)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    const auto caller = admit(context, "Login", status);
    if (!caller)
        return finish(context, status);
    if (caller->phone.empty())
        return finish(context,
                      grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "user not zq authorized"));
    if (!plausibleEmail(request->email()))
        return finish(context, grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "invalid email"));
    auto &account = m_accountsByPhone[caller->phone];
    if (account.userid().empty())
        account.set_userid(accountIdOf(caller->phone));
    account.set_phone(caller->phone);
    account.set_displayname(request->displayname());
    account.set_firstname(request->displayname());
    account.set_email(request->email());
    *response = withAvatar(account);
    return finish(context, grpc::Status::OK);
}

grpc::ServerUnaryReactor *
AccountsService::GetUserInfoIfExists(grpc::CallbackServerContext *context,
                                     const google::protobuf::Empty *,
                                     kelvara::v1::GetUserInfoResponse *response)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    const auto caller = admit(context, "GetUserInfoIfExists", status);
    if (!caller)
        return finish(context, status);
    const auto account = m_accountsByPhone.find(caller->phone);
    if (caller->phone.empty() || account == m_accountsByPhone.end())
        return finish(context, grpc::Status(grpc::StatusCode::NOT_FOUND, "user not found"));
    *response = withAvatar(account->second);
    return finish(context, grpc::Status::OK);
}

grpc::ServerUnaryReactor *AccountsService::GetUserInfo(grpc::CallbackServerContext *context,
                                                       const google::protobuf::Empty *,
                                                       kelvara::v1::GetUserInfoResponse *response)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    const auto caller = admit(context, "GetUserInfo", status);
    if (!caller)
        return finish(context, status);
    if (!caller->phone.empty()) {
        const auto account = m_accountsByPhone.find(caller->phone);
        if (account == m_accountsByPhone.end())
            return finish(context,
                          grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "user doesn't exist"));
        *response = withAvatar(account->second);
        return finish(context, grpc::Status::OK);
    }
    for (const auto &[token, guest] : m_guestsByToken)
        if (guest.userid() == caller->userId)
            *response = withAvatar(guest);
    return finish(context, grpc::Status::OK);
}

grpc::ServerUnaryReactor *
AccountsService::UpdateUserInfo(grpc::CallbackServerContext *context,
                                const kelvara::v1::UpdateUserInfoRequest *request,
                                kelvara::v1::GetUserInfoResponse *response)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    const auto caller = admit(context, "UpdateUserInfo", status);
    if (!caller)
        return finish(context, status);
    kelvara::v1::GetUserInfoResponse *user = nullptr;
    if (const auto account = m_accountsByPhone.find(caller->phone);
        account != m_accountsByPhone.end())
        user = &account->second;
    for (auto &[token, guest] : m_guestsByToken)
        if (!caller->userId.empty() && guest.userid() == caller->userId)
            user = &guest;
    if (!user)
        return finish(context,
                      grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "user doesn't exist"));
    if (!plausibleEmail(request->email()))
        return finish(context, grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "invalid email"));
    user->set_firstname(request->firstname());
    user->set_displayname(request->displayname());
    user->set_lastname(request->lastname());
    user->set_email(request->email());
    user->set_birthdate(request->birthdate());
    user->set_patronymic(request->patronymic());
    user->set_sex(request->sex());
    user->set_emailnotifications(request->emailnotifications());
    *response = withAvatar(*user);
    return finish(context, grpc::Status::OK);
}

grpc::ServerUnaryReactor *AccountsService::DeleteUser(grpc::CallbackServerContext *context,
                                                      const google::protobuf::Empty *,
                                                      google::protobuf::Empty *)
{
    std::scoped_lock lock(m_mutex);
    grpc::Status status;
    const auto caller = admit(context, "DeleteUser", status);
    if (!caller)
        return finish(context, status);
    m_accountsByPhone.erase(caller->phone);
    std::erase_if(m_guestsByToken, [&](const auto &entry) {
        return !caller->userId.empty() && entry.second.userid() == caller->userId;
    });
    return finish(context, grpc::Status::OK);
}

} // namespace kelvara::backend
