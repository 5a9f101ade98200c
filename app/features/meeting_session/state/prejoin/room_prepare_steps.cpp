/*
 * Carries out the steps whose work may finish after the pre-join holder is gone. The coroutines
 * take shared pointers by value, so their frames keep the service, room or track alive through
 * each wait. The two background functions hand their coroutine to detach and do not wait for its
 * result.
 */
#include "features/meeting_session/state/prejoin/room_prepare_steps.h"

#include "base/state/detach.h"
#include "features/meeting_session/state/prejoin/room_prepare_log.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;

QCoro::Task<bool> requestSystemPermission(std::shared_ptr<platform::PermissionService> permissions,
                                          platform::DeviceKind kind)
{
    try {
        if (platform::isGranted(co_await permissions->status(kind)))
            co_return true;
        // Asked only when the status is not already a grant, so a permission given earlier leads
        // to no new request.
        co_return platform::isGranted(co_await permissions->request(kind));
    } catch (const std::exception &error) {
        qCWarning(lcRoomPrepare) << "permission request failed:" << error.what();
        co_return false;
    }
}

// Leaves the handle set; the caller replaces or clears it, as turnOn and turnOff do.
void releaseTrack(const models::LocalTrackHandle &track)
{
    if (track)
        track.get()->stop();
}

namespace {

QCoro::Task<> leave(std::shared_ptr<media::MediaRoom> room)
{
    co_await room->disconnect();
}

// Holds the track, not the room: a room left meanwhile ends the publishing by itself.
QCoro::Task<>
publish(QCoro::Task<media::MediaResultOf<media::Shared<media::TrackPublication>>> publishing,
        std::shared_ptr<media::LocalTrack> track)
{
    const auto published = co_await std::move(publishing);
    if (!published) {
        qCWarning(lcRoomPrepare).noquote()
            << u"publishing a track failed: "_s << toText(published.error());
        track->stop();
    }
}

} // namespace

void leaveInBackground(std::shared_ptr<media::MediaRoom> room)
{
    if (room)
        detach(leave(std::move(room)), u"RoomPrepareBloc: leaving the media room"_s);
}

void publishInBackground(media::MediaRoom &room, std::shared_ptr<media::LocalTrack> track,
                         media::PublishOptions options)
{
    // The track is passed without a move here, because the next statement moves it into the
    // coroutine that stops it on failure.
    auto publishing = room.publishTrack(track, std::move(options));
    detach(publish(std::move(publishing), std::move(track)),
           u"RoomPrepareBloc: publishing a preview track"_s);
}

} // namespace kelvara::room
