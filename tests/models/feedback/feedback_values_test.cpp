#include "base/values/json_form.h"
#include "models/feedback/feedback_values.h"

#include "models/json_test_helpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

FeedbackReport report()
{
    return FeedbackReport{.zqUserId = u"u1"_s,
                          .phone = u"+79001234567"_s,
                          .name = u"Ann"_s,
                          .message = u"\r\nSlow\r\nfine"_s,
                          .platform = u"[windows] Windows 11 "_s,
                          .version = u"5.1.0"_s,
                          .roomId = u"42"_s,
                          .rate = 4};
}

TEST(FeedbackValues, AttachmentsCompareTheirFileByIdentity)
{
    const auto file = std::make_shared<const PickedFile>(u"/tmp/a.png"_s, 10);
    const FileAttachmentModel picked{u"id"_s, file, true};
    EXPECT_EQ(picked, (FileAttachmentModel{u"id"_s, file, true}));
    EXPECT_EQ(qHash(picked), qHash(FileAttachmentModel{u"id"_s, file, true}));
    EXPECT_NE(picked,
              (FileAttachmentModel{u"id"_s, std::make_shared<const PickedFile>(*file), true}));
    EXPECT_NE(picked, copyWith(picked, &FileAttachmentModel::isValid, false));
    EXPECT_EQ(toText(picked),
              u"FileAttachmentModel(id: id, file: PickedFile(/tmp/a.png, 10), isValid: true)"_s);
}

TEST(FeedbackValues, StatesCompareTagListsByPosition)
{
    const FeedbackBlocState initial;
    EXPECT_EQ(
        toText(initial),
        u"FeedbackBlocState(attachments: [], attachmentsStatus: RequestStatus.initial(), "
        u"status: RequestStatus.initial(), selectedTags: [], selectedTagsTexts: [], stars: 0)"_s);
    const auto tagged = [&](QList<FeedbackTags> tags) {
        return copyWith(initial, &FeedbackBlocState::selectedTags, std::move(tags));
    };
    const auto ab = tagged({FeedbackTags::appCrashed, FeedbackTags::videoQuality});
    EXPECT_EQ(ab, tagged({FeedbackTags::appCrashed, FeedbackTags::videoQuality}));
    EXPECT_NE(ab, tagged({FeedbackTags::videoQuality, FeedbackTags::appCrashed}));
    EXPECT_EQ(toText(ab.selectedTags), u"[FeedbackTags.appCrashed, FeedbackTags.videoQuality]"_s);
}

TEST(FeedbackValues, EventsAndEffectsPrintTheirCase)
{
    EXPECT_EQ(toText(FeedbackBlocEvent{feedback_event::ChangeRate{5}}),
              u"FeedbackBlocEvent.changeRate(rate: 5)"_s);
    EXPECT_EQ(toText(FeedbackBlocEvent{
                  feedback_event::OnToggleTag{FeedbackTags::soundQuality, u"Sound"_s}}),
              u"FeedbackBlocEvent.onToggleTag(tag: FeedbackTags.soundQuality, tagText: Sound)"_s);
    EXPECT_EQ(toText(FeedbackEffect{}), u"FeedbackEffect.showAttachmentsMaxWeightError()"_s);
    EXPECT_EQ(FeedbackBlocEvent{feedback_event::PickMedias{}},
              FeedbackBlocEvent{feedback_event::PickMedias{}});
    EXPECT_NE(FeedbackBlocEvent{feedback_event::PickMedias{}},
              FeedbackBlocEvent{feedback_event::CheckFileSizeLimit{}});
    // The phone number never shows in a text form.
    const QString sent = toText(FeedbackBlocEvent{feedback_event::SendFeedback{report()}});
    EXPECT_TRUE(
        sent.startsWith(u"FeedbackBlocEvent.sendFeedback(feedback: FeedbackReport(zqUserId: u1, "
                        u"phone: ***, name: Ann"_s))
        << sent.toStdString();
    EXPECT_FALSE(sent.contains(u"1234567"_s));
}

TEST(FeedbackValues, TheReportWritesItsKeysInOrderAndReadsBack)
{
    const Json json = toJson(report());
    EXPECT_EQ(
        json.dump(),
        R"({"zqUserId":"u1","phone":"+79001234567","name":"Ann","message":"\r\nSlow\r\nfine",)"
        R"("platform":"[windows] Windows 11 ","version":"5.1.0","roomId":"42","rate":4,)"
        R"("os":"windows","device":"PARTICIPANT_DEVICE_TYPE_DESKTOP"})");
    const auto read = readJson<FeedbackReport>(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, report());

    Json noRoom = json;
    noRoom.erase("roomId");
    EXPECT_TRUE(kelvara::testing::textOrFailure(readJson<FeedbackReport>(noRoom))
                    .startsWith(u"failure: Required keys are missing: roomId"_s));
    Json textRate = json;
    textRate["rate"] = "4";
    EXPECT_FALSE(readJson<FeedbackReport>(textRate).has_value());
}

} // namespace
