// What every call carries: the session's metadata, and what the call log shows of it.
#include "protocol_fixture.h"

#include "protocol/backend/grpc/call_log.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::rpc::RoomService::GetRoom;

class SessionMetadataTest : public ProtocolFixture {
protected:
    std::multimap<std::string, std::string> sentMetadata()
    {
        protocol::wire::GetRoomRequest request;
        request.set_roomid(backend::seed::freeRoom);
        run(clients().call<GetRoom>(request));
        return faults().last(GetRoom::path)->metadata;
    }
};

TEST_F(SessionMetadataTest, EachSignInStateSendsItsOwnEntries)
{
    clients().authInterceptor().clearSession();
    auto none = sentMetadata();
    EXPECT_FALSE(none.contains("authorization"));
    EXPECT_FALSE(none.contains("zqx-validation-key"));

    signInAsGuest();
    auto guest = sentMetadata();
    EXPECT_EQ(guest.find("authorization")->second, "Bearer gina-guest-token");
    EXPECT_FALSE(guest.contains("zqx-validation-key"));

    signInAsAlice();
    auto alice = sentMetadata();
    EXPECT_EQ(alice.find("authorization")->second, "Bearer alice-access-token");
    EXPECT_EQ(alice.find("zqx-validation-key")->second, "alice-validation-key");

    clients().authInterceptor().clearSession();
    EXPECT_FALSE(sentMetadata().contains("authorization"));
}

TEST_F(SessionMetadataTest, TheCallLogMasksCredentialsAndKeepsTheRest)
{
    protocol::wire::GetRoomTokenRequest request;
    request.set_roomid(backend::seed::freeRoom);
    request.set_devicetype(protocol::wire::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    request.set_password("hunter2");
    auto reply = run(clients().call<protocol::rpc::RoomManagerService::GetRoomToken>(request));
    ASSERT_TRUE(reply.status.ok());
    ASSERT_FALSE(reply.response.roomtoken().empty());

    const QString all = callLog().join(u'\n');
    EXPECT_FALSE(all.contains(QString::fromLatin1(backend::seed::aliceToken)));
    EXPECT_FALSE(all.contains(QString::fromLatin1(backend::seed::aliceValidationKey)));
    EXPECT_FALSE(all.contains(u"hunter2"_s));
    EXPECT_FALSE(all.contains(QString::fromStdString(reply.response.roomtoken())));
    EXPECT_TRUE(all.contains(u"room-free"_s));
    ASSERT_EQ(callLog().size(), 2);
    EXPECT_TRUE(callLog()[0].startsWith(
        u"\x1b[32m metadata {authorization: ***, zqx-validation-key: ***}: \n"
        u"\x1b[32m rpc request\x1b[0m:\n"
        u"\x1b[36m path:\x1b[0m \x1b[34m"
        u"/kelvara.v1.RoomManagerService/GetRoomToken\x1b[0m)\n"_s))
        << callLog()[0].toStdString();
    EXPECT_TRUE(callLog()[1].startsWith(u"\x1b[32m rpc response\x1b[0m:\n"_s));
    EXPECT_TRUE(callLog()[1].contains(u"roomToken: \"***\""_s)) << callLog()[1].toStdString();
}

TEST_F(SessionMetadataTest, AFailedCallLogsTheRequestAndTheErrorOnly)
{
    protocol::wire::GetRoomRequest request;
    request.set_roomid("no-such-room");
    auto reply = run(clients().call<GetRoom>(request));
    EXPECT_EQ(reply.status.error_code(), grpc::StatusCode::NOT_FOUND);
    ASSERT_EQ(callLog().size(), 2);
    EXPECT_TRUE(callLog()[0].contains(u"no-such-room"_s));
    EXPECT_EQ(callLog()[1], u"\x1b[31mroom not found\x1b[0m"_s);
}

TEST_F(SessionMetadataTest, NestedAndRepeatedCredentialsAreMaskedToo)
{
    protocol::wire::GetPollSubscriptionTokenResponse poll;
    poll.set_subscriptiontoken("secret-subscription");
    poll.mutable_poll()->set_id("p1");
    protocol::wire::GuestRegisterResponse guest;
    guest.set_accesstoken("secret-access");
    EXPECT_FALSE(protocol::maskedMessageText(poll).contains(u"secret"_s));
    EXPECT_TRUE(protocol::maskedMessageText(poll).contains(u"p1"_s));
    EXPECT_FALSE(protocol::maskedMessageText(guest).contains(u"secret"_s));
    EXPECT_EQ(guest.accesstoken(), "secret-access"); // the message itself is untouched

    protocol::wire::GetUserInfoResponse user;
    user.set_phone("79001234567");
    const QString text = protocol::maskedMessageText(user);
    EXPECT_FALSE(text.contains(u"7900123"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"67"_s));
}

TEST(CallLog, LinksAreMaskedAndLongValuesCapped)
{
    protocol::wire::GetUserInfoResponse user;
    user.set_avatarurl("https://anna:hunter2@cdn.example/a.png?token=secret-avatar");
    user.set_displayname(std::string(120000, 'n'));
    user.set_email("anna@example.org");
    const QString text = protocol::maskedMessageText(user);
    EXPECT_FALSE(text.contains(u"hunter2"_s)) << text.left(300).toStdString();
    EXPECT_FALSE(text.contains(u"secret-avatar"_s)) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(u"cdn.example/a.png"_s)) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(u"(120000 chars)"_s));
    EXPECT_LT(text.size(), 2000);
    EXPECT_TRUE(text.contains(u"anna@example.org"_s)); // other fields as they are
}

TEST(CallLog, IsComposedOnlyWhenTheLoggingRulesTurnItOn)
{
    const protocol::CallLogSink shipped = protocol::debugCallLogSink();
    EXPECT_FALSE(shipped.enabled());
    QLoggingCategory::setFilterRules(u"kelvara.grpc.debug=true"_s);
    EXPECT_TRUE(shipped.enabled());
    QLoggingCategory::setFilterRules({});
    EXPECT_FALSE(shipped.enabled());
}

} // namespace
} // namespace kelvara::testing
