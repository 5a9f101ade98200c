// kelvara_bench_chat_decoding [RUNS]
// Decodes a 5 MB document of chat publications into records, against the raw parse of the
// same bytes by the JSON library alone. Prints the medians and their ratio.
#include "base/values/json_form.h"
#include "models/chat/chat_events.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string chatDocument(std::size_t bytes)
{
    std::string document = "[";
    for (int id = 1; document.size() < bytes; ++id) {
        if (id > 1)
            document += ',';
        const std::string n = std::to_string(id);
        document +=
            R"({"type":"messageCreated","payload":{"text":"Message number )" + n +
            R"( with a few words of ordinary chat text","id":)" + n + R"(,"author":{"id":"user-)" +
            std::to_string(id % 17) +
            R"(","displayName":"Participant","avatarUrl":"https://example.test/a.png","isViewer":false},)"
            R"("createdAt":"2026-12-31T03:00:00Z","updatedAt":null,"repliedMessage":null,)"
            R"("attachments":[{"id":)" +
            n +
            R"(,"type":"image","uri":"https://example.test/i.png","height":480,"name":"i.png","size":1024,"width":640,"extension":"png"}],)"
            R"("isSystemMessage":false,"systemMessagePayload":null}})";
    }
    return document + "]";
}

double median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string document = chatDocument(5 * 1024 * 1024);
    std::vector<double> parseMs;
    std::vector<double> decodeMs;
    std::size_t decoded = 0;
    const auto millisecondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (int run = 0; run <= runs; ++run) {
        // Each side parses into a fresh heap state, and frees its document untimed.
        std::size_t frameCount = 0;
        double parseOnly = 0;
        {
            const auto start = Clock::now();
            const kelvara::Json raw = kelvara::Json::parse(document);
            parseOnly = millisecondsSince(start);
            frameCount = raw.size();
        }
        double parseAndDecode = 0;
        {
            std::vector<kelvara::models::ChatMessageEvent> events;
            events.reserve(frameCount);
            const auto start = Clock::now();
            const kelvara::Json frames = kelvara::Json::parse(document);
            for (const kelvara::Json &frame : frames) {
                auto event = kelvara::models::decodeChatEvent(frame);
                if (event)
                    events.push_back(std::move(*event));
            }
            parseAndDecode = millisecondsSince(start);
            decoded = events.size();
        }
        if (run == 0 || frameCount != decoded)
            continue; // warm-up, or a frame that did not decode
        parseMs.push_back(parseOnly);
        decodeMs.push_back(parseAndDecode);
    }
    if (decodeMs.empty()) {
        std::fprintf(stderr, "frames failed to decode\n");
        return 1;
    }
    const double parse = median(parseMs);
    const double decode = median(decodeMs);
    std::printf("document %.1f MB, %zu frames, %d runs\n", double(document.size()) / 1048576.0,
                decoded, runs);
    std::printf("raw parse          %8.2f ms\n", parse);
    std::printf("parse and decode   %8.2f ms\n", decode);
    std::printf("ratio              %8.2f x\n", decode / parse);
    return 0;
}
