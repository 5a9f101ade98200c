#include "platform/media/livekit/pipeline_queue.h"
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "support/state_wait.h"
#include "test_sfu.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::kStateWaitMs;
using kelvara::testing::TestSfu;

namespace {

const QString kRoom = u"standup"_s;

// Resident memory in MB and threads of this process, as the system counts them.
struct Footprint {
    double residentMb = 0;
    qsizetype threads = 0;
};

Footprint footprint()
{
    Footprint now;
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now.residentMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    now.threads = QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    return now;
}

// The threads' names, to tell which ones stayed.
QString threadNames()
{
    QStringList names;
    for (const QString &task :
         QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(u"/proc/self/task/"_s + task + u"/comm"_s);
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll().trimmed()));
    }
    names.sort();
    return names.join(u", "_s);
}

// Measured after nine more meetings: 6.0 to 6.7 MB, every core busy or not, the allocator
// settling by less each time (0.3 MB by the tenth). One meeting kept whole costs over 40 MB.
constexpr double kResidentGrowthMb = 10;

// AddressSanitizer holds freed memory in its quarantine and pads every block, so the process
// grows by what it frees: resident memory says nothing about a leak there (its leak check does).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansSomething = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryMeansSomething = false;
#else
constexpr bool kResidentMemoryMeansSomething = true;
#endif
#else
constexpr bool kResidentMemoryMeansSomething = true;
#endif

// A left meeting gives back its pipelines, their threads and their buffers: however many
// follow, the process stays where it was after the first. Each publishes a camera and a
// microphone and lasts until the server receives both and a remote camera is decoded here.
TEST(RepeatedMeetingsTest, EachLeftMeetingGivesBackItsThreadsAndMemory)
{
    TestSfu sfu;
    if (!sfu.isRunning())
        GTEST_FAIL() << sfu.whyNotRunning().toStdString();
    ASSERT_TRUE(sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"cam"_s}}));
    SystemMediaEngine engine{{.syntheticSources = true}};
    const auto serverReceivesBoth = [&] {
        const auto listed = sfu.control(u"/rooms/standup/participants"_s, {}, "GET");
        for (const auto &entry : listed ? listed->array() : QJsonArray()) {
            if (entry[u"identity"_s].toString() != u"ann"_s)
                continue;
            const QJsonArray tracks = entry[u"tracks"_s].toArray();
            return tracks.size() == 2 && std::ranges::all_of(tracks, [](const auto &track) {
                       return track.toObject().value(u"receiving"_s).toBool();
                   });
        }
        return false;
    };

    std::optional<Footprint> first;
    for (int meeting = 1; meeting <= 10; ++meeting) {
        SCOPED_TRACE("meeting " + std::to_string(meeting));
        auto room = engine.createRoom({});
        const auto joined = QCoro::waitFor(room->connect(sfu.url(), sfu.token(kRoom, u"ann"_s)));
        ASSERT_TRUE(joined.has_value()) << joined.error().message.toStdString();
        ASSERT_TRUE(QCoro::waitFor(room->setCameraEnabled(true)).has_value());
        ASSERT_TRUE(QCoro::waitFor(room->setMicrophoneEnabled(true)).has_value());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto cam = room->participantByIdentity(u"cam"_s);
                const auto camera = cam ? cam->publicationBySource(TrackSource::Camera) : nullptr;
                return camera && camera->track && !camera->track->frames()->latest().isNull();
            },
            kStateWaitMs))
            << "no remote frame";
        ASSERT_TRUE(QTest::qWaitFor(serverReceivesBoth, kStateWaitMs))
            << "the server receives nothing";

        QCoro::waitFor(room->disconnect());
        room.reset();
        // Teardowns run on the pipeline queue in order: once this has run, they are done.
        const QFuture<void> tornDown = onPipelineQueue([] {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return tornDown.isFinished(); }, kStateWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const Footprint now = footprint();
        std::cout << "after meeting " << meeting << ": " << now.residentMb << " MB, " << now.threads
                  << " threads" << std::endl;
        if (!first) {
            first = now;
            continue;
        }
        // Pooled streaming threads may differ by one with the timing of the last meeting.
        ASSERT_LE(now.threads, first->threads + 1) << threadNames().toStdString();
        if (meeting == 10 && kResidentMemoryMeansSomething) {
            EXPECT_LE(now.residentMb, first->residentMb + kResidentGrowthMb);
        }
    }
}

} // namespace
