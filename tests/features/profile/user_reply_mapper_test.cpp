/*
 * Checks how a user reply becomes the app's model, once with a photo and a gender and once without
 * them.
 */
#include "protocol/backend/mappers/user_reply_mapper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

TEST(UserReplyMapper, ReadsTheReplyWithAFreshPhotoAddressAndTheGender)
{
    kelvara::v1::GetUserInfoResponse reply;
    reply.set_userid("u1");
    reply.set_displayname("Anna");
    reply.set_lastname("Petrova");
    reply.set_phone("79001234567");
    reply.set_avatarurl("https://cdn.example/a.jpeg");
    reply.set_sex(kelvara::v1::F);
    // The second argument ends up as the query of the photo address, so a different number gives a
    // different address for the same file.
    const models::UserInfoModel user = protocol::userFromReply(reply, 1700);
    EXPECT_EQ(user.userId, u"u1"_s);
    EXPECT_EQ(user.displayedName, u"Anna"_s);
    EXPECT_EQ(user.lastName, u"Petrova"_s);
    EXPECT_EQ(user.avatarUrl, u"https://cdn.example/a.jpeg?1700"_s);
    EXPECT_EQ(user.gender, models::Gender::female);

    // The same reply is used again, so only the photo and the gender differ between the two
    // results.
    reply.clear_avatarurl();
    reply.set_sex(kelvara::v1::UNSPECIFIED);
    const models::UserInfoModel bare = protocol::userFromReply(reply, 1700);
    EXPECT_EQ(bare.avatarUrl, std::nullopt) << "no photo, no address";
    EXPECT_EQ(bare.gender, models::Gender::unspecified);
}

} // namespace
} // namespace kelvara::testing
