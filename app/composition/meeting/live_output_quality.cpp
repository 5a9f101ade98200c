/*
 * Builds the callback that applies a newly chosen output quality to a running meeting's camera.
 * The callback holds the meeting weakly and does nothing once it has gone; otherwise it starts a
 * detached coroutine with the meeting's current state, the notification holder and a ready failure
 * text. The coroutine waits for the restart and, if it fails, logs the error and raises a critical
 * alert.
 */
#include "composition/meeting/live_output_quality.h"

#include "base/state/detach.h"
#include "composition/composition_texts.h"
#include "core/holders/notification_bloc.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/output_video_quality.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

Q_LOGGING_CATEGORY(lcQuality, "kelvara.output_quality")

QCoro::Task<> restartCameras(models::RoomNewState state, core::VideoOutputQuality quality,
                             std::shared_ptr<core::NotificationBloc> notices, QString failureText)
{
    auto restarting = room::selectOutputVideoQualityInMeeting(std::move(state), quality);
    const platform::media::MediaResult restarted = co_await restarting;
    if (restarted)
        co_return;
    qCWarning(lcQuality).noquote()
        << "a camera track kept its quality:" << toText(restarted.error());
    // With no notification holder registered, the failure ends in the log.
    if (notices)
        core::addAlertNotice(*notices, core::NotificationKind::critical, failureText);
}

} // namespace

std::function<void(core::VideoOutputQuality)>
liveQualityChange(core::ServiceLocator &locator,
                  const std::shared_ptr<room::MeetingRoomBloc> &meeting, QWidget *context)
{
    std::shared_ptr<core::NotificationBloc> notices;
    if (locator.isRegistered<core::NotificationBloc>())
        notices = locator.locate<core::NotificationBloc>();
    return [weak = std::weak_ptr(meeting), notices,
            context = QPointer<QWidget>(context)](core::VideoOutputQuality quality) {
        const auto meeting = weak.lock();
        if (!meeting)
            return;
        // The text is looked up before the coroutine starts, so nothing after the wait touches the
        // window; context reads as null here if that window has already been destroyed.
        const QString failure = textsOf<CompositionTexts>(context.data()).qualityNotApplied;
        detach(restartCameras(meeting->state(), quality, notices, failure),
               u"Meeting: restarting the camera at a new quality"_s);
    };
}

} // namespace kelvara::composition
