#include "base/values/fields.h"
#include "base/values/json_form.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

using namespace Qt::StringLiterals;

namespace kelvara::testing_values {

enum class RoomLayoutType { speaker, gallery, galleryExtended };
KELVARA_ENUM(RoomLayoutType, speaker, gallery, galleryExtended);

enum class AnswerType { custom, unspecified };
KELVARA_ENUM(AnswerType, custom, unspecified);
KELVARA_ENUM_WIRE(AnswerType, custom, "ANSWER_TYPE_CUSTOM", unspecified, "ANSWER_TYPE_UNSPECIFIED");

enum class CreateRoomType { standard, private_ };
KELVARA_ENUM(CreateRoomType, standard, private_);

enum class MenuAction { open, close };
KELVARA_ENUM_AS(MenuAction, "_MenuAction", open, close);

struct RoomMeta {
    QString title;
    bool hasWaitingRoom = false;
    std::optional<QString> activePollId;
};
KELVARA_FIELDS(RoomMeta, title, hasWaitingRoom, activePollId);

struct LobbyState {
    QString roomId;
};
KELVARA_FIELDS_AS(LobbyState, "HomeState", roomId);

struct Tokens {
    QString accessToken;
    QString expiresAt;
};
KELVARA_FIELDS(Tokens, accessToken, expiresAt);
KELVARA_SECRETS(Tokens, accessToken);

struct AuthRequest {
    QString sticker;
    QString code;
    QString paymentPubKey;
};
KELVARA_FIELDS(AuthRequest, sticker, code, paymentPubKey);
KELVARA_SECRETS(AuthRequest, code);
KELVARA_JSON_KEYS(AuthRequest, paymentPubKey, "payment_pub_key");

struct Message {
    qint64 id = 0;
    std::vector<QString> tags;
    QSet<int> selected;
    QMap<QString, int> counts;
    std::optional<QList<int>> maybeIds;
    RoomLayoutType layout = RoomLayoutType::speaker;
    std::shared_ptr<Tokens> tokens;
};
KELVARA_FIELDS(Message, id, tags, selected, counts, maybeIds, layout, tokens);

struct Unauthenticated {
    bool isAccountNotExist = false;
};
KELVARA_CASE(Unauthenticated, "AuthState", "unAuthenticated", isAccountNotExist);
KELVARA_JSON_DEFAULTS(Unauthenticated, isAccountNotExist);

struct Guest {
    QString name;
    AnswerType answer = AnswerType::custom;
};
KELVARA_CASE(Guest, "AuthState", "guestAuthenticated", name, answer);

struct UnexpectedError {};
KELVARA_CASE(UnexpectedError, "AuthState", "unexpectedError");

using AuthState = std::variant<Unauthenticated, Guest, UnexpectedError>;

struct OtherUnexpected {};
KELVARA_CASE(OtherUnexpected, "OtherResponse", "unexpectedError");

struct Blur {};
KELVARA_CASE(Blur, "BackgroundOption", "blur");
struct Picture {
    QString url;
};
KELVARA_CASE(Picture, "BackgroundOption", "entity", url);
using BackgroundOption = std::variant<Blur, Picture>;
KELVARA_UNION_KEY(BackgroundOption, "type");

} // namespace kelvara::testing_values

namespace kelvara {
namespace {

using namespace testing_values;

TEST(ValueText, PrintsRecordsCasesAndValues)
{
    EXPECT_EQ(toText(RoomMeta{u"Daily"_s, true, std::nullopt}),
              u"RoomMeta(title: Daily, hasWaitingRoom: true, activePollId: null)"_s);
    EXPECT_EQ(toText(AuthState{UnexpectedError{}}), u"AuthState.unexpectedError()"_s);
    EXPECT_EQ(toText(AuthState{Guest{u"Ann"_s, AnswerType::unspecified}}),
              u"AuthState.guestAuthenticated(name: Ann, answer: AnswerType.unspecified)"_s);
    EXPECT_EQ(toText(CreateRoomType::private_), u"CreateRoomType.private"_s);
    EXPECT_EQ(toText(MenuAction::close), u"_MenuAction.close"_s);
    EXPECT_EQ(toText(LobbyState{u"r1"_s}), u"HomeState(roomId: r1)"_s);
    EXPECT_EQ(u"Room layout type changed to "_s + toText(RoomLayoutType::galleryExtended),
              u"Room layout type changed to RoomLayoutType.galleryExtended"_s);

    Message message{7,
                    {u"a"_s, u"b"_s},
                    {3},
                    {{u"k"_s, 1}},
                    QList<int>{1, 2},
                    RoomLayoutType::galleryExtended,
                    nullptr};
    EXPECT_EQ(toText(message),
              u"Message(id: 7, tags: [a, b], selected: {3}, counts: {k: 1}, maybeIds: [1, 2], "
              u"layout: RoomLayoutType.galleryExtended, tokens: null)"_s);
}

TEST(ValueText, MasksSecretFieldsEvenWhenNested)
{
    const AuthRequest request{u"st"_s, u"123456"_s, u"pub"_s};
    EXPECT_EQ(toText(request), u"AuthRequest(sticker: st, code: ***, paymentPubKey: pub)"_s);
    Message message;
    message.tokens = std::make_shared<Tokens>(Tokens{u"secret-access"_s, u"2030"_s});
    EXPECT_FALSE(toText(message).contains(u"secret-access"_s));
    EXPECT_TRUE(toText(message).contains(u"Tokens(accessToken: ***, expiresAt: 2030)"_s));
    // Masked in text, still compared.
    EXPECT_NE(request, (AuthRequest{u"st"_s, u"654321"_s, u"pub"_s}));
}

TEST(ValueEquality, ComparesEveryFieldDeeplyAndHandlesByIdentity)
{
    Message a{1, {u"x"_s}, {1, 2}, {{u"k"_s, 1}}, std::nullopt, RoomLayoutType::speaker, nullptr};
    Message b = a;
    b.selected = {2, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    b.maybeIds = QList<int>{};
    EXPECT_NE(a, b) << "an absent list is not an empty list";

    b = a;
    b.tags = {u"x"_s, u"y"_s};
    EXPECT_NE(a, b);

    a.tokens = std::make_shared<Tokens>(Tokens{u"t"_s, u"e"_s});
    b = a;
    EXPECT_EQ(a, b);
    b.tokens = std::make_shared<Tokens>(*a.tokens);
    EXPECT_NE(a, b) << "token records compare by identity";

    EXPECT_EQ(AuthState{UnexpectedError{}}, AuthState{UnexpectedError{}});
    EXPECT_EQ(std::hash<UnexpectedError>{}({}), std::hash<UnexpectedError>{}({}));
    EXPECT_NE(AuthState{UnexpectedError{}}, AuthState{Unauthenticated{}});
    EXPECT_NE(values::hashOf(UnexpectedError{}), values::hashOf(OtherUnexpected{}));

    std::unordered_set<RoomMeta> set{RoomMeta{u"a"_s, false, {}}, RoomMeta{u"a"_s, false, {}}};
    EXPECT_EQ(set.size(), 1u);
}

TEST(ValueCopies, ChangeOnlyTheNamedFields)
{
    const RoomMeta meta{u"Daily"_s, false, u"poll"_s};
    const RoomMeta same = copyWith(meta);
    EXPECT_EQ(same, meta);
    const RoomMeta changed =
        copyWith(meta, &RoomMeta::hasWaitingRoom, true, &RoomMeta::activePollId, std::nullopt);
    EXPECT_EQ(changed, (RoomMeta{u"Daily"_s, true, std::nullopt}));
    EXPECT_EQ(meta.activePollId, u"poll"_s);
}

TEST(ValueJson, WritesFieldsInOrderWithRenamesNullsAndCaseTag)
{
    EXPECT_EQ(toJson(AuthRequest{u"s"_s, u"c"_s, u"k"_s}).dump(),
              R"({"sticker":"s","code":"c","payment_pub_key":"k"})");
    EXPECT_EQ(toJson(RoomMeta{u"D"_s, false, {}}).dump(),
              R"({"title":"D","hasWaitingRoom":false,"activePollId":null})");
    EXPECT_EQ(toJson(AuthState{Unauthenticated{true}}).dump(),
              R"({"isAccountNotExist":true,"runtimeType":"unAuthenticated"})");
    EXPECT_EQ(toJson(AuthState{Guest{u"G"_s, AnswerType::custom}}).dump(),
              R"({"name":"G","answer":"ANSWER_TYPE_CUSTOM","runtimeType":"guestAuthenticated"})");
    EXPECT_EQ(toJson(BackgroundOption{Blur{}}).dump(), R"({"type":"blur"})");
    EXPECT_EQ(wrappedValueToJson(Picture{u"u"_s}).dump(), R"("u")");
}

TEST(ValueJson, ReadsBackWhatItWrites)
{
    Message message{7,
                    {u"a"_s},
                    {3, 4},
                    {{u"k"_s, 1}},
                    QList<int>{1, 2},
                    RoomLayoutType::gallery,
                    std::make_shared<Tokens>(Tokens{u"t"_s, u"e"_s})};
    auto read = readJson<Message>(toJson(message));
    ASSERT_TRUE(read.has_value()) << toText(read.error()).toStdString();
    ASSERT_TRUE(read->tokens);
    EXPECT_EQ(*read->tokens, *message.tokens);
    read->tokens = message.tokens;
    EXPECT_EQ(*read, message);

    const AuthState state = Guest{u"Ann"_s, AnswerType::unspecified};
    EXPECT_EQ(readJson<AuthState>(toJson(state)), state);
    EXPECT_EQ(readJson<BackgroundOption>(toJson(BackgroundOption{Picture{u"u"_s}})),
              BackgroundOption{Picture{u"u"_s}});
}

struct ReadCase {
    const char *json;
    const char *key;     // "" when the read succeeds
    const char *message; // prefix of the failure message
};

TEST(ValueJson, ReadFailsWithKeyAndMessageAndNeverHalfFills)
{
    const ReadCase cases[] = {
        {R"({"sticker":"s"})", "code, payment_pub_key",
         "Required keys are missing: code, payment_pub_key"},
        {R"({"sticker":1,"code":"c","payment_pub_key":"k"})", "sticker",
         "Expected a text, got number"},
        {R"({"sticker":null,"code":"c","payment_pub_key":"k"})", "sticker",
         "Expected a text, got null"},
        {R"([1])", "", "Expected an object, got array"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = readJsonText<AuthRequest>(QByteArray(c.json));
        ASSERT_FALSE(read.has_value());
        const auto *failure = read.error().as<JsonFormatFailure>();
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->key, QString::fromUtf8(c.key));
        EXPECT_TRUE(failure->message.startsWith(QString::fromUtf8(c.message)))
            << failure->message.toStdString();
        EXPECT_EQ(failure->typeName, u"AuthRequest"_s);
    }
    EXPECT_FALSE(readJsonText<AuthRequest>("{not json").has_value());

    const auto unnamed = readJsonText<LobbyState>("{}");
    ASSERT_FALSE(unnamed.has_value());
    EXPECT_EQ(unnamed.error().as<JsonFormatFailure>()->typeName, u"HomeState"_s);
}

TEST(ValueJson, ReadsUnionsByTheirTag)
{
    EXPECT_EQ(readJsonText<AuthState>(R"({"runtimeType":"unAuthenticated"})"),
              AuthState{Unauthenticated{false}});
    EXPECT_EQ(
        readJsonText<AuthState>(R"({"isAccountNotExist":null,"runtimeType":"unAuthenticated"})"),
        AuthState{Unauthenticated{false}});

    const auto missing = readJsonText<AuthState>(R"({"isAccountNotExist":true})");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(),
              Failure(JsonFormatFailure{u"runtimeType"_s, u"Invalid union type null!"_s,
                                        u"AuthState"_s}));

    const auto unknown = readJsonText<AuthState>(R"({"runtimeType":"nope"})");
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().as<JsonFormatFailure>()->message, u"Invalid union type \"nope\"!"_s);

    const auto wrongEnum =
        readJsonText<AuthState>(R"({"runtimeType":"guestAuthenticated","name":"n","answer":"X"})");
    ASSERT_FALSE(wrongEnum.has_value());
    EXPECT_EQ(wrongEnum.error().as<JsonFormatFailure>()->key, u"answer"_s);
}

TEST(ValueJson, IntegersAcceptAnyNumberTruncatedTowardZero)
{
    const auto read = readJsonText<Message>(
        R"({"id":-7.9,"tags":[],"selected":[],"counts":{},"maybeIds":null,"layout":"speaker","tokens":null})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, -7);
    const auto nested = readJsonText<Message>(
        R"({"id":1,"tags":["a",2],"selected":[],"counts":{},"maybeIds":null,"layout":"speaker","tokens":null})");
    ASSERT_FALSE(nested.has_value());
    EXPECT_EQ(nested.error().as<JsonFormatFailure>()->key, u"tags.[1]"_s);
}

} // namespace
} // namespace kelvara
