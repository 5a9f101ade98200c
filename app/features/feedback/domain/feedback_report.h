#pragma once

#include "models/feedback/feedback_values.h"

#include <QString>
#include <QStringList>

namespace kelvara::feedback {

inline constexpr int kMaxAttachments = 6;
inline constexpr qint64 kMaxAttachmentBytes = qint64(10) * 1024 * 1024;
inline constexpr int kMaxCommentLength = 400;

// What the report is built from besides the form.
struct ReportContext {
    // Empty without a signed-in user.
    QString userId{};
    QString phone{};
    QString name{};
    QString productName{}; // the system's, from the device information
    QString version{};     // the application's
    QString roomId{};      // the page's meeting, may be empty
};

// "\r\n" before each tag text in the order chosen, then "\r\n" and the trimmed comment.
[[nodiscard]] QString feedbackMessage(const QStringList &tagTexts, const QString &comment);
[[nodiscard]] models::FeedbackReport buildFeedbackReport(const ReportContext &context,
                                                         const models::FeedbackBlocState &state,
                                                         const QString &comment);

// The praise tags for five stars, the problem tags otherwise.
[[nodiscard]] QList<models::FeedbackTags> tagsFor(int stars);

} // namespace kelvara::feedback
