#include "core/root_view/root_view.h"
#include "core/texts/localization_scope.h"

#include "support/png_grab.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using kelvara::core::RootView;

namespace {

TEST(RootView, PlacesTheAlertColumnAndDropsFocusOnATapOutside)
{
    auto *pages = new QWidget;
    auto *field = new QLineEdit(pages);
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addWidget(field);
    pagesLayout->addStretch();
    RootView root(pages, kelvara::Language::en);
    auto *alerts = new QWidget;
    alerts->setStyleSheet(QStringLiteral("background: #A23ADB"));
    alerts->setFixedSize(411, 120); // the column sizes itself to its cards
    root.setAlertColumn(alerts);
    root.resize(1280, 720);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_EQ(alerts->geometry(), QRect(16, 16, 411, 120));
    root.resize(800, 600);
    EXPECT_EQ(alerts->geometry(), QRect(16, 16, 411, 120));

    root.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_FALSE(field->hasFocus());
    kelvara::testing::grabToPng(root, QStringLiteral("root_view"));
}

// Pop-ups are parented to the window beside the root view; they speak its language too.
TEST(RootView, ALanguageSwitchReachesEveryWidgetOfItsWindow)
{
    using namespace kelvara;
    QWidget window;
    auto *root = new RootView(new QWidget, Language::ru, &window);
    auto *popup = new QWidget(&window, Qt::Popup);
    QStringList seen;
    onLanguageChange(popup, [&] {
        seen << QString::fromLatin1(languageOf(popup) == Language::ru ? "ru" : "en");
    });
    auto *scope = root->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scope, nullptr);
    scope->setTexts(LocalizedTexts(Language::en));
    scope->setTexts(LocalizedTexts(Language::en));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ru"), QStringLiteral("en")}));
}

// The layers lie over the dialogs and popups the window is given later, inside a window
// whose frame the root view is only part of.
TEST(RootView, NoticesLieOverThePopupsOfTheWindow)
{
    QWidget window;
    window.resize(1000, 700);
    auto *root = new RootView(new QWidget, kelvara::Language::en, &window);
    root->setGeometry(0, 40, 1000, 660); // below a bar of the window
    auto *alerts = new QWidget;
    alerts->setFixedSize(411, 120);
    root->setAlertColumn(alerts);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *dialog = new QWidget(&window); // as the popups and dialogs of the kit are put on it
    dialog->setGeometry(window.rect());
    dialog->show();
    dialog->raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.childAt(QPoint(100, 100)) == alerts; }, 1000))
        << "the alert column is above the dialog";
    EXPECT_EQ(alerts->mapTo(&window, QPoint(0, 0)), QPoint(16, 56));
    delete root;
    EXPECT_EQ(window.findChildren<QWidget *>().size(), 1) << "the layers go with their frame";
}

} // namespace
