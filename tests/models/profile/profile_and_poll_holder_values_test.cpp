#include "models/polls/poll_holder_values.h"
#include "models/profile/profile_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

TEST(ProfileValues, AbsentAndZeroOrFalseAreDifferentValues)
{
    UserEntity withZero;
    withZero.employeeId = 0;
    EXPECT_NE(UserEntity{}, withZero);
    ProfileBlocState withFalse;
    withFalse.emailNotification = false;
    EXPECT_NE(ProfileBlocState{}, withFalse);
}

TEST(ProfileValues, TokenSetsAndPickedImagesCompareByIdentity)
{
    const auto tokens = std::make_shared<TokensInfoEntity>();
    EXPECT_EQ(ProfileBlocEvent(profile_event::DeleteProfile{tokens}),
              ProfileBlocEvent(profile_event::DeleteProfile{tokens}));
    EXPECT_NE(ProfileBlocEvent(profile_event::DeleteProfile{tokens}),
              ProfileBlocEvent(profile_event::DeleteProfile{std::make_shared<TokensInfoEntity>()}));
    ProfileBlocState picked;
    picked.selectedUserImage = std::make_shared<PickedFile>(PickedFile{u"/a.png"_s, 1});
    ProfileBlocState samePath = picked;
    EXPECT_EQ(picked, samePath);
    samePath.selectedUserImage = std::make_shared<PickedFile>(PickedFile{u"/a.png"_s, 1});
    EXPECT_NE(picked, samePath);
}

TEST(ProfileValues, EmailNotificationToggleTurnsAnAbsentChoiceOn)
{
    EXPECT_TRUE(toggledEmailNotification(std::nullopt));
    EXPECT_FALSE(toggledEmailNotification(true));
    EXPECT_TRUE(toggledEmailNotification(false));
}

TEST(ProfileValues, TextFormsOfCasesAndStates)
{
    EXPECT_EQ(toText(UserEvent{user_event::ChangeDisplayedName{u"Ann"_s}}),
              u"UserEvent.changeDisplayedName(displayedName: Ann)"_s);
    EXPECT_EQ(toText(ProfileEffect{profile_effect::ShowErrorDialog{DeleteUserFailure{}}}),
              u"ProfileEffect.showErrorDialog(failure: DeleteUserFailure())"_s);
    EXPECT_EQ(toText(UserState{}),
              u"UserState(getUserInfoStatus: RequestStatus.initial(), user: null)"_s);
}

TEST(PollHolderValues, EditorStartsWithOneDraftQuestion)
{
    const CreatePollState start;
    ASSERT_EQ(start.questions.size(), 1);
    EXPECT_EQ(start.questions[0], PollQuestionEntity{});
    EXPECT_TRUE(toText(start).startsWith(
        u"CreatePollState(questions: [PollQuestionEntity(id: , question: , answers: [], "_s));
}

TEST(PollHolderValues, EventsCompareByCaseAndFields)
{
    PollAnswerEntity answer;
    answer.id = u"a1"_s;
    EXPECT_EQ(PollEvent(poll_event::ChangeAnswer{answer}),
              PollEvent(poll_event::ChangeAnswer{answer}));
    PollAnswerEntity edited = answer;
    edited.text = u"x"_s;
    EXPECT_NE(PollEvent(poll_event::ChangeAnswer{answer}),
              PollEvent(poll_event::ChangeAnswer{edited}));
    EXPECT_NE(PollEvent(poll_event::AbortPoll{}), PollEvent(poll_event::EndPoll{}));
    EXPECT_EQ(toText(CreatePollEvent{create_poll_event::SetDuration{PollDurations::min5}}),
              u"CreatePollEvent.setDuration(duration: PollDurations.min5)"_s);
    EXPECT_EQ(toText(PollEffect{poll_effect::StartTimer{30}}),
              u"PollEffect.startTimer(timer: 30)"_s);
}

TEST(PollHolderValues, CopiesKeepWhatIsNotGiven)
{
    PollState state;
    state.roomId = u"r"_s;
    state.statePoll = PollEntity{};
    const PollState changed =
        copyWith(state, &PollState::selectedQuestionIndex, 2, &PollState::statePoll, std::nullopt);
    EXPECT_EQ(changed.selectedQuestionIndex, 2);
    EXPECT_EQ(changed.statePoll, std::nullopt);
    EXPECT_EQ(changed.roomId, u"r"_s);
}

} // namespace
