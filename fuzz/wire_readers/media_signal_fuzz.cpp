// Feeds arbitrary bytes to the readers of the media server's signalling frames and data
// packets. A frame may be refused, but what is read must be fit for the room as it is: one
// entry per participant and per track, sizes that are sizes, loudness within 0..1 and ping
// times a timer can hold.
#include "platform/media/livekit/signal_messages.h"
#include "platform/media/media_options.h"

#include <QSet>

#include <google/protobuf/stubs/logging.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace kelvara;
using namespace kelvara::platform::media;
using namespace kelvara::platform::media::signalling;

namespace {

void expect(bool condition)
{
    if (!condition)
        std::abort();
}

void checkTrack(const TrackInfo &track)
{
    expect(track.dimensions.width() >= 0 && track.dimensions.height() >= 0);
}

void checkParticipant(const ParticipantInfo &participant)
{
    QSet<QString> sids;
    for (const TrackInfo &track : participant.tracks) {
        checkTrack(track);
        expect(!sids.contains(track.sid));
        sids.insert(track.sid);
    }
}

void checkJoined(const Joined &joined)
{
    checkParticipant(joined.local);
    QSet<QString> sids{joined.local.sid};
    for (const ParticipantInfo &other : joined.others) {
        checkParticipant(other);
        expect(!sids.contains(other.sid));
        sids.insert(other.sid);
    }
    if (joined.ping) {
        // QTimer takes whole milliseconds as an int.
        const auto fits = [](std::chrono::milliseconds time) {
            return time.count() > 0 && time.count() <= std::numeric_limits<int>::max();
        };
        expect(fits(joined.ping->interval) && fits(joined.ping->pongDeadline));
        expect(joined.ping->pongDeadline >= joined.ping->interval);
    }
}

void check(const Message &message)
{
    std::visit(
        [](const auto &read) {
            using T = std::decay_t<decltype(read)>;
            if constexpr (std::is_same_v<T, Joined>) {
                checkJoined(read);
            } else if constexpr (std::is_same_v<T, ParticipantsChanged>) {
                for (const ParticipantChange &change : read.changes)
                    checkParticipant(change.info);
            } else if constexpr (std::is_same_v<T, SpeakersChanged>) {
                for (const SpeakerInfo &speaker : read.speakers)
                    expect(std::isfinite(speaker.level) && speaker.level >= 0.0f &&
                           speaker.level <= 1.0f);
            } else if constexpr (std::is_same_v<T, TrackAccepted>) {
                checkTrack(read.track);
            } else if constexpr (std::is_same_v<T, RemoteCandidate>) {
                expect(!read.candidate.isEmpty() && read.mlineIndex >= 0);
            }
        },
        message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The parser logs each malformed string; the log is not under test.
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    if (const auto message = readSignalFrame(bytes, ConnectOptions{}.maxSignalFrameBytes))
        check(*message);
    // The same bytes as a data channel packet.
    static_cast<void>(readDataPacket(bytes));
    return 0;
}
