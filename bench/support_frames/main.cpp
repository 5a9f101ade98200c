// kelvara_bench_support_frames [RUNS] [FRAMES] [HELD]
// With HELD messages (default 5,000) in the support chat's state, FRAMES new-message frames
// (default 1,000) decoded and applied as the support holder does it (the socket source's frame
// decoding, then the message put in front of the held list, and the state published only when it
// changed), against QJsonDocument parsing the same frames alone. The held messages come in as
// the holder gets them: history pages merged into the state. The sides take turns, RUNS runs
// (default 11); the medians of their thread CPU times and the ratio are printed. The frames'
// debug lines go to a handler that drops them.
#include "support/bench_timing.h"

#include "features/support/data/support_chat_remote_source.h"
#include "features/support/state/support_message_list.h"
#include "models/support/support_chat_values.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Json = nlohmann::ordered_json;
namespace models = kelvara::models;
namespace support = kelvara::support;

Json message(int n, const char *author)
{
    return {{"author", {{"id", author}, {"firstName", "Support"}}},
            {"id", "remote-" + std::to_string(n)},
            {"remoteId", "remote-" + std::to_string(n)},
            {"type", "text"},
            {"text", "Message number " + std::to_string(n) + ", a sentence of ordinary length."},
            {"createdAt", 1'700'000'000'000LL + n * 1000LL},
            {"status", "sent"},
            {"ticketId", "ticket-1"}};
}

// The held messages, as history pages of 20 arrive: newest first.
support::MessageList heldMessages(int count)
{
    support::MessageList held;
    for (int top = count - 1; top >= 0; top -= 20) {
        Json list = Json::array();
        for (int n = top; n > top - 20 && n >= 0; --n)
            list.push_back(message(n, n % 2 ? "user-1" : "staff-1"));
        const Json frame = {{"type", "getMessagesListResponse"},
                            {"payload", {{"total", count}, {"list", list}}}};
        const auto decoded =
            support::SupportChatRemoteSource::decodeFrame(QString::fromStdString(frame.dump()));
        if (!decoded)
            std::abort();
        const auto *page = std::get_if<models::support_payload::MessagesList>(&decoded->payload);
        if (!page)
            std::abort();
        held = support::mergedPage(held, page->list);
    }
    return held;
}

QStringList newMessageFrames(int first, int count)
{
    QStringList frames;
    for (int n = first; n < first + count; ++n) {
        Json body = message(n, "staff-1");
        body.erase("id"); // notifications carry the remote id only
        frames << QString::fromStdString(
            Json{{"type", "onNewMessageNotification"}, {"payload", body}}.dump());
    }
    return frames;
}

// What the holder does with each frame: decode it, put the message in front, publish when the
// state changed.
int decodeAndApply(const models::SupportChatState &start, const QStringList &frames)
{
    models::SupportChatState state = start;
    for (const QString &text : frames) {
        const auto decoded = support::SupportChatRemoteSource::decodeFrame(text);
        if (!decoded)
            continue;
        const auto *received = std::get_if<models::support_payload::Message>(&decoded->payload);
        if (!received)
            continue;
        models::SupportChatState next = state;
        next.messages = support::withNewMessage(next.messages, received->message);
        if (!(next == state))
            state = std::move(next);
    }
    return int(state.messages.size());
}

int parseOnly(const QStringList &frames)
{
    int objects = 0;
    for (const QString &text : frames)
        objects += QJsonDocument::fromJson(text.toUtf8()).isObject() ? 1 : 0;
    return objects;
}

void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
try {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    const int frameCount = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int heldCount = argc > 3 ? std::atoi(argv[3]) : 5000;
    qInstallMessageHandler(dropMessages);

    models::SupportChatState start;
    start.messages = heldMessages(heldCount);
    const QStringList frames = newMessageFrames(heldCount, frameCount);
    std::vector<double> ours, baseline;
    for (int run = 0; run < runs; ++run) {
        double began = kelvara::bench::threadCpuMs();
        const int held = decodeAndApply(start, frames);
        ours.push_back(kelvara::bench::threadCpuMs() - began);
        began = kelvara::bench::threadCpuMs();
        const int parsed = parseOnly(frames);
        baseline.push_back(kelvara::bench::threadCpuMs() - began);
        if (held != heldCount + frameCount || parsed != frameCount) {
            std::fprintf(stderr, "unexpected result: %d held, %d parsed\n", held, parsed);
            return 1;
        }
    }
    const double oursMs = kelvara::bench::median(ours);
    const double baselineMs = kelvara::bench::median(baseline);
    std::printf("support frames: %d held, %d frames, %d runs\n", heldCount, frameCount, runs);
    std::printf("decoded and applied   %8.2f ms (median thread CPU)\n", oursMs);
    std::printf("QJsonDocument parse   %8.2f ms (median thread CPU)\n", baselineMs);
    std::printf("ratio                 %8.2f x\n", oursMs / baselineMs);
    return 0;
} catch (const std::exception &error) {
    std::fprintf(stderr, "support frames: %s\n", error.what());
    return 1;
}
