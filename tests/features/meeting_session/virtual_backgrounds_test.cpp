// The virtual backgrounds from the holder down to the local backend: listing, choosing,
// applying through the filter, uploading, the local cache and the refusals of bad downloads.
#include "features/meeting_session/backgrounds_fixture.h"
#include "support/backend_calls.h"

#include <QCoroTask>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::virtual_background_event;
using backend::BackgroundImages;

// Drives the holder through events and judges it by its state, the filter's commands and the
// backend's counters. Events may finish later, so most checks wait for a condition first.
class VirtualBackgrounds : public BackgroundsFixture {
protected:
    // A holder with the backend's list loaded.
    std::unique_ptr<room::VirtualBackgroundBloc> listedBloc()
    {
        auto bloc = makeBloc();
        bloc->add(event::Init{});
        // ASSERT needs a function returning void, so a failed load is recorded here and the test
        // still gets its holder.
        EXPECT_TRUE(waitUntil([&] { return isSucceeded(bloc->state().status); }));
        return bloc;
    }

    // True once a download has ended either way. A status still initial or loading does not count,
    // so a wait on this cannot pass before the download has begun.
    bool settled(const room::VirtualBackgroundBloc &bloc) const
    {
        const auto &status = bloc.state().downloadStatus;
        return isSucceeded(status) || isFailed(status);
    }
};

// The limit is inclusive: exactly kMaxBackgroundBytes goes through, one byte more is refused.
TEST_F(VirtualBackgrounds, AnUploadOfTenMibIsSentAndListedFirstAndOneByteMoreIsNotSent)
{
    auto bloc = listedBloc();
    picked = fileOf(u"exact.png"_s, room::kMaxBackgroundBytes);
    bloc->add(event::PickImage{});
    // The backend starts with two backgrounds, so three means the upload has been added to the
    // list.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().backgrounds.size() == 3; }));
    EXPECT_EQ(images->uploads(), 1);
    EXPECT_TRUE(bloc->state().uploadingFileIds.isEmpty());
    // The new picture is listed first and becomes the choice.
    EXPECT_EQ(bloc->state().selectedBgOption, bloc->state().backgrounds.first());

    picked = fileOf(u"over.png"_s, room::kMaxBackgroundBytes + 1);
    bloc->add(event::PickImage{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().uploadFailure.has_value(); }));
    EXPECT_EQ(bloc->state().uploadFailure, std::optional(Failure(BackgroundTooLargeFailure{})));
    // The failure notice's close clears the failure and the upload status both.
    bloc->add(event::CloseUploadFailure{});
    // Read straight after add, without a wait: closing the notice must take effect within the
    // call.
    EXPECT_FALSE(bloc->state().uploadFailure.has_value());
    EXPECT_TRUE(isInitial(bloc->state().uploadStatus));

    // The limit holds for the bytes read, whatever size the picker reported.
    models::PickedFile grown = fileOf(u"grown.png"_s, room::kMaxBackgroundBytes + 1);
    // The reported size of 10 would pass a check of the size alone. The repository is called
    // directly so that no earlier check in the holder can refuse the file first.
    grown.size = 10;
    const auto uploaded = QCoro::waitFor(repository->uploadBackground(grown));
    ASSERT_FALSE(uploaded);
    EXPECT_EQ(uploaded.error(), Failure(BackgroundTooLargeFailure{}));
    // Still the one upload from the start: neither of the two oversized files reached the backend.
    EXPECT_EQ(images->uploads(), 1);
}

TEST_F(VirtualBackgrounds, AFailedUploadIsKeptForARetry)
{
    auto bloc = listedBloc();
    bloc->add(event::RetryUpload{}); // nothing picked yet: nothing happens
    // The backend now fails the upload, which must end in the failure and with no file left marked
    // as uploading.
    images->setSwitches({.failing = true});
    picked = fileOf(u"first.png"_s, 1000);
    bloc->add(event::PickImage{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().uploadFailure.has_value(); }));
    EXPECT_EQ(bloc->state().uploadFailure, std::optional(Failure(BackgroundUploadFailure{})));
    EXPECT_TRUE(bloc->state().uploadingFileIds.isEmpty());

    // With the fault gone, RetryUpload needs no new PickImage: the holder has kept the file that
    // failed.
    images->setSwitches({});
    bloc->add(event::RetryUpload{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().backgrounds.size() == 3; }));
    // The count covers successful uploads, so the failed first attempt is not in it.
    EXPECT_EQ(images->uploads(), 1);
    EXPECT_FALSE(bloc->state().uploadFailure.has_value());
}

TEST_F(VirtualBackgrounds, TenOwnBackgroundsRaiseTheNoticeWithoutOpeningThePicker)
{
    // The backgrounds must be in the backend before the holder loads its list, since the limit is
    // judged by what has been loaded.
    seedOwnBackgrounds(10);
    auto bloc = listedBloc();
    int notices = 0;
    QObject watching; // goes before `notices`, the holder after it
    bloc->effects(&watching, [&](const models::VirtualBackgroundEffect &) { ++notices; });
    picked = fileOf(u"eleventh.png"_s, 1000);
    bloc->add(event::PickImage{});
    ASSERT_TRUE(waitUntil([&] { return notices == 1; }));
    // The notice takes the picker's place: the user is not asked for a file that could not be
    // added.
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(images->uploads(), 0);
}

TEST_F(VirtualBackgrounds, BlurTogglesOnAndOffThroughTheFilter)
{
    // No list is loaded here: blur works without one.
    auto bloc = makeBloc();
    bloc->add(event::ToggleBlur{});
    ASSERT_TRUE(waitUntil([&] { return filter->commands().size() == 1; }));
    EXPECT_EQ(bloc->state().selectedBgOption, core::BackgroundOption(core::BackgroundBlur{}));
    bloc->add(event::ToggleBlur{});
    ASSERT_TRUE(waitUntil([&] { return filter->commands().size() == 2; }));
    // The second toggle sends a reset, not a second blur, and the choice goes back to none.
    EXPECT_EQ(filter->commands(), (QStringList{u"blur:15"_s, u"reset"_s}));
    EXPECT_EQ(bloc->state().selectedBgOption, core::BackgroundOption(core::BackgroundNone{}));
    EXPECT_EQ(faults().count(kUpdateSelected), 0) << "toggling is not a recorded choice";
}

TEST_F(VirtualBackgrounds, WithoutAFilterNothingIsOfferedOrSentAndTheListStillLoads)
{
    // The argument makes this filter one that cannot apply effects. It goes into the engine before
    // the holder is made.
    engine->setBackgroundFilter(
        std::make_shared<platform::media::InProcessBackgroundFilter>(false));
    auto bloc = listedBloc();
    // Remembered before the events, because the check is that the choice stays as it was, whatever
    // it was.
    const core::BackgroundOption restored = bloc->state().selectedBgOption;
    bloc->add(event::ToggleBlur{});
    bloc->add(event::OnOptionChanged{false, seededImage()});
    // Toggling records nothing, so this one call comes from OnOptionChanged. Waiting for it shows
    // that the event was handled, which gives the checks below for no change and no download their
    // meaning.
    ASSERT_TRUE(waitUntil([&] { return faults().count(kUpdateSelected) == 1; }));
    EXPECT_FALSE(bloc->canApplyEffects());
    EXPECT_EQ(bloc->state().selectedBgOption, restored) << "no blur without a filter";
    EXPECT_EQ(images->downloads(), 0);
    EXPECT_EQ(bloc->state().backgrounds.size(), 2);
}

TEST_F(VirtualBackgrounds, AGuestsChoiceIsAppliedButNotSentToTheBackend)
{
    // Signing in comes before the holder is made, so the holder works for a guest from its first
    // event.
    signInAsGuest();
    auto bloc = makeBloc();
    bloc->add(event::OnOptionChanged{true, core::BackgroundBlur{}});
    ASSERT_TRUE(waitUntil([&] { return filter->commands() == QStringList{u"blur:15"_s}; }));
    // The second choice also gives a wrongly sent first one time to show up before the count is
    // checked.
    bloc->add(event::OnOptionChanged{true, core::BackgroundNone{}});
    ASSERT_TRUE(waitUntil([&] { return filter->commands().size() == 2; }));
    EXPECT_EQ(faults().count(kUpdateSelected), 0);
}

// Choosing none in between forces the image to be applied anew. The filter therefore gets three
// commands, but the second image command takes its bytes from the local database, with one
// download in total. For a signed-in user each of the three choices is sent to the backend.
TEST_F(VirtualBackgrounds, TheSameImageTwiceIsDownloadedOnceAndThenReadFromTheDatabase)
{
    auto bloc = makeBloc();
    bloc->add(event::OnOptionChanged{false, seededImage()});
    // The first download must have ended before the image is chosen again, or the second choice
    // could not find it stored.
    ASSERT_TRUE(waitUntil([&] { return settled(*bloc); }));
    ASSERT_TRUE(isSucceeded(bloc->state().downloadStatus));
    bloc->add(event::OnOptionChanged{false, core::BackgroundNone{}});
    bloc->add(event::OnOptionChanged{false, seededImage()});
    ASSERT_TRUE(waitUntil([&] { return filter->commands().size() == 3; }));
    EXPECT_EQ(filter->commands(), (QStringList{u"image:73"_s, u"reset"_s, u"image:73"_s}));
    EXPECT_EQ(images->downloads(), 1);
    EXPECT_TRUE(isStored(2));
    // The backend keeps the choice of a signed-in user.
    ASSERT_TRUE(waitUntil([&] { return faults().count(kUpdateSelected) == 3; }));
}

// Overtaking does not cancel the download. The image is still fetched and stored for later use,
// but it must not be applied over the newer blur.
TEST_F(VirtualBackgrounds, TheLatestChoiceWinsOverAnImageStillDownloading)
{
    auto bloc = makeBloc();
    bloc->add(event::OnOptionChanged{false, seededImage()});
    bloc->add(event::OnOptionChanged{false, core::BackgroundBlur{}});
    // Both conditions are needed: the image being stored shows that the download ran to its end,
    // and the status shows that the holder is done with it. Only then does the lack of an image
    // command prove anything.
    ASSERT_TRUE(waitUntil([&] { return isStored(2) && !isLoading(bloc->state().downloadStatus); }))
        << "the overtaken download ended";
    EXPECT_EQ(filter->commands(), QStringList{u"blur:15"_s});
}

TEST_F(VirtualBackgrounds, TheChoiceIsKeptAcrossARestartAlsoWhenTheListingFails)
{
    {
        auto bloc = makeBloc();
        bloc->add(event::OnOptionChanged{false, seededImage()});
        // The choice must have reached the backend before the holder goes and the restart begins.
        ASSERT_TRUE(waitUntil([&] { return faults().count(kUpdateSelected) == 1; }));
    }
    restart();
    {
        auto bloc = listedBloc();
        // The list and the restored choice are waited for apart, since the choice may still be
        // none when the listing has succeeded.
        ASSERT_TRUE(waitUntil([&] {
            return bloc->state().selectedBgOption != core::BackgroundOption(core::BackgroundNone{});
        }));
        const auto *chosen = std::get_if<core::BackgroundEntity>(&bloc->state().selectedBgOption);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->id, 2);
    }
    restart();
    // Set after the restart and before Init, so that the first listing of the new run fails. The
    // choice must come back without help from the list.
    faults().set(kGetBackgrounds, backend::Fault::unavailable());
    auto bloc = makeBloc();
    bloc->add(event::Init{});
    ASSERT_TRUE(waitUntil([&] { return isFailed(bloc->state().status); }));
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<core::BackgroundEntity>(bloc->state().selectedBgOption);
    }));
}

// A refresh that fails changes the status but does not empty the list: both backgrounds from the
// first load stay.
TEST_F(VirtualBackgrounds, AFailedListingKeepsTheListShown)
{
    auto bloc = listedBloc();
    faults().set(kGetBackgrounds, backend::Fault::unavailable());
    bloc->add(event::GetBackgrounds{});
    ASSERT_TRUE(waitUntil([&] { return isFailed(bloc->state().status); }));
    EXPECT_EQ(bloc->state().backgrounds.size(), 2);
}

TEST_F(VirtualBackgrounds, DeletingTheChosenImageChoosesNoneAndForgetsItsImage)
{
    auto bloc = listedBloc();
    bloc->add(event::SelectOption{seededImage()});
    bloc->add(event::OnOptionChanged{false, seededImage()});
    // The image has to be stored first, or the check that it is gone after the delete would pass
    // without proving anything.
    ASSERT_TRUE(waitUntil([&] { return isStored(2); }));
    bloc->add(event::DeleteBackground{seededImage()});
    // One of the two seeded backgrounds is left, so the delete has been carried out.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().backgrounds.size() == 1; }));
    EXPECT_EQ(bloc->state().selectedBgOption, core::BackgroundOption(core::BackgroundNone{}));
    EXPECT_FALSE(isStored(2));
}

// Downloads that must not be used: each fails with UnexpectedFailure, leaves nothing stored
// and sends no image to the filter.
TEST_F(VirtualBackgrounds, BadDownloadsFailAndStoreNothing)
{
    // A file of the same 73 bytes as the seeded image, so that it is the kind of address that gets
    // it refused.
    const QString local = fileOf(u"local.png"_s, 73).path;
    struct Case {
        const char *name;
        BackgroundImages::Switches switches;
        std::optional<QString> url; // the seeded image's when absent
        // How many requests the case adds. A file address is refused before a request is made,
        // while the other three fail on what comes back.
        int downloads;
    };
    const std::vector<Case> cases = {
        {"a file address", {}, QUrl::fromLocalFile(local).toString(), 0},
        {"a huge reply", {.hugeReplies = true}, std::nullopt, 1},
        {"bytes that are no picture", {.fakeImages = true}, std::nullopt, 1},
        {"a failing reply", {.failing = true}, std::nullopt, 1},
    };
    // A running total, because the cases share one backend whose counter is not reset between
    // them.
    int downloads = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        images->setSwitches(c.switches);
        core::BackgroundEntity image = seededImage();
        if (c.url)
            image.url = c.url;
        // A new holder for each case starts with a fresh download status, so the wait below cannot
        // be met by the failure of the case before.
        auto bloc = makeBloc();
        bloc->add(event::OnOptionChanged{true, image});
        ASSERT_TRUE(waitUntil([&] { return isFailed(bloc->state().downloadStatus); }));
        EXPECT_EQ(*failureIn(bloc->state().downloadStatus), Failure(UnexpectedFailure{}));
        downloads += c.downloads;
        EXPECT_EQ(images->downloads(), downloads);
        EXPECT_FALSE(isStored(2));
        EXPECT_TRUE(filter->commands().isEmpty());
    }
}

// Every background call ends within its deadline whatever the backend does, with a failure.
// The deadline is the calls' under test; set-up runs with the shipped one.
class VirtualBackgroundDeadlines : public BackgroundsFixture {
protected:
    void SetUp() override
    {
        BackgroundsFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it is checked
        // here before its clients are used.
        if (HasFatalFailure())
            return;
        // The log function holds its own share of the list, so an entry written late still has a
        // list to go to.
        ASSERT_TRUE(useCallDeadline(clients(), addresses(), std::chrono::seconds(1),
                                    [log = m_calls](const QString &entry) { log->append(entry); }));
    }
    // The calls sent and not yet answered.
    [[nodiscard]] int openCalls() const { return openCallsIn(*m_calls); }

private:
    std::shared_ptr<QStringList> m_calls = std::make_shared<QStringList>();
};

TEST_F(VirtualBackgroundDeadlines, EveryCallEndsInTimeUnderEachFault)
{
    backend::Fault slow;
    // Longer than both the one-second deadline and the 2.5 seconds allowed below, so a call that
    // waited for the answer would be caught.
    slow.delay = std::chrono::seconds(3);
    const std::vector<std::pair<const char *, backend::Fault>> faultsToTry = {
        {"unavailable", backend::Fault::unavailable()},
        {"slow", slow},
        {"hanging", backend::Fault::hanging()}};
    for (const auto &[name, fault] : faultsToTry) {
        SCOPED_TRACE(name);
        for (const char *path : {kGetBackgrounds, kDeleteBackground, kUpdateSelected})
            faults().set(path, fault);
        // Waits for the task while events keep running, and passes only if the result is a failure
        // and came in under 2500 ms. With a deadline of 1000 ms this leaves 1500 ms for a slow
        // machine.
        const auto endsInTime = [](auto task) {
            QElapsedTimer clock;
            clock.start();
            const bool failed = !QCoro::waitFor(std::move(task));
            return failed && clock.elapsed() < 2500;
        };
        EXPECT_TRUE(endsInTime(repository->getBackgrounds({})));
        EXPECT_TRUE(endsInTime(repository->deleteBackground(2)));
        EXPECT_TRUE(endsInTime(repository->updateSelectedBackground(core::BackgroundBlur{})));
        // Cleared so that the next fault starts from a clean backend.
        faults().clear();
    }
}

TEST_F(VirtualBackgroundDeadlines, CallsEndingAfterTheRepositoryHasGoneTouchNothingOfIt)
{
    backend::Fault slow;
    // Shorter than the one-second deadline, so the calls end by their answers and the code that
    // follows an answer runs.
    slow.delay = std::chrono::milliseconds(300);
    for (const char *path : {kGetBackgrounds, kDeleteBackground, kUpdateSelected})
        faults().set(path, slow);
    int ended = 0;
    // The reference to ended lives in the lambda and not in the coroutine, so count has to stay
    // alive until the three tasks have finished.
    const auto count = [&ended](auto task) -> QCoro::Task<> {
        co_await std::move(task);
        ++ended;
    };
    // A task starts running when it is made, so the three calls are under way before the
    // repository is destroyed.
    auto listing = count(repository->getBackgrounds({}));
    auto deleting = count(repository->deleteBackground(2));
    auto choosing = count(repository->updateSelectedBackground(core::BackgroundBlur{}));
    repository.reset(); // as at the end of a run
    // Entries written up to now are dropped, so whatever is found below was logged after the
    // repository was gone.
    log.clear();
    // Each wrapper counts only after its call has returned, so three means that the code after
    // each answer has run.
    ASSERT_TRUE(waitUntil([&] { return ended == 3; }));
    EXPECT_TRUE(log.entries().isEmpty()) << "nothing is logged through a repository gone";
}

TEST_F(VirtualBackgroundDeadlines, AHolderClosedDuringACallPublishesNothingMore)
{
    faults().set(kGetBackgrounds, backend::Fault::hanging());
    auto bloc = makeBloc();
    bloc->add(event::Init{});
    // The call must be under way before the holder is closed, or there would be nothing left to
    // arrive late.
    ASSERT_TRUE(waitUntil([&] { return isLoading(bloc->state().status); }));
    int published = 0;
    QObject watching;
    bloc->watch(&watching, [&](const models::VirtualBackgroundState &) { ++published; });
    bloc->close();
    ASSERT_TRUE(waitUntil([&] { return openCalls() == 0; })); // the deadline has ended it
    EXPECT_EQ(published, 1) << "only the replay of the current state on watching";
    // The holder does not follow the call's end: the failure by deadline leaves the status as it
    // was on closing.
    EXPECT_TRUE(isLoading(bloc->state().status));
}

} // namespace
} // namespace kelvara::testing
