#include "platform/media/livekit/pipeline_queue.h"
#include "platform/media/livekit/webrtc_peer.h"

#include <gst/gst.h>

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <thread>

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

    auto applying = publisher.setRemoteAnswer(*answered);
    auto spoiling = publisher.setRemoteAnswer(withoutFingerprint(*answered));
    const auto applied = QCoro::waitFor(std::move(applying));
    const auto spoiled = QCoro::waitFor(std::move(spoiling));
    EXPECT_TRUE(applied.has_value()) << applied.error().message.toStdString();
    EXPECT_FALSE(spoiled.has_value());
}

} // namespace
