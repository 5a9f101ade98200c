#include "platform/media/livekit/pipeline_queue.h"
#include "platform/media/livekit/webrtc_peer.h"

#include <gst/gst.h>

#include <QCoroTask>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

QString withoutFingerprint(const QString &sdp)
{
    QStringList lines = sdp.split(u"\r\n"_s);
    lines.removeIf([](const QString &line) { return line.startsWith(u"a=fingerprint"_s); });
    return lines.join(u"\r\n"_s);
}

// Counts the element state changes that GStreamer logs on the thread that made this.
class StateChangesOnThisThread final {
public:
    StateChangesOnThisThread()
    {
        gst_init(nullptr, nullptr);
        gst_debug_set_active(TRUE);
        gst_debug_set_threshold_for_name("GST_STATES", GST_LEVEL_DEBUG);
        // The functions, not their macros of the same name (which compare with void *).
        (gst_debug_remove_log_function)(gst_debug_log_default);
        (gst_debug_add_log_function)(&StateChangesOnThisThread::log, this, nullptr);
    }
    ~StateChangesOnThisThread()
    {
        gst_debug_remove_log_function_by_data(this);
        (gst_debug_add_log_function)(gst_debug_log_default, nullptr, nullptr);
        gst_debug_unset_threshold_for_name("GST_STATES");
    }
    StateChangesOnThisThread(const StateChangesOnThisThread &) = delete;
    StateChangesOnThisThread &operator=(const StateChangesOnThisThread &) = delete;

    [[nodiscard]] int count() const { return m_count.load(); }

private:
    static void log(GstDebugCategory *category, GstDebugLevel, const gchar *, const gchar *, gint,
                    GObject *, GstDebugMessage *, gpointer data)
    {
        auto *self = static_cast<StateChangesOnThisThread *>(data);
        if (std::string_view(gst_debug_category_get_name(category)) == "GST_STATES" &&
            std::this_thread::get_id() == self->m_thread)
            ++self->m_count;
    }

    std::thread::id m_thread = std::this_thread::get_id();
    std::atomic<int> m_count{0};
};

// The remote candidates webrtcbin takes in, as its log names them.
class CandidatesTaken final {
public:
    CandidatesTaken()
    {
        gst_init(nullptr, nullptr);
        gst_debug_set_active(TRUE);
        gst_debug_set_threshold_for_name("webrtcbin", GST_LEVEL_LOG);
        (gst_debug_remove_log_function)(gst_debug_log_default);
        (gst_debug_add_log_function)(&CandidatesTaken::log, this, nullptr);
    }
    ~CandidatesTaken()
    {
        gst_debug_remove_log_function_by_data(this);
        (gst_debug_add_log_function)(gst_debug_log_default, nullptr, nullptr);
        gst_debug_unset_threshold_for_name("webrtcbin");
    }
    CandidatesTaken(const CandidatesTaken &) = delete;
    CandidatesTaken &operator=(const CandidatesTaken &) = delete;

    [[nodiscard]] QStringList lines() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    static void log(GstDebugCategory *category, GstDebugLevel, const gchar *, const gchar *, gint,
                    GObject *, GstDebugMessage *message, gpointer data)
    {
        if (std::string_view(gst_debug_category_get_name(category)) != "webrtcbin")
            return;
        const QString text = QString::fromUtf8(gst_debug_message_get(message));
        if (!text.startsWith(u"adding ICE candidate"_s))
            return;
        auto *self = static_cast<CandidatesTaken *>(data);
        const std::lock_guard lock(self->m_mutex);
        self->m_lines.append(text);
    }

    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// A camera may take a second to open and a pipeline to stop: none of it on the UI thread, from
// the start to the teardown. What is asked while the pipeline starts waits for it.
TEST(WebRtcPeerTest, NoStateChangeOfTheWholeLifeRunsOnTheCallingThread)
{
    const StateChangesOnThisThread changes;
    {
        WebRtcPeer peer(WebRtcPeer::Role::Publisher, true);
        auto starting = peer.start();
        auto offering = peer.createOffer();
        const auto offer = QCoro::waitFor(std::move(offering));
        ASSERT_TRUE(offer.has_value()) << offer.error().message.toStdString();
        ASSERT_TRUE(QCoro::waitFor(std::move(starting)).has_value());

        const auto branch = QCoro::waitFor(
            peer.addVideoSource(u"videotestsrc is-live=true"_s, {160, 90}, 30, 300'000, nullptr));
        ASSERT_TRUE(branch.has_value()) << branch.error().message.toStdString();
        ASSERT_TRUE(QCoro::waitFor(peer.replaceSource(*branch, u"videotestsrc is-live=true"_s))
                        .has_value());
        QCoro::waitFor(peer.removeSource(*branch));
    }
    // The teardown was queued behind everything else.
    onPipelineQueue([] {}).waitForFinished();
    EXPECT_EQ(changes.count(), 0);
}

// Two offers in flight at once: the refusal of the first must not become the outcome of the
// second, nor the second's answer the first's.
TEST(WebRtcPeerTest, OverlappingNegotiationsEachReadTheirOwnOutcome)
{
    WebRtcPeer publisher(WebRtcPeer::Role::Publisher, true);
    ASSERT_TRUE(QCoro::waitFor(publisher.start()).has_value());
    auto firstOffer = publisher.createOffer();
    auto secondOffer = publisher.createOffer();
    const auto offer = QCoro::waitFor(std::move(firstOffer));
    const auto again = QCoro::waitFor(std::move(secondOffer));
    ASSERT_TRUE(offer.has_value()) << offer.error().message.toStdString();
    ASSERT_TRUE(again.has_value()) << again.error().message.toStdString();

    WebRtcPeer subscriber(WebRtcPeer::Role::Subscriber, true);
    ASSERT_TRUE(QCoro::waitFor(subscriber.start()).has_value());
    auto refusing = subscriber.answerOffer(withoutFingerprint(*offer));
    auto answering = subscriber.answerOffer(*offer);
    const auto refused = QCoro::waitFor(std::move(refusing));
    const auto answered = QCoro::waitFor(std::move(answering));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, MediaError::Code::NegotiationFailed);
    ASSERT_TRUE(answered.has_value()) << answered.error().message.toStdString();
    EXPECT_TRUE(answered->contains(u"a=fingerprint"_s));
    // The offerer starts DTLS once its path is up: as the client, webrtcbin's first hello goes
    // out before ICE connects and is sent again only a second later.
    EXPECT_TRUE(answered->contains(u"a=setup:passive"_s));
    EXPECT_FALSE(answered->contains(u"a=setup:active"_s));

    auto applying = publisher.setRemoteAnswer(*answered);
    auto spoiling = publisher.setRemoteAnswer(withoutFingerprint(*answered));
    const auto applied = QCoro::waitFor(std::move(applying));
    const auto spoiled = QCoro::waitFor(std::move(spoiling));
    EXPECT_TRUE(applied.has_value()) << applied.error().message.toStdString();
    EXPECT_FALSE(spoiled.has_value());
}

// Candidates the server sends while a peer still starts all reach the engine, in order; a peer
// that goes before its start ends leaves nothing behind to run.
TEST(WebRtcPeerTest, CandidatesThatComeWhileItStartsAreAllAddedOnceItRuns)
{
    WebRtcPeer publisher(WebRtcPeer::Role::Publisher, true);
    ASSERT_TRUE(QCoro::waitFor(publisher.start()).has_value());
    const auto offer = QCoro::waitFor(publisher.createOffer());
    ASSERT_TRUE(offer.has_value()) << offer.error().message.toStdString();

    const QStringList sent = {u"candidate:1 1 UDP 2015363327 127.0.0.1 40001 typ host"_s,
                              u"candidate:2 1 UDP 2015363326 127.0.0.1 40002 typ host"_s,
                              u"candidate:3 1 UDP 2015363325 127.0.0.1 40003 typ host"_s};
    const CandidatesTaken taken;
    {
        WebRtcPeer subscriber(WebRtcPeer::Role::Subscriber, true);
        auto starting = subscriber.start();
        for (const QString &candidate : sent)
            subscriber.addRemoteCandidate(candidate, 0);
        ASSERT_TRUE(QCoro::waitFor(std::move(starting)).has_value());
        const auto answer = QCoro::waitFor(subscriber.answerOffer(*offer));
        ASSERT_TRUE(answer.has_value()) << answer.error().message.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return taken.lines().size() >= sent.size(); }, 5000));
        std::vector<std::string> order;
        for (const QString &line : taken.lines())
            for (const QString &candidate : sent)
                if (line.contains(candidate))
                    order.push_back(candidate.section(u' ', 0, 0).toStdString());
        EXPECT_EQ(order, (std::vector<std::string>{"candidate:1", "candidate:2", "candidate:3"}));
    }
    {
        WebRtcPeer leaving(WebRtcPeer::Role::Subscriber, true);
        auto starting = leaving.start();
        leaving.addRemoteCandidate(sent.front(), 0);
    }
    onPipelineQueue([] {}).waitForFinished();
    QCoreApplication::processEvents();
}

} // namespace
