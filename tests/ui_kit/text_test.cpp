#include "ui_kit/text/avatar_initials.h"
#include "ui_kit/text/formatting_spans.h"
#include "ui_kit/text/input_formatters.h"
#include "ui_kit/text/text_runs.h"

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
    // A very long hostile text is not scanned for links but still shown.
    const QString huge = QString(30000, u'a') + u".com"_s;
    EXPECT_FALSE(linkifyRuns(huge, {}).front().link);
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
