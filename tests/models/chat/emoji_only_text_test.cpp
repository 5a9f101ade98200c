#include "models/chat/emoji_only_text.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>

using namespace kelvara::models;

namespace {

QString points(std::initializer_list<char32_t> codePoints)
{
    return QString::fromUcs4(codePoints.begin(), qsizetype(codePoints.size()));
}

TEST(EmojiOnlyText, MatchesWholeRunsOfEmojiUpToThirteenOne)
{
    struct Case {
        const char *name;
        QString text;
        bool expected;
    };
    const Case cases[] = {
        {"grinning face", points({0x1F600}), true},
        {"two in a row", points({0x1F600, 0x1F600}), true},
        {"separated by a space", points({0x1F600, ' ', 0x1F600}), false},
        {"empty", QString(), false},
        {"digit alone", QStringLiteral("1"), false},
        {"keycap", points({'1', 0xFE0F, 0x20E3}), true},
        {"heart without selector", points({0x2764}), false},
        {"heart with selector", points({0x2764, 0xFE0F}), true},
        {"flag pair", points({0x1F1F7, 0x1F1FA}), true},
        {"melting face of 14.0", points({0x1FAE0}), false},
        {"line break after", points({0x1F600, '\n'}), false},
        {"presentation emoji with selector", points({0x1F600, 0xFE0F}), false},
        {"skin tone after any emoji", points({0x1F600, 0x1F3FD}), true},
        {"hair component alone", points({0x1F9B0}), true},
        {"England", points({0x1F3F4, 0xE0067, 0xE0062, 0xE0065, 0xE006E, 0xE0067, 0xE007F}), true},
        {"joiner sequence", points({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}), true},
        {"minimally qualified joiner", points({0x1F441, 0x200D, 0x1F5E8, 0xFE0F}), false},
        {"letter after", points({0x1F600, 'a'}), false},
        {"lone high surrogate", QString(QChar(0xD83D)), false},
    };
    for (const auto &each : cases)
        EXPECT_EQ(isEmojiOnlyText(each.text), each.expected) << each.name;
}

TEST(EmojiOnlyText, LongJoinerChainsStayFast)
{
    QString chain;
    while (chain.size() < 5000)
        chain += points({0x1F468, 0x200D});
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(isEmojiOnlyText(chain));
    EXPECT_FALSE(isEmojiOnlyText(QString(100000, QChar(u'x'))));
    EXPECT_LT(timer.elapsed(), 50);
}

} // namespace
