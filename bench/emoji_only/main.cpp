// kelvara_bench_emoji_only [RUNS]
// The emoji-only test over 10,000 message texts (plain sentences, emoji runs, mixed, long
// joiner chains) against one QRegularExpression built from the same emoji list, anchored at
// both ends with one or more repetitions of the alternation of every sequence (longest first,
// so the engine prefers whole sequences). Each side's pass over the texts is timed on the
// thread's CPU clock; the two take turns, RUNS runs (default 15, at least 10); medians and the
// ratio are printed.
#include "support/bench_timing.h"

#include "models/chat/emoji_only_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The same entries the generated table holds: fully-qualified up to 13.1, and the components.
QStringList emojiEntries(const QString &path)
{
    QFile file(path);
    QStringList entries;
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    static const QRegularExpression line(QStringLiteral(
        R"(^([0-9A-F][0-9A-F ]*[0-9A-F]) +; (fully-qualified|component) +# \S+ E(\d+)\.(\d+) )"));
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine());
        const auto match = line.match(text);
        if (!match.hasMatch())
            continue;
        const int major = match.captured(3).toInt();
        const int minor = match.captured(4).toInt();
        if (major > 13 || (major == 13 && minor > 1))
            continue;
        QString entry;
        for (const auto &point : match.captured(1).split(u' '))
            entry += QString::fromUcs4(
                std::initializer_list<char32_t>{point.toUInt(nullptr, 16)}.begin(), 1);
        entries << entry;
    }
    return entries;
}

QStringList texts()
{
    const QStringList samples = {
        QStringLiteral("Hello, see you at ten"),
        QString::fromUcs4(U"\U0001F600"),
        QString::fromUcs4(U"\U0001F600\U0001F44D\U0001F3FD"),
        QString::fromUcs4(U"ok \U0001F600"),
        QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
        QString::fromUcs4(U"\u2764\uFE0F\U0001F1F7\U0001F1FA"),
        QStringLiteral("A longer message about the plan for tomorrow's meeting, with details."),
        QString::fromUcs4(U"1\uFE0F\u20E3"),
    };
    QStringList all;
    for (int i = 0; i < 10'000; ++i)
        all << samples[i % samples.size()];
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 15;
    QStringList entries = emojiEntries(QStringLiteral(KELVARA_EMOJI_TEST_FILE));
    if (entries.isEmpty()) {
        std::fprintf(stderr, "cannot read the emoji list\n");
        return 1;
    }
    std::ranges::sort(entries,
                      [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList escaped;
    for (const auto &entry : entries)
        escaped << QRegularExpression::escape(entry);
    const QRegularExpression pattern(QStringLiteral("^(?:") + escaped.join(u'|') +
                                     QStringLiteral(")+$"));
    pattern.optimize();
    const QStringList all = texts();
    int agree = 0;
    for (const auto &text : all)
        agree += kelvara::models::isEmojiOnlyText(text) == pattern.match(text).hasMatch();

    std::vector<double> ours, regex;
    int sink = 0;
    for (int run = 0; run < runs; ++run) {
        const auto oursPass = [&] {
            const double start = kelvara::bench::threadCpuMs();
            for (const auto &text : all)
                sink += kelvara::models::isEmojiOnlyText(text);
            ours.push_back(kelvara::bench::threadCpuMs() - start);
        };
        const auto regexPass = [&] {
            const double start = kelvara::bench::threadCpuMs();
            for (const auto &text : all)
                sink += pattern.match(text).hasMatch();
            regex.push_back(kelvara::bench::threadCpuMs() - start);
        };
        if (run % 2 == 0) {
            oursPass();
            regexPass();
        } else {
            regexPass();
            oursPass();
        }
    }
    const double oursMs = kelvara::bench::median(ours);
    const double regexMs = kelvara::bench::median(regex);
    std::printf("emoji-only test: %lld texts, %d runs each, interleaved (%lld sequences, pattern "
                "of %lld characters; %d of %lld answers agree)\n",
                static_cast<long long>(all.size()), runs, static_cast<long long>(entries.size()),
                static_cast<long long>(pattern.pattern().size()), agree,
                static_cast<long long>(all.size()));
    std::printf("  ours %.3f ms, QRegularExpression %.3f ms, ratio %.2f (bound 1)\n", oursMs,
                regexMs, oursMs / regexMs);
    std::printf("  %s\n",
                oursMs <= regexMs && agree == all.size() ? "within bounds" : "OUT OF BOUNDS");
    return sink < 0 ? 1 : 0;
}
