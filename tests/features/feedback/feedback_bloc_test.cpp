#include "feedback_fixture.h"

#include "features/feedback/domain/feedback_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::feedback_event;
using models::FeedbackTags;
constexpr qint64 MiB = qint64(1024) * 1024;

models::FeedbackReport report(int rate = 4)
{
    models::FeedbackBlocState state;
    state.stars = rate;
    state.selectedTagsTexts = {u"Poor sound quality"_s};
    return feedback::buildFeedbackReport({.userId = u"user-1"_s,
                                          .phone = u"+79001234567"_s,
                                          .name = u"Anna"_s,
                                          .productName = u"Windows 11 Pro"_s,
                                          .version = u"5.2.0"_s,
                                          .roomId = u"room-7"_s},
                                         state, u"  it froze  "_s);
}

using FeedbackBlocTest = FeedbackFixture;

TEST_F(FeedbackBlocTest, CrossingFiveStarsClearsTheTagsAndATagTogglesOff)
{
    struct Case {
        int from, to;
        bool cleared;
    };
    for (const Case c : {Case{3, 5, true}, Case{5, 2, true}, Case{2, 4, false}, Case{0, 5, true}}) {
        bloc->add(event::ChangeRate{c.from});
        bloc->add(event::OnToggleTag{FeedbackTags::appCrashed, u"crashed"_s});
        ASSERT_TRUE(waitFor([&] { return !state().selectedTags.isEmpty(); }));
        bloc->add(event::ChangeRate{c.to});
        ASSERT_TRUE(waitFor([&] { return state().stars == c.to; }));
        EXPECT_EQ(state().selectedTags.isEmpty(), c.cleared) << c.from << " -> " << c.to;
        if (!c.cleared) {
            bloc->add(event::OnToggleTag{FeedbackTags::appCrashed, u"crashed"_s});
            ASSERT_TRUE(waitFor([&] { return state().selectedTags.isEmpty(); }));
            EXPECT_TRUE(state().selectedTagsTexts.isEmpty());
        }
    }
}

TEST_F(FeedbackBlocTest, PicksMediaOfAnyCaseUpToSixAndChecksTheTotalSize)
{
    picks = {{file(u"a.jpg"_s, 6 * MiB), file(u"b.PNG"_s, 3 * MiB), file(u"notes.txt"_s)},
             {file(u"c.mp4"_s, 2 * MiB)},
             {file(u"d.gif"_s), file(u"e.gif"_s), file(u"f.gif"_s), file(u"g.gif"_s)}};
    bloc->add(event::PickMedias{});
    ASSERT_TRUE(waitFor([&] { return isSucceeded(state().attachmentsStatus); }));
    ASSERT_EQ(state().attachments.size(), 2) << "the text file is not taken";
    bloc->add(event::PickMedias{});
    ASSERT_TRUE(waitFor([&] { return state().attachments.size() == 3; }));
    bloc->add(event::CheckFileSizeLimit{});
    ASSERT_TRUE(waitFor([&] { return !state().attachments.last().isValid; }));
    EXPECT_TRUE(state().attachments[0].isValid);
    EXPECT_TRUE(state().attachments[1].isValid) << "6 + 3 MiB is within 10 MiB";

    bool refused = false;
    bloc->effects(bloc.get(), [&refused](const models::FeedbackEffect &) { refused = true; });
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] { return refused; }));
    EXPECT_TRUE(isInitial(state().status));
    EXPECT_TRUE(reports.reports().empty()) << "nothing goes out over the limit";

    bloc->add(event::PickMedias{});
    ASSERT_TRUE(waitFor([&] { return isFailed(state().attachmentsStatus); }));
    EXPECT_EQ(state().attachments.size(), 3) << "3 + 4 is more than 6: the whole pick is refused";
    bloc->add(event::PickMedias{}); // cancelled
    ASSERT_TRUE(waitFor([&] { return isInitial(state().attachmentsStatus); }));
}

TEST_F(FeedbackBlocTest, AReportWithoutFilesGoesAsJsonAndItsRecordHidesThePhone)
{
    const QString comment = feedback::feedbackMessage({}, u"   "_s);
    EXPECT_EQ(comment, u"\r\n"_s);
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] { return isSucceeded(state().status); }));
    ASSERT_EQ(reports.reports().size(), 1u);
    const auto sent = reports.reports().front();
    EXPECT_FALSE(sent.multipart);
    const auto json = nlohmann::ordered_json::parse(sent.data);
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zqUserId", "phone", "name", "message", "platform",
                                              "version", "roomId", "rate", "os", "device"}));
    EXPECT_EQ(json["platform"], "[windows] Windows 11 Pro ");
    EXPECT_EQ(json["message"], "\r\nPoor sound quality\r\nit froze");
    EXPECT_EQ(json["rate"], 4);
    EXPECT_EQ(json["device"], "PARTICIPANT_DEVICE_TYPE_DESKTOP");
    ASSERT_EQ(log->entries().size(), 1);
    EXPECT_EQ(log->entries()[0].eventType, protocol::LogEventType::sendFeedback);
    EXPECT_FALSE(log->entries()[0].description.contains(u"9001234567"_s));
}

TEST_F(FeedbackBlocTest, FilesGoAsPhotosAndVideosUpToExactlyTenMebibytes)
{
    picks = {{file(u"a.jpg"_s, 4 * MiB), file(u"b.PNG"_s, 4 * MiB), file(u"c.MP4"_s, 2 * MiB)}};
    bloc->add(event::PickMedias{});
    ASSERT_TRUE(waitFor([&] { return state().attachments.size() == 3; }));
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] { return isSucceeded(state().status); }));
    ASSERT_EQ(reports.reports().size(), 1u);
    const auto sent = reports.reports().front();
    EXPECT_TRUE(sent.multipart);
    EXPECT_EQ(nlohmann::json::parse(sent.data)["roomId"], "room-7");
    ASSERT_EQ(sent.photos.size(), 2u);
    EXPECT_EQ(sent.photos[1].name, "b.PNG");
    EXPECT_EQ(sent.photos[1].size, std::size_t(4 * MiB));
    ASSERT_EQ(sent.videos.size(), 1u);
    EXPECT_EQ(sent.videos[0].name, "c.MP4");
    EXPECT_EQ(log->entries().back().eventType, protocol::LogEventType::sendFeedbackWithFiles);
}

TEST_F(FeedbackBlocTest, RefusalsGiveTheirFailuresAndACancelEndsQuietly)
{
    picks = {{file(u"a.jpg"_s)}};
    bloc->add(event::PickMedias{});
    ASSERT_TRUE(waitFor([&] { return state().attachments.size() == 1; }));

    reports.setRefusing("PHOTO_INVALID_DIMENSIONS: 20000x20000");
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] { return isFailed(state().status); }));
    ASSERT_NE(failureIn(state().status), nullptr);
    EXPECT_TRUE(failureIn(state().status)->is<InvalidPhotoDimensionsFailure>());
    EXPECT_EQ(failureMessage(*failureIn(state().status), Language::en), u"Invalid file size"_s);

    reports.setRefusing({});
    reports.setFailing(true);
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] {
        return failureIn(state().status) && failureIn(state().status)->is<SendFeedbackFailure>();
    }));
    EXPECT_TRUE(log->entries().isEmpty()) << "a failed send writes no record";

    reports.setFailing(false);
    reports.setHolding(true);
    bloc->add(event::SendFeedback{report()});
    ASSERT_TRUE(waitFor([&] { return reports.held() == 1; }));
    bloc->add(event::CancelRequest{});
    ASSERT_TRUE(waitFor([&] { return isInitial(state().status); }));
    reports.setHolding(false);
    QTest::qWait(100); // a late answer would land within this
    EXPECT_TRUE(isInitial(state().status)) << "no failure after a cancel";
}

} // namespace
} // namespace kelvara::testing
