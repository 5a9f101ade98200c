/*
 * Builds the profile stack on a signed-in session, from the bottom up: the cache, the local and
 * remote sources, the repository, the avatar client and the user bloc. SetUp returns only when the
 * user has been loaded, so a test starts with users->state().user filled. Tests make a ProfileBloc
 * with makeProfileBloc() and compare its effects with serverUser(), which reads the account on the
 * backend's side.
 */
#pragma once

#include "session_fixture.h"

#include "core/storage/json_box.h"
#include "core/storage/key_value_cache.h"
#include "features/profile/data/avatar_upload_client.h"
#include "features/profile/data/profile_remote_source.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/data/user_local_source.h"
#include "features/profile/state/profile_bloc.h"
#include "features/profile/state/user_bloc.h"
#include "protocol/backend/account/grpc_account_calls.h"
#include "support/state_wait.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTest>

namespace kelvara::testing {

// The account is stored under this number, the sign-in uses it and serverUser() looks it up, so
// the three have to agree.
inline constexpr char kPhone[] = "79001234567";

// A signed-in marketplace user with an account, and the profile stack over the local
// backend: the calls through the call wrapper, the stored user in a temporary folder, the
// avatar uploads over verified TLS.
class ProfileFixture : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        kelvara::v1::GetUserInfoResponse account;
        account.set_displayname("Anna");
        account.set_firstname("Anna");
        account.set_lastname("Petrova");
        account.set_email("anna@example.com");
        // Stored before the sign-in, so the session belongs to an account that already has its
        // details when LoadUser asks for them.
        services().accounts->addAccount(kPhone, account);
        signInWithCode(kPhone);
        auto box = QCoro::waitFor(
            core::JsonBox::open(worker, stateFolder.path(), QStringLiteral("preferences")));
        // Stops here on a failed open, because the next line dereferences the result.
        ASSERT_TRUE(box.has_value());
        cache = std::make_shared<core::KeyValueCache>(*box);
        local = std::make_unique<profile::UserLocalSource>(cache);
        accountCalls = std::make_unique<protocol::GrpcAccountCalls>(*calls);
        remote = std::make_unique<profile::ProfileRemoteSource>(*accountCalls);
        repository = std::make_unique<profile::ProfileRepository>(*remote, *local);
        // The headers read the session's state at the time of each call, so they follow a change
        // of tokens; without a signed-in state the token is an empty string. Renewal always
        // answers false, so this client gets no new session.
        avatars = std::make_unique<profile::AvatarUploadClient>(
            addresses().httpBase(),
            std::make_shared<protocol::AuthorizedHttpClient>(
                trustingTls(),
                [this] {
                    const auto tokens = models::asSignedInWithZq(cubit->state());
                    return protocol::guestSessionHeaders(tokens ? tokens->accessToken : QString());
                },
                []() -> QCoro::Task<bool> { co_return false; }));
        users = std::make_unique<profile::UserBloc>(
            profile::GetProfileUseCase(*repository), profile::EditProfileUseCase(*repository),
            profile::WatchUserUseCase(*repository), profile::SaveUserUseCase(*repository));
        users->add(models::user_event::Started{});
        users->add(models::user_event::LoadUser{});
        // Loading runs through the event loop, so the state has no user yet when the events have
        // just been added.
        ASSERT_TRUE(waitUntil([this] { return users->state().user.has_value(); }));
    }

    // Takes the stack down in exactly the reverse of the order in which SetUp built it, so nothing
    // outlives what it was built on. GoogleTest calls this even after a fatal failure in SetUp;
    // resetting a pointer that was never filled does nothing.
    void TearDown() override
    {
        users.reset();
        avatars.reset();
        repository.reset();
        remote.reset();
        accountCalls.reset();
        local.reset();
        cache.reset();
        SessionFixture::TearDown();
    }

    // The bloc works on this fixture's repository, avatar client and api, so a test has to let go
    // of it before TearDown.
    std::unique_ptr<profile::ProfileBloc> makeProfileBloc()
    {
        return std::make_unique<profile::ProfileBloc>(
            profile::DeleteProfileUseCase(*repository), profile::UploadAvatarUseCase(*avatars),
            profile::DeleteAvatarUseCase(*avatars), profile::EditProfileUseCase(*repository),
            [this](models::TokensInfoEntity tokens) -> QCoro::Task<> {
                co_await api->logoff(std::move(tokens));
            });
    }

    // Turns the event loop while it waits and returns as soon as the condition holds, or false
    // when the time runs out.
    static bool waitUntil(const std::function<bool()> &done,
                          int ms = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor(done, ms);
    }

    kelvara::v1::GetUserInfoResponse serverUser()
    {
        const auto account = services().accounts->accountOfPhone(kPhone);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function
        // can't do. A missing account is reported and an empty one returned.
        EXPECT_TRUE(account) << "the signed-in account is not stored";
        return account.value_or(kelvara::v1::GetUserInfoResponse{});
    }

    std::shared_ptr<core::KeyValueCache> cache;
    std::unique_ptr<profile::UserLocalSource> local;
    std::unique_ptr<protocol::AccountCalls> accountCalls;
    std::unique_ptr<profile::ProfileRemoteSource> remote;
    std::unique_ptr<profile::ProfileRepository> repository;
    std::unique_ptr<profile::AvatarUploadClient> avatars;
    std::unique_ptr<profile::UserBloc> users;
};

} // namespace kelvara::testing
