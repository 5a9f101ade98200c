// The compact layout's create cards.
#include "features/meetings/ui/home_meeting_card_row.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/lists/tab_bars.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// A window 390 wide stands in for a phone, narrow enough that the strip of cards has to scroll.
// Taps are noted as text, so one list shows both which action ran and in what order.
class HomeMeetingCardRowTest : public ThemedWindowTest {
protected:
    HomeMeetingCardRowTest()
        : ThemedWindowTest({390, 260})
    {
    }
    void SetUp() override
    {
        ThemedWindowTest::SetUp();
        // The language is set before the row exists, so the cards are built with Russian titles
        // from the start.
        setLanguage(Language::ru);
        row = new meetings::HomeMeetingCardRow(
            {.startQuickMeeting = [this] { taps.append(u"quick"_s); },
             .openRoomCreate =
                 [this](QWidget *anchor) { taps.append(u"create from "_s + anchor->objectName()); },
             .openWebinarCreate = [this] { taps.append(u"webinar"_s); }},
            &m_window);
        row->setGeometry(0, 40, m_window.width(), 200);
        row->show();
        // Lets the pending layout run, so that the cards have their places and the scroll bar its
        // range before a test reads them.
        QCoreApplication::processEvents();
    }
    static void tap(QWidget *card)
    {
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    }

    meetings::HomeMeetingCardRow *row = nullptr;
    QStringList taps;
};

TEST_F(HomeMeetingCardRowTest, TheThreeActionsRunAndTheCardsInDevelopmentSaySo)
{
    QStringList titles;
    for (auto *card : row->findChildren<meetings::CompactCreateCard *>())
        titles.append(card->title());
    EXPECT_EQ(titles,
              (QStringList{u"Быстрая встреча"_s, u"Встреча с настройками"_s, u"Вебинары"_s,
                           u"Планирование\n(В разработке)"_s, u"Позвонить\n(В разработке)"_s,
                           u"IP-телефония\n(В разработке)"_s}));
    grabToPng(m_window, u"home_meeting_card_row"_s);
    for (const char *name : {"card:quickMeeting", "card:withSettings", "card:webinars",
                             "card:planning", "card:call", "card:ipTelephony"}) {
        auto *card = childNamed<meetings::CompactCreateCard>(row, QString::fromLatin1(name));
        // Cards further along lie outside the visible part of the strip. Scrolling to the card and
        // letting the layout settle makes the tap land on a card in view, so a missing entry in
        // `taps` means that the card refused it.
        row->strip()->ensureWidgetVisible(card);
        QCoreApplication::processEvents();
        tap(card);
    }
    EXPECT_EQ(taps, (QStringList{u"quick"_s, u"create from card:withSettings"_s, u"webinar"_s}))
        << "the cards in development take no tap";

    // The same cards take on the new language in place, without the row being rebuilt.
    LocalizationScope::of(&m_window)->setTexts(LocalizedTexts(Language::en));
    EXPECT_EQ(childNamed<meetings::CompactCreateCard>(row, u"card:call"_s)->title(),
              u"Call\n(In development)"_s);
}

TEST_F(HomeMeetingCardRowTest, TheDotsFollowTheStripAcrossItsThreePages)
{
    QScrollBar *bar = row->strip()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "six cards do not fit a phone's width";
    bar->setValue(bar->maximum());
    // The marked dot is the wider one, and it changes width gradually, so the animation is ended
    // before the widths are compared.
    row->dots()->finishAnimations();
    EXPECT_GT(row->dots()->dotWidth(2), row->dots()->dotWidth(0)) << "the last page is marked";
    bar->setValue(0);
    row->dots()->finishAnimations();
    EXPECT_GT(row->dots()->dotWidth(0), row->dots()->dotWidth(2));
}

} // namespace
} // namespace kelvara::testing
