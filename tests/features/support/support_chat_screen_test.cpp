/*
 * Tests the chat screen as a widget, with no socket or bloc behind it: a settable holder supplies
 * the states and records the events the screen emits. open() shows the screen in a real window and
 * waits until its list is at rest, and update() then pushes changed states. The tests act with
 * synthetic mouse and key input or direct calls, and check events, child widgets, or the fake
 * clipboard and launcher. Sample messages have fixed ids, authors and times, so the expected texts
 * can be written out.
 */
#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_gallery.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/image_viewer_pages.h"
#include "core/texts/localization_scope.h"
#include "features/support/state/support_chat_composer.h"
#include "features/support/ui/support_chat_screen.h"
#include "features/support/ui/support_rating_block.h"
#include "support/fake_clipboard.h"
#include "support/fake_url_launcher.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support/settable_holder.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::models;
using namespace kelvara::support;
using namespace Qt::StringLiterals;
using kelvara::testing::childNamed;
namespace event = kelvara::models::support_chat_event;

namespace {

ChatMessage text(const QString &id, const QString &author, const QString &body, qint64 at)
{
    ChatMessage m;
    m.id = id;
    m.author.id = author;
    // The name follows the author id: "me" is First, anyone else is Anna. open() gives the local
    // user the same id and name, so messages by "me" count as the user's own.
    m.author.firstName = author == u"me"_s ? u"First"_s : u"Anna"_s;
    m.createdAt = at;
    m.content = ChatTextMessage{.previewData = {}, .text = body};
    return m;
}

// Built from local time, so the clock times expected in the copied text hold in any time zone.
const qint64 kStart = QDateTime(QDate(2027, 1, 2), QTime(9, 0)).toMSecsSinceEpoch();

// Newest first: history(4) gives m3, m2, m1, m0. Odd numbers are the local user's and even ones
// the agent's. Message i is i times 30 seconds after kStart, so m3 is at 09:01:30. A count of 0
// gives an empty list.
QList<ChatMessage> history(int count)
{
    QList<ChatMessage> messages;
    for (int i = count - 1; i >= 0; --i)
        messages << text(u"m"_s + QString::number(i), i % 2 ? u"me"_s : u"agent"_s,
                         u"Message "_s + QString::number(i) + u" visit example.com"_s,
                         kStart + qint64(i) * 30'000);
    return messages;
}

using Holder = kelvara::testing::SettableHolder<SupportChatState, SupportChatEvent>;

class SupportChatScreenTest : public ::testing::Test {
protected:
    void open(SupportChatState state)
    {
        // Replaces whatever local user the test put in the state, so that "me" is the same person
        // in every test.
        state.localUser.id = u"me"_s;
        state.localUser.firstName = u"First"_s;
        // Set before the screen exists, so the screen already finds this state when it starts to
        // watch the holder.
        holder.set(state);
        SupportChatScreen::Services services;
        services.watch = [this](QObject *receiver,
                                std::function<void(const SupportChatState &)> onState) {
            holder.watch(receiver, std::move(onState));
        };
        services.add = [this](SupportChatEvent e) { holder.add(std::move(e)); };
        services.clipboard = &clipboard;
        services.urlLauncher = &launcher;
        screen = new SupportChatScreen(std::move(services), &window);
        window.resize(420, 640);
        screen->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list = screen->pane()->view()->list();
        // Bubble positions shift while the list scrolls, so a rectangle read earlier could make a
        // click miss its target.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->scrolling(); }));
    }

    void update(const std::function<void(SupportChatState &)> &change)
    {
        // Changes a copy and sets it as a whole: the other fields keep their values, and the
        // screen learns of the change through its watch, as it would in use.
        SupportChatState next = holder.state();
        change(next);
        holder.set(next);
    }

    QWidget window;
    Holder holder;
    kelvara::testing::FakeClipboard clipboard;
    kelvara::testing::FakeUrlLauncher launcher;
    // A child of the window, which deletes it. Null until open() has run, as is the list below.
    SupportChatScreen *screen = nullptr;
    kelvara::chat_kit::ChatMessageList *list = nullptr;
};

TEST_F(SupportChatScreenTest, HeaderShowsTheAgentOnceAssigned)
{
    ASSERT_NO_FATAL_FAILURE(open({}));
    EXPECT_EQ(childNamed<QLabel>(screen, u"supportTitle"_s)->text(), u"Support"_s);
    // The empty conversation is the greeting alone.
    ASSERT_EQ(screen->pane()->view()->messages().size(), 1);
    EXPECT_EQ(screen->pane()->view()->messages().first().id, u"0"_s);
    // The agent arrives as a later state change, so the title has to update on a screen that is
    // already open.
    update([](SupportChatState &s) {
        ChatUser agent;
        agent.id = u"agent"_s;
        agent.firstName = u"Olga"_s;
        s.supportAgent = agent;
    });
    EXPECT_EQ(childNamed<QLabel>(screen, u"supportTitle"_s)->text(), u"Olga"_s);
    EXPECT_EQ(childNamed<QLabel>(screen, u"supportSubtitle"_s)->text(), u"Support Agent"_s);
}

TEST_F(SupportChatScreenTest, EnterSendsTheTextAndASwipeSetsTheReply)
{
    SupportChatState state;
    state.messages = history(4);
    ASSERT_NO_FATAL_FAILURE(open(state));
    auto *field = screen->pane()->input()->field();
    field->setFocus();
    QTest::keyClicks(field, u"hi"_s);
    QTest::keyClick(field, Qt::Key_Return);
    const auto sent = holder.eventsOf<event::SendTextMessage>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->text, u"hi"_s);
    EXPECT_FALSE(sent[0].repliedMessage);

    auto *viewport = list->viewport();
    const QPoint from = list->bubbleRect(u"m2"_s).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Five moves of 12 px to the left, 60 px in all, so the list sees a gradual drag and not one
    // jump. The events are built by hand to report the left button as held, while the button that
    // caused the event is none, as for any move.
    for (int step = 1; step <= 5; ++step) {
        QTest::qWait(5);
        const QPointF at = from + QPoint(-12 * step, 0);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    // Released where the last move ended: 5 times 12 is 60 px left of the start.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(-60, 0));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return screen->composer().replyTarget().has_value(); }, 1000));
    EXPECT_EQ(screen->composer().replyTarget()->id, u"m2"_s);
    // The field has the focus after the swipe, so the user can type the reply at once.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(childNamed<QWidget>(screen, u"replyPreview"_s)->isVisible());
}

TEST_F(SupportChatScreenTest, OlderPagesLoadOnlyBelowTheTotalAndNotWhileLoading)
{
    SupportChatState state;
    state.messages = history(40);
    state.totalMessages = 40;
    ASSERT_NO_FATAL_FAILURE(open(state));
    // All 40 messages of 40 are loaded, so reaching the top must not ask for more.
    list->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(holder.eventsOf<event::FetchHistory>().empty());

    // Now 40 of 80 are loaded and older ones exist, but a load in progress has to hold back a
    // second request.
    update([](SupportChatState &s) {
        s.totalMessages = 80;
        s.loadingMoreMessages = true;
    });
    // Goes to the bottom first, because a scroll bar set to the value it already has emits no
    // change, and the check would pass without testing anything.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    list->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(holder.eventsOf<event::FetchHistory>().empty());

    update([](SupportChatState &s) { s.loadingMoreMessages = false; });
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // 10 and not 0: coming close to the top is enough to request the next page.
    list->verticalScrollBar()->setValue(10);
    EXPECT_FALSE(holder.eventsOf<event::FetchHistory>().empty());
}

TEST_F(SupportChatScreenTest, MenuAtThePointerAndCopyOfTheSelection)
{
    SupportChatState state;
    state.messages = history(6);
    ASSERT_NO_FATAL_FAILURE(open(state));
    // m4 has an even number, so it is the agent's message and gets the shorter menu.
    const QPoint at = list->bubbleRect(u"m4"_s).center();
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &press);
    // The menu is looked up after sendEvent() has returned, so the screen must open it without
    // blocking; a nested exec() would keep the test from getting here.
    auto *menu = screen->findChild<QMenu *>(u"supportMessageMenu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 2); // another's message: reply and copy
    menu->close();

    // The selection comes in through the state, not through clicks, so only the count and the copy
    // are tested here.
    update([](SupportChatState &s) { s.selectedMessageIds = {u"m3"_s, u"m5"_s}; });
    EXPECT_EQ(childNamed<QLabel>(screen, u"selectionCount"_s)->text(), u"Selected 2 messages"_s);
    childNamed<kelvara::ui::KitButton>(screen, u"copySelected"_s)->click();
    // The copy runs from oldest to newest, although the state lists the newest first. m3 is 90
    // seconds after 09:00 and m5 is 150, which show as 09:01 and 09:02 with the seconds cut off.
    // Both are odd, hence the name First. A blank line separates the messages, and none follows
    // the last.
    EXPECT_EQ(clipboard.text(), u"First, [02.01.2027 09:01]\nMessage 3 visit example.com\n\n"
                                u"First, [02.01.2027 09:02]\nMessage 5 visit example.com"_s);
    // Copying also ends the selection: the last such event asks to unselect everything.
    const auto cleared = holder.eventsOf<event::SelectMessage>();
    ASSERT_FALSE(cleared.empty());
    EXPECT_TRUE(cleared.back().unselectAll);
}

TEST_F(SupportChatScreenTest, LinksOpenThroughTheLauncher)
{
    SupportChatState state;
    state.messages = history(2);
    ASSERT_NO_FATAL_FAILURE(open(state));
    // The link sits at the end of the first line of the bubble's text.
    const QRect bubble = list->bubbleRect(u"m1"_s);
    bool opened = false;
    // Where the link falls depends on the font, so the bubble is clicked on a 4 px grid until the
    // launcher records an address. Both loops stop at the first hit.
    for (int x = bubble.left(); x < bubble.right() && !opened; x += 4) {
        for (int y = bubble.top(); y < bubble.bottom() && !opened; y += 4) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, y));
            opened = !launcher.opened.isEmpty();
        }
    }
    ASSERT_TRUE(opened);
    // The message holds only the bare "example.com"; the scheme is added before the launcher gets
    // it.
    EXPECT_EQ(launcher.opened.first(), QUrl(u"https://example.com"_s));
}

TEST_F(SupportChatScreenTest, TooManyAttachmentsTellAndBlockTheSend)
{
    ASSERT_NO_FATAL_FAILURE(open({}));
    // The test creates none of these files, so the warning has to come from the number of paths:
    // 12 is 2 over the limit of ten.
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << u"/tmp/picture"_s + QString::number(i) + u".png"_s;
    screen->addAttachments(files);
    const auto notices = kelvara::ui::shownInAppNotifications(screen);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().description, u"Remove excess files: 2"_s);
    // Submitting must emit no image message while the excess is still attached.
    screen->pane()->input()->submit();
    EXPECT_TRUE(holder.eventsOf<event::SendImageMessage>().empty());
}

TEST_F(SupportChatScreenTest, RatingFreezesAndClosesThreeSecondsLater)
{
    SupportChatState state;
    state.messages = history(2);
    state.rateSupportAgent = true;
    ASSERT_NO_FATAL_FAILURE(open(state));
    EXPECT_FALSE(screen->pane()->input()->isVisible());
    auto *rate = childNamed<kelvara::ui::KitButton>(screen, u"rateButton"_s);
    // Without a chosen star there is nothing to send, so the button starts out inactive.
    EXPECT_FALSE(rate->tappable());
    auto *stars = childNamed<kelvara::ui::RatingStars>(screen, u"ratingStars"_s);
    // Stars count from 0, so index 3 is the fourth star and gives the rating 4 checked at the end.
    QTest::mouseClick(stars, Qt::LeftButton, {}, stars->starRect(3).center());
    ASSERT_TRUE(rate->tappable());
    // Started before the click, so the measured time cannot come out shorter than the screen's own
    // delay.
    QElapsedTimer sinceRate;
    sinceRate.start();
    rate->click();
    EXPECT_EQ(childNamed<QLabel>(screen, u"ratingTitle"_s)->text(), u"Thank you for the rating!"_s);
    // The stars are locked during the thanks, so the rating cannot change before the chat closes.
    EXPECT_FALSE(stars->isEnabled());
    kelvara::testing::grabToPng(window, u"support_rating"_s);
    EXPECT_TRUE(holder.eventsOf<event::CloseChat>().empty());
    // This wait runs in real time, as the screen has no manual clock here. The extra second is
    // slack for a slow machine, and the check after it makes sure the chat did not close early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder.eventsOf<event::CloseChat>().empty(); },
                                SupportChatComposer::kCloseAfterRatingMs + 1000));
    EXPECT_GE(sinceRate.elapsed(), SupportChatComposer::kCloseAfterRatingMs);
    EXPECT_EQ(holder.eventsOf<event::CloseChat>().front().rating, 4);
}

TEST_F(SupportChatScreenTest, ACanceledTicketHasNoComposer)
{
    SupportChatState state;
    state.messages = history(2);
    // The status alone hides the input, even with messages in the history, and the rejection text
    // is shown.
    state.status = TicketStatus::canceled;
    ASSERT_NO_FATAL_FAILURE(open(state));
    EXPECT_FALSE(screen->pane()->input()->isVisible());
    EXPECT_EQ(childNamed<QLabel>(screen, u"rejectedText"_s)->text(),
              u"Your application has been rejected"_s);
}

} // namespace

namespace {

TEST_F(SupportChatScreenTest, AnImageCardOpensTheGalleryAtIt)
{
    SupportChatState state;
    state.messages = history(2);
    ChatMessage picture;
    picture.id = u"p1"_s;
    picture.author.id = u"agent"_s;
    // Two minutes after kStart is later than m1 at 30 seconds, so prepending the picture keeps the
    // list newest first.
    picture.createdAt = kStart + 120'000;
    picture.content = ChatImageMessage{.height = 600.0,
                                       .name = u"screenshot.png"_s,
                                       .size = {},
                                       .uri = u"https://files.test/screenshot.png"_s,
                                       .width = 800.0,
                                       .text = {}};
    state.messages.prepend(picture);
    ASSERT_NO_FATAL_FAILURE(open(state));
    const QRect card = list->bubbleRect(u"p1"_s);
    ASSERT_FALSE(card.isNull());
    // The image is declared 600 high, so a height below 100 shows that the bubble does not follow
    // the picture's size.
    EXPECT_LT(card.height(), 100); // a card, not the whole picture
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      card.topLeft() + QPoint(12 + 24, 12 + 24));
    auto *gallery = screen->findChild<kelvara::chat_kit::ChatGallery *>();
    ASSERT_NE(gallery, nullptr);
    // The only picture among the three messages, so it has to be the first page.
    EXPECT_EQ(gallery->pages()->currentIndex(), 0);
}

} // namespace
