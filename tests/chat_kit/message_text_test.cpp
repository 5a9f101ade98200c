/*
 * Checks formatMessageText purely through its result: which addresses become links, which markers
 * turn into styles and vanish from the text, and how long very long inputs take.
 */
#include "chat_kit/message_text.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

// Cuts each link out of the formatted text, not the input, so a range that ignored removed markers
// would show up as wrong words.
QStringList linksIn(const QString &text)
{
    QStringList found;
    const auto formatted = formatMessageText(text, Qt::blue);
    for (const auto &link : formatted.links)
        found << formatted.text.mid(link.start, link.length) + u" -> "_s + link.url.toString();
    return found;
}

TEST(MessageText, LinksOnlyWebAndMailAddresses)
{
    struct Case {
        QString text;
        QStringList links;
    };
    const Case cases[] = {
        {u"see example.com now"_s, {u"example.com -> https://example.com"_s}},
        {u"HTTP://x.org"_s, {u"HTTP://x.org -> http://x.org"_s}},
        {u"file:///etc/passwd"_s, {}},
        {uR"(\\server\share\x.com)"_s, {}},
        {u"ftp://files.example.com"_s, {}},
        {u"write to ann@example.com"_s, {u"ann@example.com -> mailto:ann@example.com"_s}},
    };
    for (const auto &each : cases)
        EXPECT_EQ(linksIn(each.text), each.links) << each.text.toStdString();
}

TEST(MessageText, StylesRunsAndHidesTheirMarkers)
{
    const auto formatted = formatMessageText(u"*b* _i_ ~s~ `m`"_s, Qt::blue);
    EXPECT_EQ(formatted.text, u"b i s m"_s);
    // Fatal, because the indexing below needs all four entries.
    ASSERT_EQ(formatted.formats.size(), 4);
    EXPECT_EQ(formatted.formats[0].format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatted.formats[1].format.fontItalic());
    EXPECT_TRUE(formatted.formats[2].format.fontStrikeOut());
    EXPECT_TRUE(formatted.formats[3].format.fontFixedPitch());

    const auto emoji = formatMessageText(QString::fromUcs4(U"\U0001F600\U0001F600"), Qt::blue);
    EXPECT_TRUE(emoji.emojiOnly);
    EXPECT_TRUE(emoji.links.isEmpty());
}

TEST(MessageText, LongHostileTextsFormatQuickly)
{
    // Each round adds three UTF-16 units, a surrogate pair and a joiner, so the chain ends at
    // 5001.
    QString chain;
    while (chain.size() < 5000)
        chain += QString::fromUcs4(U"\U0001F468\u200D");
    // With no dot after the @, a matcher retrying from every letter would take quadratic time.
    const QString noBlanks = QString(100'000, u'a') + u"@"_s + QString(10, u'b');
    for (const QString &text : {chain, noBlanks, QString(100'000, u'*'), QString(50'000, u'.')}) {
        QElapsedTimer timer;
        timer.start();
        (void)formatMessageText(text, Qt::blue);
        EXPECT_LT(timer.elapsed(), 50) << text.left(8).toStdString();
    }
}

} // namespace
