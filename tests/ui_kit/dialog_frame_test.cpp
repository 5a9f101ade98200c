// The desktop frame of pop-up choices and the veil it is shown on.
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::ui;

namespace {

// A content that asks for a fixed width and a height of half its width.
class Content final : public QWidget {
public:
    explicit Content(int wanted)
        : m_wanted(wanted)
    {
    }
    QSize sizeHint() const override { return {m_wanted, 200}; }
    // The hint's height of 200 equals half the width only at 400, a width no case below ends at,
    // so a frame that took its height from sizeHint() would fail the height check.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }

private:
    int m_wanted;
};

struct WidthCase {
    int wanted;
    int shown;
};

class DesktopDialogFrameWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DesktopDialogFrameWidth, KeepsTheContentBetween300And600WideAndAsTallAsItAsks)
{
    QWidget window;
    ThemeScope::install(&window, ThemeExtensions::dark());
    window.resize(1000, 800);
    auto *content = new Content(GetParam().wanted);
    auto *frame = new DesktopDialogFrame(content, Qt::darkGray, 24);
    auto *veil = DialogVeil::show(&window, frame, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(content->width(), GetParam().shown);
    EXPECT_EQ(content->height(), GetParam().shown / 2);
    EXPECT_EQ(frame->geometry().center(), veil->rect().center());
}

// One case per branch of the clamp: 120 is raised to 300 (150 high), 450 passes unchanged (225
// high), and 900 is cut to 600 (300 high).
INSTANTIATE_TEST_SUITE_P(Widths, DesktopDialogFrameWidth,
                         ::testing::Values(WidthCase{120, 300}, WidthCase{450, 450},
                                           WidthCase{900, 600}));

TEST(DesktopDialogFrame, ACappedContentStaysCentredInAWiderFrame)
{
    auto *content = new Content(900);
    DesktopDialogFrame frame(content, Qt::darkGray, 0);
    frame.resize(800, 300);
    frame.show();
    // The content stops at 600 of the 800, so (800 - 600) / 2 = 100 is left on each side. Its
    // height, 600 / 2 = 300, fills the frame exactly, which puts the top at 0.
    EXPECT_EQ(content->geometry(), QRect(100, 0, 600, 300));
}

TEST(DialogVeil, EscapeRunsItsAnswerAndDismissTakesTheVeilAway)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int escapes = 0;
    auto *content = new Content(300);
    // QPointer turns null once the veil is destroyed, which is what the last check waits for. The
    // answer only counts, so the veil must still be there when dismiss() is called through this
    // pointer.
    QPointer<DialogVeil> veil = DialogVeil::show(&window, content, [&] { ++escapes; });
    QTest::keyClick(content, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    veil->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return veil.isNull(); }));
}

} // namespace
