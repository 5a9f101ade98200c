/*
 * Drives a whole chat view in a shown window with real scrolling, mouse and context menu events.
 * Each test fills in a configuration and calls open, which waits until the list rests at its end;
 * only then are positions read or events sent. Scrolling, swipes and closing the gallery take
 * time, so expected changes are polled for, while things that must not happen are checked after a
 * wait longer than the animation they would need.
 */
#include "chat_kit/chat_gallery.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/chat_view.h"
#include "chat_kit/image_viewer_pages.h"
#include "core/texts/localization_scope.h"
#include "support/png_grab.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat_kit;
using namespace kelvara::models;
using namespace Qt::StringLiterals;

namespace {

// An empty first name leaves the optional field unset instead of storing an empty string.
ChatUser user(const QString &id, const QString &firstName = {})
{
    ChatUser made;
    made.id = id;
    if (!firstName.isEmpty())
        made.firstName = firstName;
    return made;
}

// Only the id "me" gets the name "Me"; other authors are all called Anna.
ChatMessage text(const QString &id, const QString &author, const QString &body, qint64 at)
{
    ChatMessage m;
    m.id = id;
    m.author = user(author, author == u"me"_s ? u"Me"_s : u"Anna"_s);
    m.createdAt = at;
    m.content = ChatTextMessage{.previewData = {}, .text = body};
    return m;
}

ChatMessage image(const QString &id, qint64 at)
{
    ChatMessage m;
    m.id = id;
    m.author = user(u"a"_s, u"Anna"_s);
    m.createdAt = at;
    m.content = ChatImageMessage{.height = 100.0,
                                 .name = id + u".png"_s,
                                 .size = {},
                                 .uri = u"https://x/"_s + id,
                                 .width = 100.0,
                                 .text = {}};
    return m;
}

// Two minutes between messages.
constexpr qint64 kStep = 120'000;

// Newest first, two minutes apart, alternating authors.
QList<ChatMessage> conversation(int count, qint64 start)
{
    // Counts down so that the highest number, which is the latest time, comes first: a count of 3
    // gives m2, m1, m0, with m0 at start. Numbers divisible by three are mine. A larger count with
    // the same start only adds newer messages in front, which the tests use to imitate an arrival.
    QList<ChatMessage> messages;
    for (int i = count - 1; i >= 0; --i)
        messages.append(text(u"m"_s + QString::number(i), i % 3 == 0 ? u"me"_s : u"a"_s,
                             u"Message number "_s + QString::number(i) +
                                 u" with enough words to wrap on a narrow list."_s,
                             start + i * kStep));
    return messages;
}

const qint64 kStart = QDateTime(QDate(2027, 1, 2), QTime(9, 0)).toMSecsSinceEpoch();

class ChatViewTest : public ::testing::Test {
protected:
    // A failed ASSERT in here returns from this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The user is always set to "me", whatever
    // the given configuration holds.
    void open(ChatView::Config config, const QList<ChatMessage> &messages)
    {
        config.user = user(u"me"_s, u"Me"_s);
        view = new ChatView(std::move(config), &window);
        view->setMessages(messages);
        window.resize(360, 480);
        view->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list = view->list();
        // The first frame opens the list at its end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return atEnd() && !list->scrolling(); }));
    }

    // Also true when everything fits and there is nothing to scroll, since value and maximum are
    // then both 0. The empty chat relies on that to get through open.
    bool atEnd() const
    {
        return list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum();
    }

    // The point is used as a position in the viewport, where the tests send their mouse events, so
    // the message should be scrolled into view first.
    QPoint bubbleCentre(const QString &id) const { return list->bubbleRect(id).center(); }

    QWidget window;
    // The window is the view's parent and deletes it, so these are plain pointers. Both stay null
    // until open has run.
    ChatView *view = nullptr;
    ChatMessageList *list = nullptr;
};

TEST_F(ChatViewTest, EmptyShowsTheNoMessagesTextInTheWindowsLanguage)
{
    // Set on the window before the view is created inside it, so the view finds the language
    // through its window.
    LocalizationScope scope(&window, LocalizedTexts(Language::ru));
    ASSERT_NO_FATAL_FAILURE(open({}, {}));
    EXPECT_TRUE(view->showsNoMessages());
    EXPECT_EQ(view->findChild<QLabel *>(u"chatNoMessages"_s)->text(),
              u"Пока что у вас нет сообщений"_s);
}

TEST_F(ChatViewTest, FollowsMyNewMessagesButNotOthersWhileScrolledUp)
{
    auto *jumpDown = new QPushButton(u"↓"_s);
    ASSERT_NO_FATAL_FAILURE(open({}, conversation(40, kStart)));
    view->setJumpDownButton(jumpDown);
    EXPECT_FALSE(list->jumpDownShown());
    kelvara::testing::grabToPng(window, u"chat_view_conversation"_s);

    list->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(list->jumpDownShown());
    EXPECT_TRUE(jumpDown->isVisible());
    auto messages = conversation(40, kStart);
    messages.prepend(text(u"other"_s, u"a"_s, u"From Anna"_s, kStart + 40 * kStep));
    view->setMessages(messages);
    // Lets the follow delay and the whole scroll go by, with 50 ms to spare, so a scroll that
    // wrongly started would have moved the list by now.
    QTest::qWait(ChatMessageList::kFollowDelayMs + ChatMessageList::kScrollMs + 50);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);

    messages.prepend(text(u"mine"_s, u"me"_s, u"From me"_s, kStart + 41 * kStep));
    view->setMessages(messages);
    // Waits for the scroll to end and for the rows to finish their transition, because the
    // rectangle read next would otherwise belong to a layout still in motion.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return list->verticalScrollBar()->value() > 0 && !list->scrolling() &&
               !list->itemModel()->transitioning();
    }));
    EXPECT_TRUE(list->viewport()->rect().contains(list->messageRect(u"mine"_s)));
    EXPECT_FALSE(list->jumpDownShown());
}

TEST_F(ChatViewTest, ScrollsToTheUnreadBannerOnce)
{
    ChatView::Config config;
    config.lastSeenMessageId = u"m10"_s;
    QElapsedTimer clock;
    // Started before open, so the time open itself takes is counted in and the delay can be
    // compared with its full length.
    clock.start();
    ASSERT_NO_FATAL_FAILURE(open(std::move(config), conversation(40, kStart)));
    // The spy sees only signals sent after it is attached, so open has to finish before the banner
    // delay runs out.
    QSignalSpy scrolled(view, &ChatView::bannerScrolled);
    ASSERT_TRUE(scrolled.wait(1000));
    EXPECT_GE(clock.elapsed(), ChatView::kBannerScrollDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->scrolling(); }));
    const int banner = list->itemIndexOf(kUnreadBannerKey);
    ASSERT_GE(banner, 0);
    const QRect bannerRow = list->visualRect(list->itemModel()->index(banner));
    // The scroll must bring the banner to the top edge of the viewport, give or take two pixels.
    EXPECT_NEAR(bannerRow.top(), 0, 2);

    // One newer message, m40, arrives. The wait outlasts the banner delay to show that no second
    // scroll follows.
    view->setMessages(conversation(41, kStart));
    QTest::qWait(ChatView::kBannerScrollDelayMs + 50);
    EXPECT_EQ(scrolled.count(), 1);
}

TEST_F(ChatViewTest, SwipeLeftRepliesAndSecondaryPressOpensAtThePointer)
{
    std::optional<QString> replied;
    std::optional<QPoint> menuAt;
    ChatView::Config config;
    config.handlers.replyTarget = [&](const ChatMessage &m) { replied = m.id; };
    config.handlers.onBubbleSecondaryTap = [&](const ChatMessage &, QPoint global, bool) {
        menuAt = global;
    };
    ASSERT_NO_FATAL_FAILURE(open(std::move(config), conversation(3, kStart)));
    auto *viewport = list->viewport();
    // Moves in five equal steps with short pauses, so the list sees a drag and not a jump: a dx of
    // -60 passes through -12, -24, -36 and -48.
    const auto drag = [&](const QString &id, int dx) {
        const QPoint from = bubbleCentre(id);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 5; ++step) {
            QTest::qWait(5);
            // A move during a drag names no button as the cause but lists the left one as held, as
            // Qt reports it.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx * step / 5, 0)),
                             viewport->mapToGlobal(QPointF(from + QPoint(dx * step / 5, 0))),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(dx, 0));
    };
    // A swipe to the right must not reply. The wait covers the swipe animation twice over, so a
    // late reply would still be caught.
    drag(u"m1"_s, 60);
    QTest::qWait(ChatMessageList::kSwipeMs * 2 + 50);
    EXPECT_FALSE(replied);
    drag(u"m1"_s, -60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return replied.has_value(); }, 1000));
    EXPECT_EQ(*replied, u"m1"_s);

    view->setSelection(true, {});
    // Clears the id left by the earlier swipe, or the check below would find m1 and fail.
    replied.reset();
    drag(u"m2"_s, -60);
    QTest::qWait(ChatMessageList::kSwipeMs * 2 + 50);
    EXPECT_FALSE(replied);

    // Selection is still on here: it turns off the swipe but not the secondary press, which
    // reports the pointer's global position.
    const QPoint at = bubbleCentre(u"m2"_s);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menu);
    ASSERT_TRUE(menuAt);
    EXPECT_EQ(*menuAt, viewport->mapToGlobal(at));
}

TEST_F(ChatViewTest, ImageTapOpensTheGalleryThereAndClosingKeepsTheList)
{
    QList<ChatMessage> messages = conversation(20, kStart);
    // i2 is added first and i1 in front of it with a later time, so i1 is the newest image and i2
    // comes second in the gallery.
    messages.prepend(image(u"i2"_s, kStart + 30 * kStep));
    messages.prepend(image(u"i1"_s, kStart + 31 * kStep));
    ChatView::Config config;
    // Hands over a finished picture at once, so the test needs no loading.
    config.pictureOf = [](const ChatMessage &) {
        QPixmap picture(100, 100);
        picture.fill(Qt::darkCyan);
        return ChatPicture{picture, {}};
    };
    ASSERT_NO_FATAL_FAILURE(open(std::move(config), messages));
    const int before = list->verticalScrollBar()->value();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bubbleCentre(u"i2"_s));
    auto *gallery = view->findChild<ChatGallery *>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->pages()->currentIndex(), 1); // the gallery lists newest first
    gallery->pages()->setZoom(2);
    EXPECT_EQ(gallery->pages()->zoom(), 2);

    // A downward pull of 200 pixels closes the gallery, here after it was zoomed to 2.
    QTest::mousePress(gallery->pages(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(gallery->pages(), Qt::LeftButton, {}, QPoint(100, 300));
    // The gallery may go only after further events have run, so its absence is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<ChatGallery *>() == nullptr; }));
    EXPECT_EQ(list->verticalScrollBar()->value(), before);
}

TEST_F(ChatViewTest, TwoViewsKeepTheirOwnIndexes)
{
    ASSERT_NO_FATAL_FAILURE(open({}, conversation(10, kStart)));
    ChatView::Config config;
    config.user = user(u"me"_s);
    ChatView other(std::move(config));
    // The first five entries are the newest ones, so this view has fewer items in front of m9 than
    // the fixture's view and must give it another index. An id it does not hold, such as m0, gives
    // -1.
    other.setMessages(conversation(10, kStart).mid(0, 5)); // m9 to m5
    EXPECT_NE(list->itemIndexOf(u"m9"_s), other.list()->itemIndexOf(u"m9"_s));
    EXPECT_GE(list->itemIndexOf(u"m0"_s), 0);
    EXPECT_EQ(other.list()->itemIndexOf(u"m0"_s), -1);
}

TEST_F(ChatViewTest, ReportsRowsMoreThanATenthVisible)
{
    QHash<QString, bool> visible;
    ChatView::Config config;
    config.handlers.onRowVisible = [&](const ChatMessage &m, bool shown, bool) {
        visible[m.id] = shown;
    };
    ASSERT_NO_FATAL_FAILURE(open(std::move(config), conversation(30, kStart)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible.value(u"m29"_s); }));
    // value() gives false for an id that was never reported, so m0 passes whether it was reported
    // hidden or not at all.
    EXPECT_FALSE(visible.value(u"m0"_s));
    list->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible.value(u"m0"_s); }));
    // By now m29 has been reported visible, so this needs a report that it was hidden, and no
    // later than the one that showed m0.
    EXPECT_FALSE(visible.value(u"m29"_s));
}

} // namespace
