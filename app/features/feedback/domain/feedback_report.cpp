/*
 * Assembles the outgoing report from the form's state, the comment and the surrounding context,
 * and picks the tags a rating offers; nothing is kept between calls.
 */
#include "features/feedback/domain/feedback_report.h"

using namespace Qt::StringLiterals;

namespace kelvara::feedback {

QString feedbackMessage(const QStringList &tagTexts, const QString &comment)
{
    QString message;
    // Tags A and B with the comment " ok " give "\r\nA\r\nB\r\nok"; an empty comment still leaves
    // the last "\r\n".
    for (const QString &text : tagTexts)
        message += u"\r\n"_s + text;
    return message + u"\r\n"_s + comment.trimmed();
}

models::FeedbackReport buildFeedbackReport(const ReportContext &context,
                                           const models::FeedbackBlocState &state,
                                           const QString &comment)
{
    models::FeedbackReport report;
    report.zqUserId = context.userId;
    report.phone = context.phone;
    report.name = context.name;
    report.message = feedbackMessage(state.selectedTagsTexts, comment);
    // The trailing space is part of the value: a product name X gives "[windows] X ".
    report.platform = u"[windows] "_s + context.productName + u' ';
    report.version = context.version;
    report.roomId = context.roomId;
    report.rate = state.stars;
    return report;
}

QList<models::FeedbackTags> tagsFor(int stars)
{
    using enum models::FeedbackTags;
    if (stars == 5)
        return {additionalSettings, featuresSet, soundQuality, videoQuality};
    return {badSoundQuality, participantNotHeard, demoNotWorking, slowConnection, appCrashed};
}

} // namespace kelvara::feedback
