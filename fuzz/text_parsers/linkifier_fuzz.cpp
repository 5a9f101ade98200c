// Feeds arbitrary text to the linkifier. It must answer in time linear in the text, find what
// the address pattern finds on short texts, and split the text into runs that join back to it.
#include "ui_kit/text/text_runs.h"
#include "ui_kit/text/web_address_scanner.h"

#include <QRegularExpression>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {

const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        uR"(((https?:\/\/)?(www\.)?[\w.-]+\.[a-zA-Z]{2,6}(:\d+)?(\/[\w@:%_+.~#?&//=~-]*)?))"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The time this thread ran, so that a busy machine's waits do not count against the linkifier.
std::chrono::nanoseconds threadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The backtracking engine itself is quadratic, so it checks short texts only.
void expectSameMatchesAsThePattern(const QString &text)
{
    const WebAddressScanner scanner(text);
    auto it = addressPattern().globalMatch(text);
    auto span = scanner.next(0);
    while (it.hasNext()) {
        const auto match = it.next();
        if (!span || span->start != match.capturedStart() || span->end != match.capturedEnd())
            std::abort();
        span = scanner.next(span->end);
    }
    if (span)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the query's length; the rest is the text.
    if (size == 0)
        return 0;
    const std::size_t queryLength = data[0] % 4;
    if (size - 1 < queryLength)
        return 0;
    const auto *bytes = reinterpret_cast<const char *>(data + 1);
    const QString query = QString::fromUtf8(bytes, static_cast<qsizetype>(queryLength));
    const QString text =
        QString::fromUtf8(bytes + queryLength, static_cast<qsizetype>(size - 1 - queryLength));

    const auto started = threadTime();
    const auto runs = linkifyRuns(text, query);
    const auto took = threadTime() - started;
    // 20 ms for 20,000 characters on the UI thread, times ten for the fuzzer's instrumentation
    // (a quadratic scan takes seconds there).
    const auto allowed =
        std::chrono::milliseconds(200) * std::max<qsizetype>(1, text.size() / 20000);
    if (took > allowed)
        std::abort();

    QString joined;
    for (const TextRun &run : runs) {
        joined += run.text;
        if (run.link && !webLinkUrl(*run.link))
            std::abort();
    }
    if (joined != text)
        std::abort();
    if (text.size() <= 512)
        expectSameMatchesAsThePattern(text);
    return 0;
}
