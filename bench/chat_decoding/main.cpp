// kelvara_bench_chat_decoding [RUNS]
// Decodes 5 MB of chat publications, one frame at a time as they arrive, into records, against
// simdjson's DOM parse of the same frames (the baseline); the two take turns within every run.
// Then, for reference, the DOM reader of the JSON library that writes them (nlohmann parse,
// then the records read from its tree), on its own: its heap churn would slow whatever ran
// after it. Medians, ratios to the baseline and MB/s are printed.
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
            auto event = kelvara::models::decodeChatEventText(frame);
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
    for (int run = 0; run <= runs; ++run)
        timed(2, run > 0);
    if (failures != 0) {
        std::fprintf(stderr, "%zu frames failed to parse or decode\n", failures);
        return 1;
    }
    const double megabytes = double(bytes) / 1048576.0;
    const double baseline = median(milliseconds[0]);
    std::printf("%zu frames, %.1f MB, %d runs, medians\n", frames.size(), megabytes, runs);
    const char *names[] = {"simdjson DOM parse (baseline)", "records from text (Kelvara)",
                           "records via nlohmann DOM, apart"};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const double ms = median(milliseconds[side]);
        std::printf("%-30s %8.2f ms %8.0f MB/s %6.2f x\n", names[side], ms,
                    megabytes / (ms / 1000.0), ms / baseline);
    }
    return 0;
}
