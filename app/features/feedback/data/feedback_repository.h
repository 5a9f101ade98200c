#pragma once

#include "base/failures/failure.h"
#include "base/values/unit.h"
#include "models/feedback/feedback_values.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::protocol {
class EventLogSink;
class HttpCancel;
} // namespace kelvara::protocol

namespace kelvara::feedback {

class FeedbackApiClient;

// Sends reports and writes their records: a refusal of the pictures' dimensions is its own
// failure, everything else that goes wrong is SendFeedbackFailure.
class FeedbackRepository {
public:
    FeedbackRepository(std::shared_ptr<FeedbackApiClient> client,
                       std::shared_ptr<protocol::EventLogSink> log);

    QCoro::Task<FailureOr<Unit>> sendFeedback(models::FeedbackReport report);
    // Pictures go as "photos", videos as "videos"; other files stay behind.
    QCoro::Task<FailureOr<Unit>> sendFeedbackWithFiles(QStringList files,
                                                       std::shared_ptr<protocol::HttpCancel> cancel,
                                                       models::FeedbackReport report);

private:
    std::shared_ptr<FeedbackApiClient> m_client;
    std::shared_ptr<protocol::EventLogSink> m_log;
};

} // namespace kelvara::feedback
