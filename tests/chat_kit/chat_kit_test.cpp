/*
 * Checks three small parts of the chat: finding and opening email addresses in a text, the
 * author's name and colour, and the band above unread messages. Plain functions are run over
 * tables of input and expected output. The two widgets are shown in a real window first, since
 * their visibility, layout and painted pixels are only worth reading once it is exposed.
 */
#include "chat_kit/author_line.h"
#include "chat_kit/email_matcher.h"
#include "chat_kit/unread_header.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

// Uses the matcher's pattern alone, without its tap, and collects each whole match from left to
// right.
QStringList emailsIn(const QString &text)
{
    QStringList found;
    auto it = emailMatcher({}).pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    return found;
}

} // namespace

TEST(EmailMatcher, FindsAddressesInMessageText)
{
    const std::vector<std::pair<QString, QStringList>> cases{
        {u"write to a.b@mail.ru today"_s, {u"a.b@mail.ru"_s}},
        {u"user+tag@sub.example.org"_s, {u"user+tag@sub.example.org"_s}},
        {u"one@a.io, two@b.com"_s, {u"one@a.io"_s, u"two@b.com"_s}},
        {u"short@top.c"_s, {}},
        {u"@nobody.com and plain text"_s, {}},
        {u"name@host"_s, {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(emailsIn(text), expected) << text.toStdString();
}

TEST(EmailMatcher, TapHandsOnTheMailtoAddressOfOneWholeAddress)
{
    QList<QUrl> handed;
    // The callback stores into handed by reference, so handed has to live as long as the matcher
    // is tapped.
    const TextMatcher matcher = emailMatcher({}, [&](const QUrl &url) { handed << url; });
    matcher.onTap(u"ann@mail.ru"_s);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].toString(), u"mailto:ann@mail.ru"_s);
    // A tapped text that is more than one address is never handed on.
    matcher.onTap(u"ann@mail.ru?cc=x@evil.io"_s);
    EXPECT_EQ(handed.size(), 1);
    emailMatcher({}).onTap(u"bob@mail.ru"_s); // none handed in: nothing happens
}

TEST(AuthorLine, FullNameFromOptionalParts)
{
    // Parts are trimmed and joined by one space only when both have something in them: "  Ann "
    // with an empty surname gives "Ann", with no space left at the end.
    const std::vector<std::tuple<std::optional<QString>, std::optional<QString>, QString>> cases{
        {u"Ann"_s, u"Lee"_s, u"Ann Lee"_s},  {std::nullopt, u"Lee"_s, u"Lee"_s},
        {u"Ann"_s, std::nullopt, u"Ann"_s},  {u"  Ann "_s, u""_s, u"Ann"_s},
        {std::nullopt, std::nullopt, u""_s},
    };
    for (const auto &[first, last, full] : cases)
        EXPECT_EQ(authorFullName(first, last), full);
}

TEST(AuthorLine, ColourIsOneOfTenAndStablePerAuthor)
{
    // The values include the alpha byte and are compared with rgba(), so a colour that is not
    // fully opaque would fail too.
    const QSet<QRgb> palette{0xFFFF6767, 0xFF66E0DA, 0xFFF5A2D9, 0xFFF0C722, 0xFF6A85E5,
                             0xFFFD9A6F, 0xFF92DB6E, 0xFF73B8E5, 0xFFFD7590, 0xFFC78AE5};
    QSet<QRgb> used;
    for (int i = 0; i < 200; ++i) {
        const QString id = u"user-"_s + QString::number(i);
        const QColor colour = authorColour(id);
        EXPECT_TRUE(palette.contains(colour.rgba())) << id.toStdString();
        EXPECT_EQ(authorColour(id), colour);
        used << colour.rgba();
    }
    // Equality works both ways: nothing outside the ten was used, and 200 ids were enough to reach
    // each of the ten.
    EXPECT_EQ(used, palette);
}

TEST(AuthorLine, DrawsNameInAuthorColourOrNothing)
{
    QWidget window;
    kelvara::ui::ThemeScope::install(&window, kelvara::ui::ThemeExtensions::dark());
    window.resize(240, 60);
    auto *line =
        new AuthorLine(u"42"_s, u"Anastasia"_s, u"Konstantinopolskaya-Verkhovtseva"_s, &window);
    line->setGeometry(8, 8, 180, line->sizeHint().height());
    // A missing first name and a blank surname leave nothing to draw, so this line must stay
    // hidden even after its window is shown.
    auto *nobody = new AuthorLine(u"7"_s, std::nullopt, u" "_s, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(nobody->isVisible());
    EXPECT_EQ(line->sizeHint().height(), 16 + 6);
    const auto *label = line->findChild<kelvara::ui::KitLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour(), authorColour(u"42"_s));
    EXPECT_EQ(label->style().weight, 800);
    EXPECT_EQ(label->style().size, 12);
    EXPECT_FALSE(kelvara::testing::grabToPng(window, u"chat_kit_author_line"_s).isEmpty());
}

TEST(UnreadHeader, BandBetweenTopMarginAndBottomGap)
{
    QWidget window;
    window.resize(320, 90);
    kelvara::ui::TextStyle style;
    style.color = QColor(0xFFFFFF);
    auto *header = new UnreadHeader(u"Unread messages"_s, {QColor(0x2A5BD7), style}, 8, &window);
    header->setGeometry(0, 0, 320, header->sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Top margin 8, a band of 8 + 20 + 8 = 36, then a gap of 24 below, which makes 68 in all. The
    // same 8 is passed to the constructor as the top margin.
    EXPECT_EQ(header->sizeHint().height(), 8 + 8 + 20 + 8 + 24);
    EXPECT_EQ(header->bandRect(), QRect(0, 8, 320, header->height() - 8 - 24));
    const QImage picture = header->grab().toImage();
    // The band covers rows 8 to 43. Row 10 lies inside it, row 4 in the margin above and row 66 in
    // the gap below, so only the first may have the band's colour.
    EXPECT_EQ(picture.pixelColor(2, 10), QColor(0x2A5BD7));
    EXPECT_NE(picture.pixelColor(2, 4), QColor(0x2A5BD7));
    EXPECT_NE(picture.pixelColor(2, header->height() - 2), QColor(0x2A5BD7));
    EXPECT_FALSE(kelvara::testing::grabToPng(window, u"chat_kit_unread_header"_s).isEmpty());
}
