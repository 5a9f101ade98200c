#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/common/picked_file.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>

// Events, state and effect of the feedback form shown after or during a meeting.
namespace kelvara::models {

enum class FeedbackTags {
    appCrashed,
    slowConnection,
    demoNotWorking,
    participantNotHeard,
    badSoundQuality,
    videoQuality,
    soundQuality,
    featuresSet,
    additionalSettings,
};
KELVARA_ENUM(FeedbackTags, appCrashed, slowConnection, demoNotWorking, participantNotHeard,
             badSoundQuality, videoQuality, soundQuality, featuresSet, additionalSettings);

// The stars of the form: initial before any is chosen.
enum class MeetingRate { initial, terrible, bad, normal, good, great };
KELVARA_ENUM(MeetingRate, initial, terrible, bad, normal, good, great);

// What the form sends; its JSON goes under "data" of the feedback request.
struct FeedbackReport {
    QString zqUserId;
    QString phone;
    QString name;
    QString message;
    QString platform;
    QString version;
    QString roomId;
    int rate = 0;
    QString os = QStringLiteral("windows");
    QString device = QStringLiteral("PARTICIPANT_DEVICE_TYPE_DESKTOP");
};
KELVARA_FIELDS(FeedbackReport, zqUserId, phone, name, message, platform, version, roomId, rate, os,
               device);
KELVARA_SECRETS(FeedbackReport, phone);

// One medium attached to the form. The file compares by identity: picking the same file twice
// gives two attachments.
struct FileAttachmentModel {
    QString id;
    std::shared_ptr<const PickedFile> file;
    bool isValid = true; // false once the size check refused it
};
KELVARA_FIELDS(FileAttachmentModel, id, file, isValid);

namespace feedback_event {

struct SendFeedback {
    FeedbackReport feedback;
};
KELVARA_CASE(SendFeedback, "FeedbackBlocEvent", "sendFeedback", feedback);

struct CancelRequest {};
KELVARA_CASE(CancelRequest, "FeedbackBlocEvent", "cancelRequest");

struct RemoveAttachmentById {
    QString id;
};
KELVARA_CASE(RemoveAttachmentById, "FeedbackBlocEvent", "removeAttachmentById", id);

struct ChangeRate {
    int rate = 0; // the chosen number of stars
};
KELVARA_CASE(ChangeRate, "FeedbackBlocEvent", "changeRate", rate);

struct OnToggleTag {
    FeedbackTags tag = FeedbackTags::appCrashed;
    QString tagText; // the tag's label in the UI language
};
KELVARA_CASE(OnToggleTag, "FeedbackBlocEvent", "onToggleTag", tag, tagText);

struct PickMedias {};
KELVARA_CASE(PickMedias, "FeedbackBlocEvent", "pickMedias");
struct CheckFileSizeLimit {};
KELVARA_CASE(CheckFileSizeLimit, "FeedbackBlocEvent", "checkFileSizeLimit");

} // namespace feedback_event

using FeedbackBlocEvent =
    std::variant<feedback_event::SendFeedback, feedback_event::CancelRequest,
                 feedback_event::RemoveAttachmentById, feedback_event::ChangeRate,
                 feedback_event::OnToggleTag, feedback_event::PickMedias,
                 feedback_event::CheckFileSizeLimit>;

struct FeedbackBlocState {
    QList<FileAttachmentModel> attachments;
    RequestStatus attachmentsStatus = RequestInitial{};
    RequestStatus status = RequestInitial{};
    QList<FeedbackTags> selectedTags;
    QList<QString> selectedTagsTexts;
    int stars = 0;
};
KELVARA_FIELDS(FeedbackBlocState, attachments, attachmentsStatus, status, selectedTags,
               selectedTagsTexts, stars);

namespace feedback_effect {
struct ShowAttachmentsMaxWeightError {};
KELVARA_CASE(ShowAttachmentsMaxWeightError, "FeedbackEffect", "showAttachmentsMaxWeightError");
} // namespace feedback_effect

using FeedbackEffect = std::variant<feedback_effect::ShowAttachmentsMaxWeightError>;

} // namespace kelvara::models
