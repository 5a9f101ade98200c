#include "base/values/json_form.h"
#include "models/json_test_helpers.h"
#include "models/profile/user_info_model.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

UserInfoModel fullUser()
{
    UserInfoModel user;
    user.userId = u"u1"_s;
    user.displayedName = u"Ann"_s;
    user.phoneNumber = u"+79990001122"_s;
    user.birthDate = u"1990-02-03"_s;
    user.employeeId = 12;
    user.gender = Gender::female;
    user.emailNotification = false;
    return user;
}

TEST(StoredUser, RoundTripsWithEveryKeyInOrder)
{
    UserInfoModel withoutGender = fullUser();
    withoutGender.gender.reset();
    for (const UserInfoModel &user : {fullUser(), withoutGender})
        EXPECT_EQ(storedUserFromText(storedUserText(user)), user);
    EXPECT_EQ(
        storedUserText(fullUser()),
        R"({"userId":"u1","displayedName":"Ann","avatarUrl":null,"firstName":null,)"
        R"("lastName":null,"phoneNumber":"+79990001122","email":null,"birthDate":"1990-02-03",)"
        R"("statusText":null,"employeeId":12,"gender":"female","patronymic":null,)"
        R"("emailNotification":false})");
}

TEST(StoredUser, BadTextsGiveNoUser)
{
    for (const char *text :
         {"", "{", "[]", R"({"userId": "u1"})", R"({"userId": 1, "displayedName": "A"})",
          R"({"userId": "u", "displayedName": "A", "gender": "other"})"})
        EXPECT_EQ(storedUserFromText(QByteArrayView(text)), std::nullopt) << text;
}

TEST(StoredUser, ReadsEmployeeIdFromAnyNumberAndNamesBadGenders)
{
    const auto read = readJson<UserInfoModel>(
        Json::parse(R"({"userId": "u", "displayedName": "A", "employeeId": 12.0})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->employeeId, 12);
    EXPECT_EQ(kelvara::testing::textOrFailure(readJson<UserInfoModel>(
                  Json::parse(R"({"userId": "u", "displayedName": "A", "gender": "other"})"))),
              u"failure: `other` is not one of the supported values: male, female, unspecified"_s);
}

TEST(StoredUser, TextFormMasksThePhone)
{
    EXPECT_EQ(
        toText(fullUser()),
        u"UserInfoModel(userId: u1, displayedName: Ann, avatarUrl: null, firstName: null, "
        u"lastName: null, phoneNumber: ***, email: null, birthDate: 1990-02-03, statusText: null, "
        u"employeeId: 12, gender: Gender.female, patronymic: null, emailNotification: false)"_s);
}

} // namespace
