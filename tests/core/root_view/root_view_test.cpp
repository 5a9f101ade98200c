#include "core/root_view/root_view.h"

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
    root.setAlertColumn(alerts);
    root.resize(1280, 720);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_EQ(alerts->geometry(), QRect(1280 - 16 - 411, 16, 411, 720 - 32));

    root.resize(300, 400); // narrower than the column: it shrinks, keeping its insets
    EXPECT_EQ(alerts->geometry(), QRect(16, 16, 300 - 32, 400 - 32));

    root.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_FALSE(field->hasFocus());
    kelvara::testing::grabToPng(root, QStringLiteral("root_view"));
}

} // namespace
