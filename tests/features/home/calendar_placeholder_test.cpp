// The calendar tab's page until the calendar exists.
#include "features/home/ui/calendar_placeholder.h"
#include "support/png_grab.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/kit_label.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class CalendarPlaceholderTest : public ThemedWindowTest {
protected:
    CalendarPlaceholderTest()
        : ThemedWindowTest({1000, 700})
    {
    }
    QStringList texts() const
    {
        QStringList shown;
        for (auto *label : m_window.findChildren<ui::KitLabel *>())
            shown.append(label->text());
        return shown;
    }
};

TEST_F(CalendarPlaceholderTest, ThePageIsTitledAndSaysWhatIsComingInTheShownLanguage)
{
    setLanguage(Language::ru);
    auto *page = new home::CalendarPlaceholder(&m_window);
    page->resize(m_window.size());
    page->show();
    EXPECT_EQ(texts(), (QStringList{u"Календарь"_s, u"Скоро здесь будет календарь"_s,
                                    u"А так же планирование встреч и много нового"_s}));
    LocalizationScope::of(&m_window)->setTexts(LocalizedTexts(Language::en));
    EXPECT_EQ(texts(), (QStringList{u"Calendar"_s, u"Calendar coming soon"_s,
                                    u"As well as meeting scheduling and much more"_s}));
    EXPECT_TRUE(QFile::exists(u":/assets/illustrations/calendar.svg"_s));
    grabToPng(m_window, u"calendar_placeholder"_s);
}

} // namespace
} // namespace kelvara::testing
