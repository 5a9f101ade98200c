/*
 * Carries a screen share from the choice of a source to a published track, and stops it again.
 * openScreenSharePicker hands its picker a callback, the callback starts publishScreenShare as a
 * detached task, and publishing and stopping both report a failure through the one notice. The
 * page is held weakly throughout, because these tasks may finish after it has closed.
 */
#include "features/meeting_session/ui/screen_share_dialog.h"

#include "base/state/detach.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "features/meeting_session/ui/screen_share_picker.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;

void showScreenShareFailure(QWidget *context)
{
    const auto &texts = textsOf<MeetingSessionTexts>(context);
    InMeetingNotice notice;
    notice.title = texts.screenShareFailedTitle;
    notice.description = texts.screenShareFailedText;
    InMeetingNoticeStack::of(context).show(notice);
}

// Everything is taken by value because the coroutine suspends twice: the shared pointers keep
// engine and room alive meanwhile, while context may become null.
QCoro::Task<> publishScreenShare(std::shared_ptr<media::MediaEngine> engine,
                                 std::shared_ptr<media::MediaRoom> room, QString sourceId,
                                 QPointer<QWidget> context)
{
    media::ScreenShareCaptureOptions capture;
    capture.sourceId = std::move(sourceId);
    capture.resolution = {1920, 1080};
    capture.encoding = {15, 2'500'000};
    media::PublishOptions publish;
    publish.name = media::trackSourceName(media::TrackSource::ScreenShareVideo);
    publish.source = media::TrackSource::ScreenShareVideo;
    // One layer in one codec: the engine negotiates a single codec, VP8, and sends no layers.
    publish.video.codec = u"vp8"_s;
    publish.video.simulcast = false;
    // The single layer repeats the capture's own encoding, so both limits are changed in one
    // place.
    publish.video.screenShareLayers = {capture.encoding};
    publish.video.backupCodec.enabled = false;

    auto capturing = engine->createScreenShareTrack(capture);
    const auto track = co_await capturing;
    // Starts as the outcome of the capture; only a created track goes on to publishing, which can
    // still turn success into an error. Both failures thus meet in one report below.
    media::MediaResult published = track ? media::mediaOk() : std::unexpected(track.error());
    if (track) {
        auto publishing = room->publishTrack(*track, publish);
        const auto publication = co_await publishing;
        // The track already exists here, so a refused publication has to stop it explicitly.
        if (!publication) {
            (*track)->stop();
            published = std::unexpected(publication.error());
        }
    }
    if (published)
        co_return;
    qDebug("Could not publish video: %s", qUtf8Printable(published.error().message));
    // The error is logged even when the page has gone; only the notice needs a living widget.
    if (context)
        showScreenShareFailure(context);
}

QCoro::Task<> stopScreenShare(std::shared_ptr<media::MediaRoom> room, QPointer<QWidget> context)
{
    auto stopping = room->setScreenShareEnabled(false, {});
    const media::MediaResult stopped = co_await stopping;
    if (!stopped && context)
        showScreenShareFailure(context);
}

void openScreenSharePicker(QWidget *context, std::shared_ptr<media::MediaEngine> engine,
                           std::shared_ptr<media::MediaRoom> room)
{
    if (!context || !engine || !room)
        return;
    QPointer<QWidget> page(context);
    // The engine is copied into the callback, since the picker needs it too. This has to come
    // before the picker is made, where the engine is moved away.
    auto publish = [page, engine,
                    room = std::move(room)](std::optional<media::CaptureSource> source) {
        // No source means the picker was cancelled. A page destroyed in the meantime also starts
        // nothing.
        if (source && page)
            detach(publishScreenShare(engine, room, source->id, page), u"Meeting: screen share"_s);
    };
    auto *picker = new ScreenSharePicker(context->window(), std::move(engine), std::move(publish));
    // Laid over the window; it goes with the meeting page that opened it.
    QObject::connect(context, &QObject::destroyed, picker, &QObject::deleteLater);
}

} // namespace kelvara::room
