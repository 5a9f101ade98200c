/*
 * Checks the profile feature's rules as plain functions, without a server or a page. Edits are
 * tested for their first failure, states for differences from the saved user, and the text helpers
 * for exact output. Most cases sit in tables, where the order and the combination of values show
 * which rule wins. Only the input rules need a widget, a bare line edit that takes each text as a
 * paste.
 */
#include "core/texts/email_address.h"
#include "features/profile/domain/profile_name_rules.h"
#include "features/profile/state/profile_bloc.h"
#include "features/profile/ui/name_input_formatters.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {
using models::profile_event::EditProfile;

TEST(ProfileRules, TheFirstFailureOfAnEditNamesItsField)
{
    struct Case {
        EditProfile entered;
        std::optional<Failure> expected;
        // A pointer to member names the slot of the state that should receive the failure, so the
        // test checks where a message will appear as well as which one it is.
        std::optional<Failure> models::ProfileBlocState::*field;
    };
    using S = models::ProfileBlocState;
    // The entered values are first name, last name, middle name, an optional left unset here, and
    // e-mail. With both P and S too short the middle name is reported, so it is checked before the
    // last name.
    const Case cases[] = {
        {{u""_s, {}, {}, {}, {}}, RequiredFieldEmptyFailure{}, &S::nameFailure},
        {{u"Anna!"_s, {}, {}, {}, {}}, InvalidNameCharactersFailure{}, &S::nameFailure},
        {{u"A"_s, {}, {}, {}, {}}, FirstNameTooShortFailure{}, &S::nameFailure},
        {{u"Anna"_s, u"P"_s, u"S"_s, {}, {}}, MiddleNameTooShortFailure{}, &S::middleNameFailure},
        {{u"Anna"_s, u"P"_s, {}, {}, {}}, LastNameTooShortFailure{}, &S::lastNameFailure},
        {{u"Anna"_s, {}, {}, {}, u"anna@"_s}, InvalidEmailFailure{}, &S::emailFailure},
        {{u"Anna"_s, {}, {}, {}, {}}, std::nullopt, nullptr},
        {{u"Ан на"_s, u"Petrova"_s, u"Ивановна"_s, {}, u"a.b@c.ru"_s}, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        const auto failure = profile::firstProfileFailure(c.entered);
        SCOPED_TRACE(c.entered.name.toStdString() + "/" + c.entered.email.toStdString());
        // Has to be an ASSERT: it guarantees that `c.expected` holds a value when it is
        // dereferenced below.
        ASSERT_EQ(failure.has_value(), c.expected.has_value());
        if (failure) {
            EXPECT_EQ(failure->failure, *c.expected);
            EXPECT_EQ(failure->field, c.field);
        }
    }
}

TEST(ProfileRules, ChangesCountAgainstTheSavedUser)
{
    models::UserEntity saved;
    saved.displayedName = u"Anna"_s;
    saved.avatarUrl = u"https://x/a.jpeg?1"_s;
    models::ProfileBlocState state;
    state.user = saved;
    state.firstName = u"Anna"_s;
    state.gender = models::Gender::unspecified;
    state.emailNotification = false;
    EXPECT_FALSE(profile::profileHasChanges(state));
    auto renamed = state;
    renamed.firstName = u"Anya"_s;
    EXPECT_TRUE(profile::profileHasChanges(renamed));
    auto removed = state;
    removed.isDeleteImage = true;
    EXPECT_TRUE(profile::profileHasChanges(removed));
    // Copied from `removed`, so the delete mark is still set and only the saved address is
    // missing.
    auto withoutPhoto = removed;
    withoutPhoto.user->avatarUrl.clear();
    EXPECT_FALSE(profile::profileHasChanges(withoutPhoto)) << "removing no photo is no change";
    auto notified = state;
    notified.emailNotification = models::toggledEmailNotification(notified.emailNotification);
    EXPECT_TRUE(profile::profileHasChanges(notified));
    // Toggling twice returns to the saved setting, so what counts is the difference and not the
    // fact that the user touched the switch.
    notified.emailNotification = models::toggledEmailNotification(notified.emailNotification);
    EXPECT_FALSE(profile::profileHasChanges(notified));
}

TEST(ProfileRules, NameFieldsKeepOnlyAdmittedCharactersUpToFifty)
{
    struct Case {
        QString typed, kept;
    };
    // Characters that are not admitted are removed one by one and the rest closes up: x@y,z!
    // becomes xyz. Both cases of ё go, a space stays, a line break does not, and 60 letters are
    // cut to 50.
    const Case cases[] = {
        {u"Anna Petrova"_s, u"Anna Petrova"_s},
        {u"Ёжик ёлка"_s, u"жик лка"_s},
        {u"a_b.c-d"_s, u"a_b.c-d"_s},
        {u"line\nbreak\ttab"_s, u"linebreaktab"_s},
        {u"x@y,z!"_s, u"xyz"_s},
        {QString(60, u'a'), QString(50, u'a')},
    };
    for (const Case &c : cases) {
        // A new field for each case, so neither text nor length carries over from the one before.
        QLineEdit input;
        profile::applyNameInputRules(&input);
        input.insert(c.typed); // a paste
        EXPECT_EQ(input.text(), c.kept) << c.typed.toStdString();
    }
}

TEST(ProfileRules, PathsDatesAndAddresses)
{
    EXPECT_EQ(profile::fileNameFromPath(u"C:\\Users\\me\\photo.png"_s), u"photo.png"_s);
    EXPECT_EQ(profile::fileNameFromPath(u"photo.png"_s), u"photo.png"_s);
    // Only a backslash separates folders here, so a path with forward slashes comes back whole.
    EXPECT_EQ(profile::fileNameFromPath(u"/home/me/photo.png"_s), u"/home/me/photo.png"_s);
    // Day, month and year are turned round for the server. Empty text, or a date already in the
    // server's order, gives no value.
    EXPECT_EQ(profile::serverBirthDate(u"05.03.1990"_s), u"1990-03-05"_s);
    EXPECT_EQ(profile::serverBirthDate(QString()), std::nullopt);
    EXPECT_EQ(profile::serverBirthDate(u"1990-03-05"_s), std::nullopt);
    EXPECT_TRUE(isValidEmail(u"a.b+c@mail.example.ru"_s));
    // A domain without a dot is refused, although a plus sign and several dots are accepted above.
    EXPECT_FALSE(isValidEmail(u"a@b"_s));
    EXPECT_FALSE(isValidEmail(u"a b@c.ru"_s));
}

} // namespace
} // namespace kelvara::testing
