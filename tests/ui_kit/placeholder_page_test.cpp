#include "core/texts/localization_scope.h"
#include "support/find_child.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/pages/placeholder_page.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::testing::childNamed;
using namespace Qt::StringLiterals;

namespace {

struct WayBack {
    const char *name;
    std::function<void(ui::PlaceholderPage &)> press;
};

TEST(PlaceholderPage, EveryWayBackLeavesOnce)
{
    const WayBack ways[] = {
        {"button",
         [](ui::PlaceholderPage &page) {
             QTest::mouseClick(
                 childNamed<ui::KitButton>(&page, u"placeholderBack"_s), Qt::LeftButton, {},
                 childNamed<ui::KitButton>(&page, u"placeholderBack"_s)->rect().center());
         }},
        {"Enter on the focused button",
         [](ui::PlaceholderPage &page) {
             QTest::keyClick(childNamed<ui::KitButton>(&page, u"placeholderBack"_s),
                             Qt::Key_Return);
         }},
        {"Esc", [](ui::PlaceholderPage &page) { QTest::keyClick(&page, Qt::Key_Escape); }},
        {"Alt+Left",
         [](ui::PlaceholderPage &page) {
             QTest::keyClick(childNamed<ui::KitButton>(&page, u"placeholderBack"_s), Qt::Key_Left,
                             Qt::AltModifier);
         }},
    };
    for (const WayBack &way : ways) {
        SCOPED_TRACE(way.name);
        QWidget window;
        ui::ThemeScope::install(&window, ui::ThemeExtensions::light());
        int backs = 0;
        auto *page = new ui::PlaceholderPage([&backs] { ++backs; });
        (new QVBoxLayout(&window))->addWidget(page);
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return childNamed<ui::KitButton>(page, u"placeholderBack"_s)->hasFocus(); },
            1000));
        way.press(*page);
        EXPECT_EQ(backs, 1);
    }
}

TEST(PlaceholderPage, SpeaksTheWindowsLanguage)
{
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    auto *scope = new LocalizationScope(&window, LocalizedTexts(Language::ru));
    Q_UNUSED(scope);
    auto *page = new ui::PlaceholderPage({}, &window);
    window.show();
    EXPECT_EQ(page->message(), u"Этот раздел ещё не готов"_s);
    EXPECT_EQ(childNamed<ui::KitButton>(page, u"placeholderBack"_s)->label(), u"Назад"_s);

    QWidget english;
    new LocalizationScope(&english, LocalizedTexts(Language::en));
    auto *other = new ui::PlaceholderPage({}, &english);
    english.show();
    EXPECT_EQ(other->message(), u"This part is not ready yet"_s);
}

} // namespace

TEST(PlaceholderPage, ShowsBackOnlyWithSomewhereToGo)
{
    QWidget window;
    ui::ThemeScope::install(&window, ui::ThemeExtensions::light());
    auto *page = new ui::PlaceholderPage({});
    (new QVBoxLayout(&window))->addWidget(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *back = childNamed<ui::KitButton>(page, u"placeholderBack"_s);
    EXPECT_FALSE(back->isVisible());
    int backs = 0;
    page->setBack([&backs] { ++backs; });
    EXPECT_TRUE(back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    EXPECT_EQ(backs, 1);
}
