/*
 * Checks the chat's small interface pieces one at a time, from scroll position and the Enter key
 * to panel setup and the image viewer. Widgets are real: a test builds one, drives it through
 * scroll bars, key events or a hand-moved clock, then reads its value and counts its signals.
 * Tests that depend on a laid-out window or on focus first wait for it to be exposed, because
 * neither is settled before that.
 */
#include "chat_kit/image_viewer_pages.h"
#include "features/chat/ui/chat_panel_setup.h"
#include "features/chat/ui/chat_scroll_keeper.h"
#include "features/chat/ui/message_input_keys.h"
#include "features/chat/ui/scrolled_away_flag.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat;
using kelvara::chat_kit::ImageViewerPages;
using namespace Qt::StringLiterals;

namespace {

// A scroll area over a column of the given height, shown 200 px tall.
struct ScrolledList {
    QScrollArea area;
    // The scroll area takes ownership in setWidget, so this bare pointer is not deleted here.
    QWidget *content = new QWidget;
    explicit ScrolledList(int contentHeight)
    {
        area.setWidget(content);
        // The content keeps this size, since a QScrollArea does not resize its widget by default.
        // Frame and scroll bars can take some of the 200 px viewport, so tests read maximum()
        // instead of working it out.
        content->resize(200, contentHeight);
        area.resize(200, 200);
        area.show();
    }
    QScrollBar *bar() { return area.verticalScrollBar(); }
};

models::MessageEntity message(int id, models::MessageReadStatus status)
{
    models::MessageEntity m;
    m.id = id;
    m.status = status;
    return m;
}

} // namespace

TEST(ScrolledAwayFlag, MoreThan120PxFromTheEnd)
{
    // The limit itself does not count: 1000 - 880 = 120 is still near the end, 1000 - 879 = 121 is
    // away. A list with only 50 px to scroll can't be away, and neither can a missing one.
    const std::vector<std::pair<std::optional<ScrollMetrics>, bool>> cases{
        {std::nullopt, false},
        {ScrollMetrics{1000, 1000}, false},
        {ScrollMetrics{880, 1000}, false},
        {ScrollMetrics{879, 1000}, true},
        {ScrollMetrics{0, 50}, false},
    };
    for (const auto &[metrics, away] : cases)
        EXPECT_EQ(isScrolledAway(metrics), away) << (metrics ? metrics->pixels : -1);
}

TEST(ScrolledAwayFlag, ChangesOnlyWhenTheValueFlipsAndDropsWithTheList)
{
    // Held by pointer so that the list can be destroyed while the flag still lives.
    auto list = std::make_unique<ScrolledList>(1200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list->area));
    const int end = list->bar()->maximum();
    list->bar()->setValue(end);
    ScrolledAwayFlag flag(&list->area);
    QSignalSpy changes(&flag, &ScrolledAwayFlag::changed);
    EXPECT_FALSE(flag.value());
    list->bar()->setValue(end - 120);
    EXPECT_TRUE(changes.isEmpty());
    list->bar()->setValue(end - 121);
    // Still away, so this move must add no signal to the one sent at 121 px.
    list->bar()->setValue(end - 300);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(flag.value());
    // Destroying the list while away brings the flag back to false, and that flip is the second
    // signal.
    list.reset();
    EXPECT_FALSE(flag.value());
    EXPECT_EQ(changes.size(), 2);
}

TEST(SendOnEnter, EnterSendsTrimmedTextShiftEnterBreaksTheLine)
{
    QPlainTextEdit input;
    QStringList sent;
    new SendOnEnter(&input, [&](const QString &text) { sent << text; });
    input.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&input));
    QTest::keyClicks(&input, u"  hello "_s);
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(sent, QStringList{u"hello"_s});
    EXPECT_EQ(input.toPlainText(), u"  hello "_s); // clearing it is the holder's effect

    QTest::keyClick(&input, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(input.toPlainText(), u"  hello \n"_s);

    // The keypad's Enter has a different key code from Return and has to send as well.
    QTest::keyClick(&input, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(sent.size(), 2);
    // Holding Enter repeats key-downs: only the first one sends.
    QTest::sendKeyEvent(QTest::KeyAction::Press, &input, Qt::Key_Return, QString(), Qt::NoModifier);
    // Built by hand because the last argument marks the press as auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&input, &repeat);
    QTest::sendKeyEvent(QTest::KeyAction::Release, &input, Qt::Key_Return, QString(),
                        Qt::NoModifier);
    EXPECT_EQ(sent.size(), 3);
    // The text has one line break, from Shift+Enter. A second would mean that the repeat reached
    // the editor as ordinary typing.
    EXPECT_FALSE(input.toPlainText().endsWith(u"\n\n"_s));
}

TEST(MessageInputEffects, SetTextFocusAndClear)
{
    QWidget window;
    auto *other = new QPlainTextEdit(&window);
    auto *input = new QPlainTextEdit(&window);
    input->move(0, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Focus starts elsewhere, so the later hasFocus() check shows that the effect moved it. That
    // check also needs the window to be active.
    other->setFocus();
    namespace rce = models::room_chat_effect;
    applyInputEffect(input, rce::SetInputText{u"edited text"_s});
    EXPECT_EQ(input->toPlainText(), u"edited text"_s);
    EXPECT_EQ(input->textCursor().position(), 11) << "typing goes on after the text";
    applyInputEffect(input, rce::RequestInputFocus{});
    EXPECT_TRUE(input->hasFocus());
    applyInputEffect(input, rce::ResetTextField{});
    EXPECT_TRUE(input->toPlainText().isEmpty());
}

TEST(MessageSearch, EveryChangeSendsTheTrimmedQuery)
{
    ui::AppTextField field({});
    QStringList queries;
    forwardSearchQuery(&field, [&](const QString &q) { queries << q; });
    field.setText(u"  budget "_s);
    // Emptying the field is forwarded too, as an empty query.
    field.setText(QString());
    EXPECT_EQ(queries, (QStringList{u"budget"_s, QString()}));
}

TEST(ChatPanelSetup, ModeratorNeedsBothRights)
{
    using P = models::ParticipantPermissions;
    const std::vector<std::pair<models::PermissionList, bool>> cases{
        {{}, false},
        {{P::moderateRoom}, false},
        {{P::modifyPermissions}, false},
        {{P::shareAudio, P::moderateRoom, P::modifyPermissions}, true},
    };
    for (const auto &[permissions, moderator] : cases)
        EXPECT_EQ(isPanelModerator(permissions), moderator);
}

TEST(ChatPanelSetup, SupportChatAnchorsAtFirstSeenMessageUnlessItIsTheFirst)
{
    using S = models::MessageReadStatus;
    // The anchor is the id of the first seen message in list order: 5 is unseen, 9 is seen, so
    // "9". With no seen message, or with a seen one at the very front, there is no anchor.
    const std::vector<std::pair<QList<models::MessageEntity>, std::optional<QString>>> cases{
        {{}, std::nullopt},
        {{message(1, S::initial), message(2, S::initial)}, std::nullopt},
        {{message(1, S::seen), message(2, S::seen)}, std::nullopt},
        {{message(5, S::initial), message(9, S::seen), message(12, S::seen)}, u"9"_s},
    };
    for (const auto &[messages, anchor] : cases)
        EXPECT_EQ(supportChatAnchor(messages), anchor);
    EXPECT_EQ(meetingChatAnchor(314), u"314"_s);
}

TEST(ImageViewerPages, OpensAtTheTappedImageAndFollowsThePages)
{
    QList<QPixmap> images;
    for (const QColor colour : {QColor(0xE53935), QColor(0x43A047), QColor(0x1E88E5)}) {
        QPixmap image(320, 200);
        image.fill(colour);
        images << image;
    }
    QWidget window;
    ui::ThemeScope::install(&window, ui::ThemeExtensions::dark());
    window.resize(400, 300);
    auto *viewer = new ImageViewerPages(images, 1, &window);
    viewer->setGeometry(window.rect());
    QSignalSpy pages(viewer, &ImageViewerPages::currentIndexChanged);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(viewer->hasFocus());
    EXPECT_EQ(viewer->currentIndex(), 1);
    auto *bar = viewer->findChild<QScrollArea *>()->horizontalScrollBar();
    // A page is as wide as the viewer, 400 px, so page 1 starts at 400.
    EXPECT_EQ(bar->value(), 400);
    EXPECT_TRUE(pages.isEmpty());

    // The controller's page is rounded: 0.6 of a page back is still page 1, 0.4 more is 0.
    bar->setValue(400 - 160);
    EXPECT_EQ(viewer->currentIndex(), 1);
    bar->setValue(400 - 240);
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_FALSE(viewer->findChild<QWidget *>(u"previousImage"_s)->isVisible());
    QTest::mouseClick(viewer->findChild<QWidget *>(u"nextImage"_s), Qt::LeftButton);
    EXPECT_EQ(viewer->currentIndex(), 1);
    // One signal for 1 to 0 by scrolling and one for 0 to 1 by the button; opening at page 1 gave
    // none.
    EXPECT_EQ(pages.size(), 2);
    EXPECT_FALSE(kelvara::testing::grabToPng(window, u"chat_image_viewer"_s).isEmpty());
}

TEST(ImageViewerPages, ControlsHideFiveSecondsAfterTheLastRestart)
{
    kelvara::testing::ManualClock clock;
    QPixmap image(10, 10);
    ImageViewerPages viewer({image, image}, 0);
    QSignalSpy visibility(&viewer, &ImageViewerPages::controlsVisibleChanged);
    const auto hideAfter = std::chrono::milliseconds(ImageViewerPages::kControlsHideMs);
    // Had the first countdown survived the restart, it would end 60 ms later, well inside the next
    // advance.
    clock.advance(hideAfter - std::chrono::milliseconds(60));
    viewer.restartControlsTimer();
    clock.advance(hideAfter - std::chrono::milliseconds(1));
    EXPECT_TRUE(viewer.controlsVisible()) << "the restart counts the five seconds anew";
    EXPECT_TRUE(visibility.isEmpty());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(viewer.controlsVisible());
    EXPECT_EQ(visibility.size(), 1);
    // A restart also brings hidden controls back.
    viewer.restartControlsTimer();
    EXPECT_TRUE(viewer.controlsVisible());
}

TEST(ChatScrollKeeper, ReaderAtTheEndFollowsNewMessagesOthersStayPut)
{
    ScrolledList list(1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list.area));
    new ChatScrollKeeper(&list.area);
    // 5 px from the end still counts as the end and 6 px no longer does, so the first resize moves
    // the position and the second leaves it.
    list.bar()->setValue(list.bar()->maximum() - 5);
    list.content->resize(200, 1300);
    EXPECT_EQ(list.bar()->value(), list.bar()->maximum());

    list.bar()->setValue(list.bar()->maximum() - 6);
    const int reading = list.bar()->value();
    list.content->resize(200, 1600);
    EXPECT_EQ(list.bar()->value(), reading);
}
