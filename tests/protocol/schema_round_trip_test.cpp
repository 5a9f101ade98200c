// Every kelvara.v1 message through the binary wire and through proto3 JSON, and
// the wire facts that other implementations rely on.
#include "protocol/backend/grpc/wire.h"
#include "protocol/backend/stubs/rpc_methods.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kelvara::testing {
namespace {

namespace pb = google::protobuf;
namespace wire = protocol::wire;

// The files whose messages and services the tests walk through. A new schema file has to be added
// here, or its messages go unchecked. The names must be spelled as registered, because an unknown
// one makes file() return null and its callers dereference the result.
const std::vector<std::string> kFiles = {"kelvara/v1/common.proto",
                                         "kelvara/v1/room_service.proto",
                                         "kelvara/v1/room_manager_service.proto",
                                         "kelvara/v1/user_room_history_service.proto",
                                         "kelvara/v1/auth_service.proto",
                                         "kelvara/v1/chat_service.proto",
                                         "kelvara/v1/poll_service.proto"};

const pb::FileDescriptor *file(const std::string &name)
{
    // Touch one type of each file so its descriptors are registered.
    static const bool linked = [] {
        (void)wire::GetRoomRequest::descriptor();
        (void)wire::LogRequest::descriptor();
        (void)wire::UserRoomItem::descriptor();
        (void)wire::Device::descriptor();
        (void)wire::GetChatInfoRequest::descriptor();
        (void)wire::PollVote::descriptor();
        // The value has no meaning; it gives the static something to hold, so the touching is done
        // once, on the first call.
        return true;
    }();
    (void)linked;
    return pb::DescriptorPool::generated_pool()->FindFileByName(name);
}

// Adds a message and then, depth first, the messages nested in it. The entry types generated for
// map fields are left out, as they exist only as part of the message that owns the map.
void collect(const pb::Descriptor *type, std::vector<const pb::Descriptor *> &out)
{
    if (type->options().map_entry())
        return;
    out.push_back(type);
    for (int i = 0; i < type->nested_type_count(); ++i)
        collect(type->nested_type(i), out);
}

std::vector<const pb::Descriptor *> allMessages()
{
    std::vector<const pb::Descriptor *> out;
    for (const auto &name : kFiles)
        for (int i = 0; i < file(name)->message_type_count(); ++i)
            collect(file(name)->message_type(i), out);
    return out;
}

// Sets every field to a value that differs from its default.
void fill(pb::Message &message, int depth)
{
    const auto *type = message.GetDescriptor();
    const auto *reflection = message.GetReflection();
    const std::string name = type->full_name();
    if (name == "google.protobuf.Timestamp" || name == "google.protobuf.Duration") {
        // Keep to the ranges their JSON forms can write.
        reflection->SetInt64(&message, type->FindFieldByName("seconds"), 1767000000 + depth);
        // Half a second: within the allowed 0 to 999999999, and of the same sign as the seconds,
        // which a Duration requires.
        reflection->SetInt32(&message, type->FindFieldByName("nanos"), 500000000);
        return;
    }
    for (int i = 0; i < type->field_count(); ++i) {
        const auto *field = type->field(i);
        // Two elements in a repeated field, so that a lost element or a changed order would show.
        const int copies = field->is_repeated() ? 2 : 1;
        for (int n = 0; n < copies; ++n) {
            const std::string text = field->name() + std::to_string(n);
            // Never zero and different for each field and copy: field 5 gives 51 for the first
            // copy and 52 for the second.
            const int number = field->number() * 10 + n + 1;
            using F = pb::FieldDescriptor;
            switch (field->cpp_type()) {
            case F::CPPTYPE_STRING:
                field->is_repeated() ? reflection->AddString(&message, field, text)
                                     : reflection->SetString(&message, field, text);
                break;
            case F::CPPTYPE_BOOL:
                field->is_repeated() ? reflection->AddBool(&message, field, true)
                                     : reflection->SetBool(&message, field, true);
                break;
            case F::CPPTYPE_INT32:
                field->is_repeated() ? reflection->AddInt32(&message, field, -number)
                                     : reflection->SetInt32(&message, field, -number);
                break;
            case F::CPPTYPE_INT64:
                // Goes below -2^40, far outside 32 bits, so a value cut to 32 bits on the way
                // would not compare equal.
                field->is_repeated()
                    ? reflection->AddInt64(&message, field, -(int64_t(1) << 40) - number)
                    : reflection->SetInt64(&message, field, -(int64_t(1) << 40) - number);
                break;
            case F::CPPTYPE_UINT32:
                field->is_repeated() ? reflection->AddUInt32(&message, field, uint32_t(number))
                                     : reflection->SetUInt32(&message, field, uint32_t(number));
                break;
            case F::CPPTYPE_UINT64:
                field->is_repeated()
                    ? reflection->AddUInt64(&message, field, (uint64_t(1) << 40) + uint64_t(number))
                    : reflection->SetUInt64(&message, field,
                                            (uint64_t(1) << 40) + uint64_t(number));
                break;
            case F::CPPTYPE_ENUM: {
                // Index 0 is skipped because proto3 makes the first enum value the default. The
                // minimum keeps the index in range: with two values, the second copy wants index 2
                // and gets 1 again.
                const auto *value = field->enum_type()->value(
                    std::min(n + 1, field->enum_type()->value_count() - 1));
                field->is_repeated() ? reflection->AddEnum(&message, field, value)
                                     : reflection->SetEnum(&message, field, value);
                break;
            }
            case F::CPPTYPE_MESSAGE:
                // The depth limit ends the recursion for messages that contain themselves; at
                // depth 0 inner messages are simply left unset.
                if (depth > 0) {
                    pb::Message *inner = field->is_repeated()
                                             ? reflection->AddMessage(&message, field)
                                             : reflection->MutableMessage(&message, field);
                    fill(*inner, depth - 1);
                }
                break;
            default:
                // Floating-point fields would end here, for example: a schema that starts using
                // one needs a case above before the round trip can vouch for it.
                ADD_FAILURE() << "field type the schema does not use: " << field->full_name();
            }
        }
    }
}

TEST(SchemaRoundTrip, EveryMessageSurvivesTheWireAndJson)
{
    const auto messages = allMessages();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    EXPECT_GE(messages.size(), 100u);
    for (const auto *type : messages) {
        SCOPED_TRACE(type->full_name());
        // The generated factory gives the compiled class of the type, so New() creates the same
        // messages the program uses, owned here by the unique_ptr.
        const pb::Message *prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
        std::unique_ptr<pb::Message> original(prototype->New());
        fill(*original, 3);

        std::unique_ptr<pb::Message> fromWire(prototype->New());
        ASSERT_TRUE(fromWire->ParseFromString(original->SerializeAsString()));
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*original, *fromWire));

        std::string json;
        ASSERT_TRUE(pb::util::MessageToJsonString(*original, &json).ok());
        std::unique_ptr<pb::Message> fromJson(prototype->New());
        // The JSON is parsed back strictly, so an unknown name would fail here; the text is
        // printed to show which one.
        ASSERT_TRUE(pb::util::JsonStringToMessage(json, fromJson.get()).ok()) << json;
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*original, *fromJson)) << json;
    }
}

TEST(SchemaRoundTrip, JsonUsesTheSchemaNames)
{
    wire::GetUserInfoResponse user;
    user.set_userid("u1");
    wire::LogRequest log;
    log.set_type("info");
    log.mutable_timestamp()->set_seconds(1);
    std::string userJson, logJson;
    ASSERT_TRUE(pb::util::MessageToJsonString(user, &userJson).ok());
    ASSERT_TRUE(pb::util::MessageToJsonString(log, &logJson).ok());
    // The JSON name keeps the capitals of the schema, userID, although the C++ accessor is userid.
    // Fields left at their defaults are not printed, so the text is exactly this short.
    EXPECT_EQ(userJson, R"({"userID":"u1"})");
    EXPECT_EQ(logJson, R"({"type":"info","timeStamp":"1970-01-01T00:00:01Z"})");
}

// Builds the same list twice, from the schema's descriptors and from the program's method table,
// and compares them. Each line is the path, the request type and the response type, as in the
// example at the end.
TEST(SchemaMethods, SixServicesWithTheTableOf61Methods)
{
    std::set<std::string> declared;
    for (const auto &name : kFiles)
        for (int s = 0; s < file(name)->service_count(); ++s) {
            const auto *service = file(name)->service(s);
            for (int m = 0; m < service->method_count(); ++m) {
                const auto *method = service->method(m);
                // All methods must be unary: one request, one response.
                EXPECT_FALSE(method->client_streaming() || method->server_streaming());
                declared.insert("/" + service->full_name() + "/" + method->name() + " " +
                                method->input_type()->full_name() + " " +
                                method->output_type()->full_name());
            }
        }
    std::set<std::string> table;
#define KELVARA_TABLE_ROW(Service, Method, RequestName, ResponseName)                              \
    table.insert(std::string(protocol::rpc::Service::Method::path) + " " +                         \
                 protocol::rpc::Service::Method::Request::descriptor()->full_name() + " " +        \
                 protocol::rpc::Service::Method::Response::descriptor()->full_name());
    // Expands to one insert per row of the table, so a new row takes part without a change here.
    KELVARA_RPC_TABLE(KELVARA_TABLE_ROW)
#undef KELVARA_TABLE_ROW
    EXPECT_EQ(table.size(), 61u);
    // Equality works both ways: it catches a schema method missing from the table and a row the
    // schema does not know. A row entered twice would vanish in the set, which the count above
    // brings to light.
    EXPECT_EQ(declared, table);
    // A row whose request type does not follow the method's name, so it cannot be derived and is
    // pinned here.
    EXPECT_TRUE(table.contains("/kelvara.v1.RoomManagerService/ApproveAllJoinRequests "
                               "kelvara.v1.ApproveAllRoomJoinsRequest google.protobuf.Empty"));
}

// Hand-written bytes: what another implementation would put on the wire.
TEST(SchemaWire, EdgesOfTheEncoding)
{
    EXPECT_EQ(wire::Empty().SerializeAsString().size(), 0u);
    EXPECT_EQ(wire::GetConnectionTokenRequest().SerializeAsString().size(), 0u);

    wire::GetRoomResponse unknownType; // models::RoomType 3 is not in the table
    // 0x20 is field 4 as a varint (4 * 8 + 0) and 0x03 its value. Proto3 enums are open, so
    // parsing succeeds and the value matches neither known type.
    ASSERT_TRUE(unknownType.ParseFromString(std::string("\x20\x03", 2)));
    EXPECT_NE(unknownType.roomtype(), wire::ROOM_TYPE_ALL_ON_SCREEN);
    EXPECT_NE(unknownType.roomtype(), wire::ROOM_TYPE_WEBINAR);

    wire::JoinRoomResponse packed, unpacked;
    packed.add_permissions(wire::ROOM_PERMISSION_SEND_CHAT);
    packed.add_permissions(wire::ROOM_PERMISSION_SHARE_AUDIO);
    EXPECT_EQ(packed.SerializeAsString(), std::string("\x12\x02\x01\x02", 4)); // one packed field
    // The same field 2 in its other form: 0x10 is its tag as a varint, repeated before each value,
    // where the packed form has 0x12, a length of 2 and both values. Parsers must accept either.
    ASSERT_TRUE(unpacked.ParseFromString(std::string("\x10\x01\x10\x02", 4)));
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(packed, unpacked));

    wire::BanListResponse repeatedKey; // two entries for "u": the last one wins
    // Field 1 holds an entry of 8 bytes: 3 for the key "u", 2 for the tag and length of the value,
    // 3 for the name in it; with its own two-byte header that makes 10. The literal is split
    // before the letter because A would otherwise be read as another digit of the hex escape.
    const std::string first("\x0a\x08\x0a\x01u\x12\x03\x0a\x01"
                            "A",
                            10);
    const std::string second("\x0a\x08\x0a\x01u\x12\x03\x0a\x01"
                             "B",
                             10);
    ASSERT_TRUE(repeatedKey.ParseFromString(first + second));
    ASSERT_EQ(repeatedKey.bannedusers().size(), 1u);
    EXPECT_EQ(repeatedKey.bannedusers().at("u").displayname(), "B");

    wire::UpdateUserInfoRequest noFieldOne; // field 1 is unknown here
    // The first three bytes are field 1 with "x", which is skipped without an error; 0x12 then
    // starts field 2, the first name.
    ASSERT_TRUE(noFieldOne.ParseFromString(std::string("\x0a\x01x\x12\x01y", 6)));
    EXPECT_EQ(noFieldOne.firstname(), "y");

    wire::CreateRoomV2Request create;
    create.set_broadcastenabled(true);
    // The tag is 24 * 8 = 192, too large for one varint byte: the low seven bits give 0xc0 with
    // the continuation bit, and 0x01 follows. The last byte is the value true. Field 23 below
    // gives 184, hence 0xb8.
    EXPECT_EQ(create.SerializeAsString(), std::string("\xc0\x01\x01", 3)); // field 24
    wire::GetRoomResponse room;
    room.set_broadcastenabled(true);
    EXPECT_EQ(room.SerializeAsString(), std::string("\xb8\x01\x01", 3)); // field 23

    wire::CreateSubRoomsRequest none;
    none.set_roomid("r");
    none.set_subroomscount(0);
    // The zero leaves no bytes: a plain proto3 number at its default is not written, so the
    // receiver cannot tell it from one never set.
    EXPECT_EQ(none.SerializeAsString(), std::string("\x0a\x01r", 3));
}

TEST(SchemaWire, AnExplicitFalseOfTheActiveRoomTravels)
{
    wire::UpdateActiveRoomRequest request;
    request.set_roomid("r");
    request.set_haswaitingroom(false);
    wire::UpdateActiveRoomRequest received;
    ASSERT_TRUE(received.ParseFromString(request.SerializeAsString()));
    EXPECT_TRUE(received.has_haswaitingroom());
    EXPECT_FALSE(received.has_userscansharevideo());
    // 0x28 is field 5 as a varint (5 * 8), followed by an explicit 0x00. The field tracks
    // presence, so its false is written, where the plain zero count in the test above was dropped.
    EXPECT_EQ(request.SerializeAsString(), std::string("\x0a\x01r\x28\x00", 5));
}

} // namespace
} // namespace kelvara::testing
