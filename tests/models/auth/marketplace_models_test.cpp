#include "base/values/json_form.h"
#include "models/auth/auth_cubit_state.h"
#include "models/auth/marketplace_requests.h"
#include "models/auth/marketplace_responses.h"

#include "models/json_test_helpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

template <class Reader> QString readAsText(Reader read, const char *body)
{
    return kelvara::testing::textOrFailure(read(Json::parse(body)));
}

struct ReplyCase {
    const char *body;
    QString expected;
};

class CodeRequestReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CodeRequestReply, ReadsItsCaseByResultCode)
{
    EXPECT_EQ(readAsText(readSendConfirmationCodeResponse, GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeRequestReply,
    ::testing::Values(
        ReplyCase{R"({"result": 0, "payload": {"auth_method": "sms", "ttl": 60, "sticker": "s1"}})",
                  u"SendConfirmationCodeResponse.withPayload(codePayload: "
                  u"CodePayloadModel.codeSent(authMethod: sms, ttl: 60, sticker: ***))"_s},
        ReplyCase{R"({"result": 4, "payload": {"ttl": 59.7}})",
                  u"SendConfirmationCodeResponse.withPayload(codePayload: "
                  u"CodePayloadModel.waitingResend(ttl: 59))"_s},
        ReplyCase{R"({"result": 3, "payload": {"captcha": "png"}, "error": null})",
                  u"SendConfirmationCodeResponse.withPayload(codePayload: "
                  u"CodePayloadModel.captchaNeeded(captcha: png))"_s},
        ReplyCase{R"({"result": 56, "error": "blocked"})",
                  u"SendConfirmationCodeResponse.ipIsBlocked(error: blocked)"_s},
        ReplyCase{R"({"result": 7})", u"SendConfirmationCodeResponse.unexpectedError()"_s},
        ReplyCase{R"({"result": 0, "payload": {"ttl": 60}})",
                  u"failure: Required keys are missing: auth_method, sticker"_s},
        ReplyCase{R"({"result": 0})", u"failure: Required keys are missing: payload"_s},
        ReplyCase{R"({"result": 26})", u"failure: Required keys are missing: error"_s},
        ReplyCase{R"({"result": 26, "error": 5})", u"failure: Expected a text, got number"_s},
        ReplyCase{R"({"result": "0"})", u"failure: Expected a number, got string"_s},
        ReplyCase{R"({"payload": {}})", u"failure: Required keys are missing: result"_s}));

class SignInReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SignInReply, ReadsItsCaseByResultCode)
{
    EXPECT_EQ(readAsText(readAuthResponse, GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInReply,
    ::testing::Values(
        ReplyCase{
            R"({"result": 0, "payload": {"access_token": "a"}})",
            u"AuthResponse.success(payload: AuthPayload(accessToken: ***, tokenInfoModel: null))"_s},
        ReplyCase{
            R"({"result": 0, "payload": {"access_token": "a", "tokenInfoModel": {"accessToken": "a",
                    "zqxRefresh": {"token": "r", "expireAt": "e1"},
                    "zqxValidationKey": {"token": "v", "expireAt": "e2"}}}})",
            u"AuthResponse.success(payload: AuthPayload(accessToken: ***, tokenInfoModel: "
            u"TokensInfoEntity(accessToken: ***, zqxRefresh: TokenWithExpiry(token: ***, "
            u"expireAt: e1), zqxValidationKey: TokenWithExpiry(token: ***, expireAt: e2))))"_s},
        ReplyCase{
            R"({"result": 0, "payload": {"access_token": "a", "tokenInfoModel": {"accessToken": "a"}}})",
            u"failure: Required keys are missing: zqxRefresh, zqxValidationKey"_s},
        ReplyCase{R"({"result": 0})", u"AuthResponse.unexpectedError()"_s},
        ReplyCase{R"({"result": 6})", u"AuthResponse.unexpectedError()"_s},
        ReplyCase{R"({"result": 6, "error": "wrong"})",
                  u"AuthResponse.mismatchCodeError(error: wrong)"_s},
        ReplyCase{R"({"result": 15, "error": "tfa"})",
                  u"AuthResponse.tfaNeededError(error: tfa)"_s},
        ReplyCase{R"({"result": 2})", u"failure: Required keys are missing: error"_s}));

class RefreshReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(RefreshReply, ReadsItsCaseByResultCode)
{
    EXPECT_EQ(readAsText(readSlideAuthResponse, GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshReply,
    ::testing::Values(
        ReplyCase{R"({"result": 0, "payload": null})", u"SlideAuthResponse.unexpectedError()"_s},
        ReplyCase{R"({"result": 12, "error": "expired"})",
                  u"SlideAuthResponse.unauthorizedError(error: expired)"_s},
        ReplyCase{R"({"result": 12, "error": null})", u"failure: Expected a text, got null"_s},
        ReplyCase{R"({"result": 0, "payload": {"access_token": "a"}})",
                  u"failure: Required keys are missing: sticker"_s},
        // The token set of a refresh comes from the cookies, never from the body.
        ReplyCase{R"({"result": 0, "payload": {"sticker": "s", "access_token": "a", "tokenInfo": {
                    "accessToken": "a", "zqxRefresh": {"token": "r", "expireAt": "e"},
                    "zqxValidationKey": {"token": "v", "expireAt": "e"}}}})",
                  u"SlideAuthResponse.success(payload: SlideAuthPayload(sticker: ***, "
                  u"accessToken: ***, tokenInfo: null))"_s}));

TEST(ConfirmRefreshReply, ReadsItsCaseByResultCode)
{
    EXPECT_EQ(readAsText(readConfirmSlideAuthResponse, R"({"result": 0})"),
              u"ConfirmSlideAuthResponse.success()"_s);
    EXPECT_EQ(readAsText(readConfirmSlideAuthResponse, R"({"result": 1, "error": "gone"})"),
              u"ConfirmSlideAuthResponse.refreshNotFoundError(error: gone)"_s);
    EXPECT_EQ(readAsText(readConfirmSlideAuthResponse, R"({"result": 3, "error": "x"})"),
              u"ConfirmSlideAuthResponse.unexpectedError()"_s);
}

TEST(LogOffReply, TruncatesItsResultAndReadsAbsentError)
{
    const auto read = readJson<LogOffResponse>(Json::parse(R"({"result": 0.0})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (LogOffResponse{0, std::nullopt}));
    EXPECT_EQ(toJson(*read).dump(), R"({"result":0,"error":null})");
}

TEST(MarketplaceRequests, WriteEveryKeyInOrder)
{
    EXPECT_EQ(toJson(SendConfirmationCodeRequest{u"+79990001122"_s, {}}).dump(),
              R"({"phone_number":"+79990001122","captcha_token":"","save_push":true})");
    EXPECT_EQ(toJson(AuthRequest{u"st"_s, 123456, {}}).dump(),
              R"({"sticker":"st","code":123456,"payment_pub_key":null})");
    EXPECT_EQ(toJson(ConfirmSlideAuthRequest{u"st"_s}).dump(), R"({"sticker":"st"})");
}

TEST(MarketplaceRequests, TextFormsMaskPhoneCodeAndSticker)
{
    EXPECT_EQ(
        toText(SendConfirmationCodeRequest{u"+79990001122"_s, u"cap"_s}),
        u"SendConfirmationCodeRequest(phoneNumber: ***, captchaToken: ***, savePush: true)"_s);
    EXPECT_EQ(toText(AuthRequest{u"st"_s, 123456, {}}),
              u"AuthRequest(sticker: ***, code: ***, paymentPubKey: null)"_s);
    // Masking is for people only: equality still tells the codes apart.
    EXPECT_NE((AuthRequest{u"st"_s, 1, {}}), (AuthRequest{u"st"_s, 2, {}}));
}

TEST(MarketplaceReplies, WriteCasesWithTheirTagLast)
{
    const SendConfirmationCodeResponse sent =
        send_code_response::WithPayload{code_payload::CodeSent{u"sms"_s, 60, u"s"_s}};
    EXPECT_EQ(toJson(sent).dump(), R"({"payload":{"auth_method":"sms","ttl":60,"sticker":"s",)"
                                   R"("runtimeType":"codeSent"},"runtimeType":"withPayload"})");
    const AuthResponse refused = auth_response::TooManyTriesError{u"later"_s};
    EXPECT_EQ(toJson(refused).dump(), R"({"error":"later","runtimeType":"tooManyTriesError"})");
    const ConfirmSlideAuthResponse unexpected = confirm_slide_auth_response::UnexpectedError{};
    EXPECT_EQ(toJson(unexpected).dump(), R"({"runtimeType":"unexpectedError"})");
}

TEST(MarketplaceReplies, TokenSetsCompareByIdentity)
{
    const auto tokens = std::make_shared<TokensInfoEntity>();
    const AuthPayload a{u"t"_s, tokens};
    EXPECT_EQ(a, (AuthPayload{u"t"_s, tokens}));
    EXPECT_NE(a, (AuthPayload{u"t"_s, std::make_shared<TokensInfoEntity>()}));
    // Same fields in two unions are still two different values.
    EXPECT_NE(toText(AuthResponse{auth_response::UnexpectedError{}}),
              toText(SendConfirmationCodeResponse{send_code_response::UnexpectedError{}}));
}

TEST(AuthCubitStates, TheTokenSetComparesByIdentityAndPrintsMasked)
{
    const TokensInfoEntity tokens{u"access"_s, {u"refresh"_s, u"2030"_s}, {u"key"_s, u"2030"_s}};
    const AuthCubitState signedIn = AuthenticatedViaZq{tokens};
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is under test
    const AuthCubitState copy = signedIn;
    EXPECT_EQ(signedIn, copy);
    EXPECT_EQ(values::hashOf(signedIn), values::hashOf(copy));
    EXPECT_NE(signedIn, AuthCubitState(AuthenticatedViaZq{tokens}));
    EXPECT_EQ(asSignedInWithZq(signedIn), tokens);
    EXPECT_EQ(
        toText(signedIn),
        u"AuthCubitState.authenticatedViaZq(tokensInfoEntity: TokensInfoEntity(accessToken: ***, "
        u"zqxRefresh: TokenWithExpiry(token: ***, expireAt: 2030), zqxValidationKey: "
        u"TokenWithExpiry(token: ***, expireAt: 2030)))"_s);

    const auto read = readJson<AuthCubitState>(toJson(signedIn));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(asSignedInWithZq(*read), tokens);
    EXPECT_EQ(toJson(*read), toJson(signedIn));
}

TEST(AuthCubitStates, GuestCredentialsCompareByIdentityAndRoundTrip)
{
    const AuthCubitState guest = GuestAuthenticated{GuestCredentials{u"bearer"_s}};
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is under test
    const AuthCubitState copy = guest;
    EXPECT_EQ(guest, copy);
    EXPECT_EQ(values::hashOf(guest), values::hashOf(copy));
    EXPECT_NE(guest, AuthCubitState(GuestAuthenticated{GuestCredentials{u"bearer"_s}}));
    EXPECT_NE(AuthCubitState(UnAuthenticated{}), AuthCubitState(GuestAuthenticated{}));
    EXPECT_EQ(toText(guest), u"AuthCubitState.guestAuthenticated(userCredentials: "
                             u"GuestCredentials(accessToken: ***))"_s);

    const auto read = readJson<AuthCubitState>(toJson(guest));
    ASSERT_TRUE(read.has_value());
    const auto *readGuest = std::get_if<GuestAuthenticated>(&*read);
    ASSERT_TRUE(readGuest && readGuest->userCredentials);
    EXPECT_EQ(readGuest->userCredentials->accessToken, u"bearer"_s);
    EXPECT_EQ(toJson(*read), toJson(guest));
}

TEST(AuthCubitStates, ReadTheirDiscriminatorAsTheRuleSays)
{
    const auto read = [](const char *body) {
        return kelvara::testing::textOrFailure(readJson<AuthCubitState>(Json::parse(body)));
    };
    EXPECT_EQ(read(R"({"runtimeType":"unAuthenticated"})"),
              u"AuthCubitState.unAuthenticated(isAccountNotExist: false)"_s);
    EXPECT_EQ(read(R"({"isAccountNotExist":true})"), u"failure: Invalid union type null!"_s);
    EXPECT_EQ(read(R"({"runtimeType":"signedIn"})"),
              u"failure: Invalid union type \"signedIn\"!"_s);
    EXPECT_EQ(read(R"({"runtimeType":"authenticatedViaZq"})"),
              u"failure: Required keys are missing: tokensInfoEntity"_s);
}

} // namespace
