#include "ui_kit/text/avatar_initials.h"
#include "ui_kit/text/formatting_spans.h"
#include "ui_kit/text/input_formatters.h"
#include "ui_kit/text/text_runs.h"
#include "ui_kit/text/web_address_scanner.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

TEST(AvatarInitials, Names)
{
    const std::pair<QString, QString> cases[] = {
        {u"Anna Maria Lee"_s, u"AM"_s},
        {u"anna"_s, u"AN"_s},
        {u"A"_s, u"A"_s},
        {QString(), u"\u2014"_s},
        {u"   "_s, u"  "_s},
        {u"  ivan   petrov "_s, u"IP"_s},
        {u"иван"_s, u"ИВ"_s},
        // A first character outside the BMP is taken whole, never half a surrogate pair.
        {u"\U0001F600 Smile"_s, u"\U0001F600S"_s},
        {u"\U0001F600"_s, u"\U0001F600"_s},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(avatarInitials(name), initials) << name.toStdString();
}

namespace {
QStringList links(const QString &text)
{
    QStringList out;
    for (const auto &run : linkifyRuns(text, {}))
        if (run.link && !out.contains(*run.link))
            out << *run.link;
    return out;
}
} // namespace

TEST(Linkifier, FindsWebAddressesOnly)
{
    const std::pair<QString, QStringList> cases[] = {
        {u"see example.com now"_s, {u"example.com"_s}},
        {u"HTTPS://WWW.Example.COM/Path?a=1"_s, {u"HTTPS://WWW.Example.COM/Path?a=1"_s}},
        {u"pi is 3.14159"_s, {}},
        {u"word.a is not"_s, {}},
        {u"word.ab is"_s, {u"word.ab"_s}},
        {u"file:///etc/passwd.txt"_s, {}},
        {u"file://server.local/share"_s, {}},
        {uR"(\\server.local\share\doc.pdf)"_s, {}},
        {u"javascript:alert.com"_s, {}},
        {u"ftp://files.example.org"_s, {}},
        {u"http://localhost:8080"_s, {}},
        {u"a http://a.bc:8080/x b"_s, {u"http://a.bc:8080/x"_s}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(links(text), expected) << text.toStdString();
}

TEST(Linkifier, RunsAndHighlighting)
{
    const auto runs = linkifyRuns(u"go to example.com today"_s, {});
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{u"go to "_s, false, {}}));
    EXPECT_EQ(runs[1], (TextRun{u"example.com"_s, false, u"example.com"_s}));
    EXPECT_EQ(runs[2], (TextRun{u" today"_s, false, {}}));

    const auto marks = highlightRuns(u"Anna and Dan"_s, u"an"_s);
    QStringList highlighted;
    for (const auto &r : marks)
        if (r.highlighted)
            highlighted << r.text;
    EXPECT_EQ(highlighted, (QStringList{u"An"_s, u"an"_s, u"an"_s}));
    EXPECT_EQ(highlightRuns(u"text"_s, {}).size(), 1u);
}

// The scanner must find what the address pattern finds, match for match.
TEST(WebAddressScanner, AgreesWithTheAddressPattern)
{
    const QRegularExpression pattern(
        uR"(((https?:\/\/)?(www\.)?[\w.-]+\.[a-zA-Z]{2,6}(:\d+)?(\/[\w@:%_+.~#?&//=~-]*)?))"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString cases[] = {
        u"see example.com now"_s,
        u"a.com.x"_s,
        u"a.abcdefgh/p"_s,
        u"www.example.com"_s,
        u"www.co"_s,
        u"www..co"_s,
        u".com"_s,
        u"..com a..bc"_s,
        u"https://x.io:443/a?b=c#d and http://y.de:/z"_s,
        u"HTTPS://www.A.B.Cd:12x"_s,
        u"http://https://a.bc"_s,
        u"https://.bc https:// a.bc"_s,
        u"ab-cd_e.f-g.hi/~x@y:z%20"_s,
        u"x.y1z.ab x.a1 1.2.3.4"_s,
        u"\u00e9t\u00e9.com caf\u00e9.fr/\u00e9"_s,
        u"mail me: a@b.cd or c.d:1"_s,
        QString(500, u'a') + u".b"_s + QString(300, u'c') + u".de"_s,
    };
    for (const QString &text : cases) {
        std::vector<AddressSpan> expected;
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            expected.push_back({match.capturedStart(), match.capturedEnd()});
        }
        std::vector<AddressSpan> found;
        const WebAddressScanner scanner(text);
        for (auto span = scanner.next(0); span; span = scanner.next(span->end))
            found.push_back(*span);
        EXPECT_EQ(found, expected) << text.toStdString();
    }
}

// Linkifying runs on the UI thread: texts that send a backtracking scan quadratic (long runs
// of word characters, dots without a domain) take about ten times as long at ten times the
// length, not a hundred times. A ratio rather than a time budget, which a sanitizer build or a
// busy machine misses.
TEST(Linkifier, LongMessagesTakeLinearTime)
{
    const std::function<QString(int)> shapes[] = {
        [](int length) -> QString { return QString(length, u'a'); },
        [](int length) -> QString { return QString(length - 2, u'a') + u".b"_s; },
        [](int length) -> QString { return QString(u"a."_s).repeated(length / 2); },
        [](int length) -> QString { return QString(u"http://"_s).repeated(length / 7); },
        [](int length) -> QString { return QString(u"x.co/"_s).repeated(length / 5); },
    };
    const auto fastest = [](const QString &text) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            const auto runs = linkifyRuns(text, u"q"_s);
            best = std::min(best, clock.nsecsElapsed());
            EXPECT_FALSE(runs.empty());
        }
        return std::max<qint64>(best, 1);
    };
    for (const auto &shape : shapes) {
        const QString longText = shape(20000);
        const qint64 shortTime = fastest(shape(2000));
        const qint64 longTime = fastest(longText);
        EXPECT_LT(longTime, 30 * shortTime) << longText.left(16).toStdString();
    }
}

TEST(Linkifier, OnlyHttpAndHttpsOpen)
{
    EXPECT_EQ(webLinkUrl(u"example.com"_s)->toString(), u"https://example.com"_s);
    EXPECT_EQ(webLinkUrl(u"HTTP://Example.com"_s)->scheme(), u"http"_s);
    EXPECT_FALSE(webLinkUrl(u"httpx://evil"_s));
    EXPECT_FALSE(webLinkUrl(u"javascript:alert(1)"_s).has_value() &&
                 webLinkUrl(u"javascript:alert(1)"_s)->scheme() != u"https"_s);
}

TEST(FormattingSpans, MarkedRuns)
{
    const auto &rules = chatFormattingPatterns();
    using F = RunFormat;
    struct Case {
        QString text;
        std::vector<FormattedSpan> spans;
    } cases[] = {
        {u"say *hi* there"_s,
         {{u"say "_s, F::plain}, {u"*hi*"_s, F::bold}, {u" there"_s, F::plain}}},
        {u"** a"_s, {{u"** a"_s, F::plain}}},
        {u"a * b"_s, {{u"a * b"_s, F::plain}}},
        {u"*a _b_ c*"_s, {{{}, F::plain}, {u"*a _b_ c*"_s, F::bold}, {{}, F::plain}}},
        {u"`code`~~"_s, {{{}, F::plain}, {u"`code`"_s, F::monospace}, {u"~~"_s, F::plain}}},
        {u"_i_~s~"_s,
         {{{}, F::plain},
          {u"_i_"_s, F::italic},
          {{}, F::plain},
          {u"~s~"_s, F::strikeOut},
          {{}, F::plain}}},
        {QString(), {{{}, F::plain}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatSpans(c.text, rules), c.spans) << c.text.toStdString();
}

TEST(InputFormatters, EditingRules)
{
    using Rules = std::vector<InputFormatter>;
    const struct Case {
        Rules rules;
        QString typed;
        QString kept;
    } cases[] = {
        // The leading rule of every input: hidden controls and bidi overrides go.
        {{}, u"ab\u0007c\u202Ed"_s, u"abcd"_s},
        {{}, u"line\nnext\ttab"_s, u"line\nnext\ttab"_s},
        {{}, u"x"_s + QChar(0xD83D) + u"y"_s, u"xy"_s}, // an unpaired surrogate
        {{}, u"\U0001F600"_s, u"\U0001F600"_s},
        {{textFieldFormatterB()}, u"  Anna   Lee "_s, u"Anna Lee "_s},
        {{maxLengthFormatter(3)}, u"abcdef"_s, u"abc"_s},
        // The limit counts whole characters and never keeps half a surrogate pair.
        {{maxLengthFormatter(2)}, u"a\U0001F600b"_s, u"a\U0001F600"_s},
        // In the given order: cut to five first, then the blanks go.
        {{maxLengthFormatter(5), textFieldFormatterB()}, u"  ab  cd"_s, u"ab "_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(applyInputFormatters(c.rules, {}, c.typed), c.kept) << c.typed.toStdString();
}
