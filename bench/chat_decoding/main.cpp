// kelvara_bench_chat_decoding [RUNS]
// Decodes 5 MB of chat publications, one frame at a time as they arrive, into records, against
// simdjson's DOM parse of the same frames (the baseline); the two take turns within every run.
// Then, for reference, the DOM reader of the JSON library that writes them (nlohmann parse,
// then the records read from its tree), on its own: its heap churn would slow whatever ran
// after it. Medians with min and max, ratios to the baseline and MB/s are printed. The
// records keep their texts as UTF-8 views into one block per frame, and each frame's buffer
// has the parser's padding to spare, so neither side copies it; after the timing, every
// record of the last run is read back (untimed) and its texts converted, so that what was
// timed is a record a caller can use.
#include "base/values/json_form.h"
#include "models/chat/chat_events.h"
#include "support/bench_timing.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> chatFrames(std::size_t bytes)
{
    std::vector<std::string> frames;
    std::size_t total = 0;
    for (int id = 1; total < bytes; ++id) {
        const std::string n = std::to_string(id);
        std::string frame = R"({"type":"messageCreated","payload":{"text":"Message number )";
        frame += n;
        frame += R"( with a few words of ordinary chat text","id":)";
        frame += n;
        frame += R"(,"author":{"id":"user-)";
        frame += std::to_string(id % 17);
        frame += R"(","displayName":"Participant","avatarUrl":"https://example.test/a.png",)"
                 R"("isViewer":false},"createdAt":"2026-12-31T03:00:00Z","updatedAt":null,)"
                 R"("repliedMessage":null,"attachments":[{"id":)";
        frame += n;
        frame += R"(,"type":"image","uri":"https://example.test/i.png","height":480,)"
                 R"("name":"i.png","size":1024,"width":640,"extension":"png"}],)"
                 R"("isSystemMessage":false,"systemMessagePayload":null}})";
        total += frame.size();
        // Room for the parser to read past the end, as a receiver can leave: the frame is
        // read where it is.
        const std::size_t size = frame.size();
        frame.append(kelvara::values::kJsonTextPadding, ' ');
        frame.resize(size);
        frames.push_back(std::move(frame));
    }
    return frames;
}

using kelvara::bench::median;

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 15;
    const std::vector<std::string> frames = chatFrames(std::size_t(5) << 20);
    std::vector<simdjson::padded_string> padded;
    std::size_t bytes = 0;
    for (const std::string &frame : frames) {
        padded.emplace_back(frame);
        bytes += frame.size();
    }

    simdjson::dom::parser domParser;
    std::size_t failures = 0;
    const auto simdjsonDom = [&] {
        for (const simdjson::padded_string &frame : padded) {
            simdjson::dom::element element;
            if (domParser.parse(frame).get(element))
                ++failures;
        }
    };
    std::vector<kelvara::models::ChatMessageEvent> events;
    events.reserve(frames.size());
    const auto kelvaraText = [&] {
        for (const std::string &frame : frames) {
            auto event =
                kelvara::models::decodeChatEventText(frame, frame.capacity() - frame.size());
            if (event)
                events.push_back(std::move(*event));
            else
                ++failures;
        }
    };
    const auto nlohmannDom = [&] {
        for (const std::string &frame : frames) {
            auto event = kelvara::models::decodeChatEvent(kelvara::Json::parse(frame));
            if (event)
                events.push_back(std::move(*event));
            else
                ++failures;
        }
    };
    const std::array<std::function<void()>, 3> sides{simdjsonDom, kelvaraText, nlohmannDom};
    std::array<std::vector<double>, 3> milliseconds;
    std::size_t unreadable = 0;
    const auto readBack = [&] {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto *created =
                std::get_if<kelvara::models::chat_event::MessageCreated>(&events[i]);
            const std::string n = std::to_string(i + 1);
            const std::string text =
                "Message number " + n + " with a few words of ordinary chat text";
            if (created == nullptr || !created->message.text ||
                created->message.text->toString() != QString::fromStdString(text) ||
                !created->message.author || !created->message.author->displayName ||
                created->message.author->displayName->toString() != u"Participant")
                ++unreadable;
        }
    };
    const auto timed = [&](std::size_t side, bool kept) {
        events.clear(); // the records of the last run are freed untimed
        const auto start = Clock::now();
        sides[side]();
        const double elapsed =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (kept) // the first run warms up
            milliseconds[side].push_back(elapsed);
    };
    for (int run = 0; run <= runs; ++run) {
        timed(run % 2, run > 0);
        timed(1 - run % 2, run > 0);
    }
    if (events.size() != frames.size()) // the last run of the two taking turns was Kelvara's
        timed(1, false);
    readBack();
    for (int run = 0; run <= runs; ++run)
        timed(2, run > 0);
    if (failures != 0 || unreadable != 0) {
        std::fprintf(stderr, "%zu frames failed to parse or decode, %zu records unreadable\n",
                     failures, unreadable);
        return 1;
    }
    const double megabytes = double(bytes) / 1048576.0;
    const double baseline = median(milliseconds[0]);
    std::printf("%zu frames, %.1f MB, %d runs, median (min..max)\n", frames.size(), megabytes,
                runs);
    const char *names[] = {"simdjson DOM parse (baseline)", "records from text (Kelvara)",
                           "records via nlohmann DOM, apart"};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const double ms = median(milliseconds[side]);
        const auto [least, most] = std::ranges::minmax(milliseconds[side]);
        std::printf("%-30s %8.2f ms (%.2f..%.2f) %6.0f MB/s %6.2f x\n", names[side], ms, least,
                    most, megabytes / (ms / 1000.0), ms / baseline);
    }
    return 0;
}
