/*
 * Checks the texts, the delay format and the comparison of failures. Each test is a table or a
 * short list of expectations on plain values, with no state shared between them.
 */
#include "base/failures/failure.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

// Compares whole messages, so any change of wording must be made here too. The two delays show
// that the seconds are formatted into the text: 75 becomes 01:15. The unexpected failure carries
// "boom", which must not show up in its message.
TEST(FailureCatalogue, GivesEachKindItsMessageInBothLanguages)
{
    struct Case {
        Failure failure;
        QString russian;
        QString english;
    };
    const Case cases[] = {
        {UnauthenticatedFailure{}, u"Данные учетной записи устарели"_s,
         u"Account information is out of date"_s},
        {CancelledFailure{}, u"Запрос отменен"_s, u"Request canceled"_s},
        {AlreadyExistsFailure{}, u"Объект уже существует"_s, u"The object already exists"_s},
        {RoomNotFoundFailure{}, u"Запрашиваемая комната не найдена"_s,
         u"The requested room was not found"_s},
        {TooManyRequestsFailure{5}, u"Слишком много запросов, повторите через 00:05"_s,
         u"Too many requests, please try again in 00:05"_s},
        {TooManyRequestsFailure{75}, u"Слишком много запросов, повторите через 01:15"_s,
         u"Too many requests, please try again in 01:15"_s},
        {UnexpectedFailure{u"boom"_s}, u"Неизвестная ошибка"_s, u"Unknown error"_s},
    };
    for (const auto &c : cases) {
        // Names the failure in the output, since all cases report from the same two lines below.
        SCOPED_TRACE(toText(c.failure).toStdString());
        EXPECT_EQ(failureMessage(c.failure, Language::ru), c.russian);
        EXPECT_EQ(failureMessage(c.failure, Language::en), c.english);
    }
}

// Looks only for the U+2028 character, in both languages; the rest of the wording is free to
// change.
TEST(FailureCatalogue, KeepsTheLineSeparatorOfTheAuthorizedOnlyRefusal)
{
    for (Language language : {Language::ru, Language::en})
        EXPECT_TRUE(failureMessage(AuthorizedUsersOnlyFailure{}, language).contains(QChar(0x2028)));
}

TEST(FailureCatalogue, FormatsRetryDelays)
{
    // The hours appear from 3600 on: 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. They do not wrap
    // into days, so 360000 gives 100 hours, and a negative delay counts as zero.
    const std::pair<int, const char *> cases[] = {
        {0, "00:00"},       {59, "00:59"},         {3599, "59:59"}, {3600, "01:00:00"},
        {3725, "01:02:05"}, {360000, "100:00:00"}, {-3, "00:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(formatRetryDelay(seconds), QString::fromLatin1(text)) << seconds;
}

// Two failures are equal only when both the kind and its fields match, so delays of 5 and 6
// seconds differ.
TEST(FailureValues, CompareByKindAndFields)
{
    EXPECT_EQ(Failure(UserBannedFailure{}), Failure(UserBannedFailure{}));
    EXPECT_NE(Failure(UserBannedFailure{}), Failure(InviteNotFoundFailure{}));
    EXPECT_NE(Failure(TooManyRequestsFailure{5}), Failure(TooManyRequestsFailure{6}));
    EXPECT_EQ(toText(Failure(TooManyRequestsFailure{5})), u"TooManyRequestsFailure(seconds: 5)"_s);
    const Failure failure = TooManyRequestsFailure{5};
    // The assertion ends the test on a null pointer, before the next line reads through it.
    ASSERT_NE(failure.as<TooManyRequestsFailure>(), nullptr);
    EXPECT_EQ(failure.as<TooManyRequestsFailure>()->seconds, 5);
    EXPECT_FALSE(failure.is<UnknownFailure>());
}

} // namespace
} // namespace kelvara
