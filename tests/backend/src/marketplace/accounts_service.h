#pragma once

#include "marketplace/marketplace_auth.h"

#include "kelvara/v1/auth_service.grpc.pb.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::backend {

// The AuthService methods of sign-in and profile: guest registration, the
// marketplace user's account (exists? register, read, update, delete). Callers
// are known by their "authorization" bearer: a guest token of GuestRegister or
// a live marketplace access token.
class AccountsService final : public kelvara::v1::AuthService::CallbackService {
public:
    struct Call {
        std::string method;
        std::string authorization;
        std::string validationKey;
    };

    explicit AccountsService(const MarketplaceAuth &marketplace)
        : m_marketplace(marketplace)
    {
    }

    // A marketplace user (by phone) who already has an account.
    void addAccount(const std::string &phone, const kelvara::v1::GetUserInfoResponse &user);
    std::optional<kelvara::v1::GetUserInfoResponse> accountOfPhone(const std::string &phone) const;
    // The next `times` calls of `method` ("GetUserInfo", ...) fail with this status.
    void refuse(const std::string &method, grpc::StatusCode code, const std::string &message,
                int times = 1);
    void setAvatarUrl(const std::string &userId, const std::string &url);
    // The user id behind a bearer token, or nothing.
    std::optional<std::string> userIdOfToken(const std::string &accessToken) const;
    // The name a guest registered with, by its bearer token, or nothing.
    std::optional<std::string> guestNameOfToken(const std::string &accessToken) const;
    void expireGuestTokens();
    std::vector<Call> calls() const;
    std::vector<std::string> issuedSecrets() const;

    grpc::ServerUnaryReactor *GuestRegister(grpc::CallbackServerContext *context,
                                            const kelvara::v1::GuestRegisterRequest *request,
                                            kelvara::v1::GuestRegisterResponse *response) override;
    grpc::ServerUnaryReactor *Login(grpc::CallbackServerContext *context,
                                    const kelvara::v1::LoginRequest *request,
                                    kelvara::v1::GetUserInfoResponse *response) override;
    grpc::ServerUnaryReactor *
    GetUserInfoIfExists(grpc::CallbackServerContext *context,
                        const google::protobuf::Empty *request,
                        kelvara::v1::GetUserInfoResponse *response) override;
    grpc::ServerUnaryReactor *GetUserInfo(grpc::CallbackServerContext *context,
                                          const google::protobuf::Empty *request,
                                          kelvara::v1::GetUserInfoResponse *response) override;
    grpc::ServerUnaryReactor *UpdateUserInfo(grpc::CallbackServerContext *context,
                                             const kelvara::v1::UpdateUserInfoRequest *request,
                                             kelvara::v1::GetUserInfoResponse *response) override;
    grpc::ServerUnaryReactor *DeleteUser(grpc::CallbackServerContext *context,
                                         const google::protobuf::Empty *request,
                                         google::protobuf::Empty *response) override;

private:
    struct Caller {
        std::string phone;  // marketplace users
        std::string userId; // accounts that exist
    };
    struct Refusal {
        grpc::StatusCode code;
        std::string message;
        int times;
    };

    // Records the call; fills `status` when it must be refused. Holds the mutex.
    std::optional<Caller> admit(grpc::CallbackServerContext *context, const std::string &method,
                                grpc::Status &status);
    grpc::ServerUnaryReactor *finish(grpc::CallbackServerContext *context,
                                     const grpc::Status &status);
    kelvara::v1::GetUserInfoResponse withAvatar(kelvara::v1::GetUserInfoResponse user) const;

    const MarketplaceAuth &m_marketplace;
    mutable std::mutex m_mutex;
    std::map<std::string, kelvara::v1::GetUserInfoResponse> m_accountsByPhone;
    std::map<std::string, kelvara::v1::GetUserInfoResponse> m_guestsByToken;
    std::map<std::string, std::string> m_avatarByUserId;
    std::map<std::string, Refusal> m_refusals;
    std::vector<Call> m_calls;
    std::vector<std::string> m_issued;
    bool m_guestTokensExpired = false;
    unsigned m_counter = 0;
};

} // namespace kelvara::backend
