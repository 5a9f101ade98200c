/*
 * Drives the meeting chat panel with hand-made room states and checks what it lays out, which
 * events it raises and how it reacts to effects. A test edits a copy of a seeded state and hands
 * it to a settable holder, waits until the panel has drawn it, then clicks or types and reads the
 * events the holder recorded. The holder does not act on those events, so a test makes the
 * follow-up state itself. Scrolls and timed hiding run on a manual clock where their timing
 * matters. The last test works without the fixture and grabs pictures in every mix of size, theme
 * and language.
 */
#include "chat_kit/image_viewer_pages.h"
#include "core/holders/notification_bloc.h"
#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/ui/chat_composer.h"
#include "features/chat/ui/chat_image_viewer.h"
#include "features/chat/ui/chat_message_delegate.h"
#include "features/chat/ui/chat_message_list.h"
#include "features/chat/ui/chat_message_menu.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/settable_holder.h"
#include "support/state_wait.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat;
using kelvara::chat_kit::ImageViewerPages;
using namespace Qt::StringLiterals;

namespace {

namespace ev = models::chat_bloc_event;
using ChatHolder = kelvara::testing::SettableHolder<models::RoomChatState, models::RoomChatEvent,
                                                    models::RoomChatEffect>;

// The local user's id in every seeded state; a message counts as own when its author has this id.
const QString kMe = u"u-me"_s;

models::AuthorEntity author(const QString &id, const QString &name, bool viewer = false)
{
    return {.id = id, .displayName = name, .avatarUrl = {}, .isViewer = viewer};
}

// Builds a message whose time follows from its id: 09:05 plus one minute per id, so message 18 is
// from 09:23, which the image viewer's test relies on. Unless told otherwise it closes its group.
models::MessageEntity message(int id, const std::optional<models::AuthorEntity> &by,
                              const QString &text, bool lastInGroup = true)
{
    models::MessageEntity m;
    m.id = id;
    m.author = by;
    m.text = text;
    m.createdAt =
        QDateTime(QDate(2025, 2, 3), QTime(9, 5)).addSecs(qint64(id) * 60).toString(Qt::ISODate);
    m.isLastInGroup = lastInGroup;
    return m;
}

// The address points at the local machine, so no outside host is needed.
models::MessageAttachmentEntity fileAttachment(const QString &name, const QString &extension,
                                               int size)
{
    models::MessageAttachmentEntity a;
    a.type = models::MessageAttachmentType::file;
    a.name = name;
    a.extension = extension;
    a.size = size;
    a.uri = u"https://127.0.0.1:1/files/"_s + name;
    return a;
}

// The number keeps pictures apart: 1 gives photo1 and an address of its own.
models::MessageAttachmentEntity imageAttachment(int n)
{
    models::MessageAttachmentEntity a;
    a.type = models::MessageAttachmentType::image;
    a.uri = u"https://127.0.0.1:1/images/%1.png"_s.arg(n);
    a.width = 640;
    a.height = 480;
    a.name = u"photo%1"_s.arg(n);
    a.extension = u"png"_s;
    return a;
}

// Thirty messages in runs by three people, with a reply, a file, a picture and a notice.
models::RoomChatState seededChat()
{
    // The index is one less than the id throughout: messages[9] is message 10. Many tests below
    // depend on the ids, authors and read marks set here, so a change shifts their expected
    // numbers.
    models::RoomChatState state;
    state.localUser = author(kMe, u"Me"_s);
    const models::AuthorEntity anna = author(u"u-anna"_s, u"Anna Petrova"_s);
    const models::AuthorEntity boris = author(u"u-boris"_s, u"Boris"_s, true);
    const models::AuthorEntity me = state.localUser;
    for (int id = 1; id <= 30; ++id) {
        // The remainder by six picks the author: 0 and 1 Anna, 2 and 3 the local user, 4 and 5
        // Boris. So 1 is Anna's, 2 and 3 are own, 4 and 5 Boris's, 6 and 7 Anna's again, and the
        // own ones near the end are 20, 21, 26 and 27.
        const models::AuthorEntity &by = (id % 6 < 2) ? anna : (id % 6 < 4) ? me : boris;
        // Runs end on odd ids: 6 opens a pair and 7 closes it. Message 30 is even but has no
        // successor, so it closes its run as well.
        const bool last = (id % 2) == 1 || id == 30;
        state.messages << message(id, by, u"Message number %1 about the plan"_s.arg(id), last);
        // Messages 1 to 20 are read and 21 to 30 are not, which is what the visibility reports and
        // the unread count are measured against.
        state.messages.last().status =
            id <= 20 ? models::MessageReadStatus::seen : models::MessageReadStatus::initial;
    }
    // Message 10 quotes message 2.
    state.messages[9].repliedMessage = state.messages[1];
    state.messages[13].attachment = fileAttachment(u"Report"_s, u"pdf"_s, 2'621'440);
    // Message 14 becomes a bare file with no text, while message 18 keeps its text under the
    // picture.
    state.messages[13].text.clear();
    state.messages[17].attachment = imageAttachment(1);
    // Message 22 turns into a notice. It stays unread and under Boris's name, so it is still one
    // of the seven in the unread count.
    state.messages[21].isSystemMessage = true;
    state.messages[21].systemMessageEntity.type = models::SystemMessageType::mute;
    return state;
}

// Holds one panel at the right edge of a themed window, together with the holder, rights and
// counters it works on. Tests go through show(), which swaps the state and waits, and read the
// outcome from the list's geometry, the child widgets and the recorded events.
class MeetingChatPanelTest : public kelvara::testing::ThemedWindowTest {
protected:
    MeetingChatPanelTest()
        : ThemedWindowTest({800, 600})
    {
    }
    void SetUp() override
    {
        ThemedWindowTest::SetUp();
        setLanguage(Language::en);
        // Set before the panel exists, so notices it raises land in the member the tests inspect.
        ui::showNoticesThrough(&notices);
        openPanel();
    }
    void openPanel()
    {
        // Null on the first call, where delete does nothing. On a later call the old panel goes
        // before its successor is built.
        delete panel;
        // Rights are passed as a function that reads the member, so a test can change them on an
        // open panel without building it anew.
        panel = new MeetingChatPanel({.chat = &chat,
                                      .rights = [this] { return rights; },
                                      .closePanel = [this] { ++closed; },
                                      .reconnect = [this] { ++reconnects; }},
                                     &m_window);
        panel->setGeometry(m_window.width() - MeetingChatPanel::kWidth, 0, MeetingChatPanel::kWidth,
                           m_window.height());
        panel->show();
        settle();
    }
    // The panel draws a new state later, not inside set(), so checks made right after a change
    // would see the old picture. This waits until no state is pending.
    void settle() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel || !panel->isStatePending(); },
                                    kelvara::testing::kStateWaitMs));
        // A few more rounds deliver the events that drawing itself posts, such as layout requests.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Replaces the whole state, not a part of it. Tests keep their copy, change a field and pass
    // it in again.
    void show(models::RoomChatState state)
    {
        chat.set(std::move(state));
        settle();
    }
    ChatMessageList *list() const { return panel->list(); }
    QPlainTextEdit *input() const { return childNamed<QPlainTextEdit>(panel, u"chatInput"_s); }
    // Throws std::runtime_error when the panel has no child of that name, so EXPECT_THROW and
    // EXPECT_NO_THROW serve below as checks for absence and presence.
    template <class T = QWidget> T *child(const QString &name) const
    {
        return kelvara::testing::childNamed<T>(panel, name);
    }
    template <class T = QWidget> static T *childNamed(const QObject *parent, const QString &name)
    {
        return kelvara::testing::childNamed<T>(parent, name);
    }
    // Clicks a part of a message's row, in the list's viewport.
    void clickRowPart(int id, QRect ChatRowGeometry::*part)
    {
        // The row's rectangle is in viewport coordinates and its parts are relative to the row, so
        // the part is moved by the row's top left corner before its centre is clicked.
        const QRect row = list()->rowRect(id);
        const QRect rect = list()->geometryOf(id).*part;
        // A part the row does not have is empty and cannot be clicked. The assertion leaves this
        // helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(rect.isEmpty()) << "row " << id;
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          (rect.translated(row.topLeft())).center());
        settle();
    }
    // Jumps there through the bar, with no animated scroll to wait for.
    void scrollListTo(int value)
    {
        list()->verticalScrollBar()->setValue(value);
        settle();
    }
    // Ids in the order they were reported, repeats included, so back() is the row told last.
    std::vector<int> visibilityIds() const
    {
        std::vector<int> ids;
        for (const auto &e : chat.eventsOf<ev::MessageVisibilityChanged>())
            ids.push_back(e.message.id);
        return ids;
    }

    ChatHolder chat;
    core::NotificationBloc notices;
    ChatRights rights;
    // Counts calls of the panel's close callback; the next counter does the same for reconnect.
    int closed = 0;
    int reconnects = 0;
    MeetingChatPanel *panel = nullptr;
};

TEST_F(MeetingChatPanelTest, RendersASeededChatAsOneRowPerMessage)
{
    show(seededChat());
    auto *model = list()->messageModel();
    ASSERT_EQ(model->rowCount(), 30);
    // Oldest first: row 0 holds message 1 and row 29 message 30.
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(model->data(model->index(row), ChatMessageModel::MessageIdRole).toInt(), row + 1);
    EXPECT_EQ(panel->title(), u"Meeting chat"_s);
    const int width = list()->viewport()->width();

    // Own bubbles hug the right edge, others' start after the avatar's slot.
    const ChatRowGeometry own = list()->geometryOf(3);
    EXPECT_TRUE(own.own);
    // QRect::right() is the last pixel inside, so one is added to get the edge itself.
    EXPECT_EQ(own.bubble.right() + 1, width - kListSideMargin);
    EXPECT_TRUE(own.avatar.isNull());
    // Message 1 is a run of its own, so it is also the last of its group and shows an avatar.
    const ChatRowGeometry anna = list()->geometryOf(1);
    EXPECT_FALSE(anna.own);
    EXPECT_EQ(anna.bubble.left(), kListSideMargin + 48);
    EXPECT_FALSE(anna.avatar.isNull()) << "the last of a group shows its author";
    EXPECT_TRUE(list()->geometryOf(6).avatar.isNull()) << "inside a group: no avatar";

    // 20 px after the last message of a group, 4 px inside one.
    EXPECT_EQ(list()->geometryOf(5).height - list()->geometryOf(5).bubble.height(), 20);
    // Message 5 closes Boris's pair and gets the wide gap, while 6 opens Anna's pair with 7 and
    // gets the narrow one.
    EXPECT_EQ(list()->geometryOf(6).height - list()->geometryOf(6).bubble.height(), 4);

    // The reply quote, the file row without a bottom margin or text, the picture above a text.
    EXPECT_FALSE(list()->geometryOf(10).quote.isEmpty());
    // Message 14 has its text cleared, so the file row reaches the bottom of the bubble and shares
    // its last line with the time.
    const ChatRowGeometry file = list()->geometryOf(14);
    EXPECT_FALSE(file.file.isEmpty());
    EXPECT_TRUE(file.text.isNull());
    EXPECT_EQ(file.file.bottom(), file.bubble.bottom());
    EXPECT_EQ(file.time.bottom(), file.file.bottom()) << "the time stays on the size line";
    const ChatRowGeometry picture = list()->geometryOf(18);
    EXPECT_LE(picture.image.width(), kImageWidth);
    // The picture keeps at least 12 px from each side of its bubble.
    EXPECT_TRUE(picture.bubble.adjusted(12, 12, -12, -12).contains(picture.image));
    EXPECT_GT(picture.text.top(), picture.image.bottom());
    EXPECT_FALSE(list()->geometryOf(22).notice.isEmpty());
    // A notice is drawn without a bubble, so the usual bubble measures do not apply to its row.
    EXPECT_TRUE(list()->geometryOf(22).bubble.isNull());

    // Opened at the newest message.
    EXPECT_EQ(list()->verticalScrollBar()->value(), list()->verticalScrollBar()->maximum());
}

TEST_F(MeetingChatPanelTest, AShortListSitsAtTheBottomAndAnEmptyOneSaysSo)
{
    auto state = seededChat();
    state.messages = state.messages.mid(0, 3);
    show(state);
    const QRect last = list()->rowRect(3);
    // A row flush with the bottom ends at height - 1, because QRect::bottom() is the last pixel
    // inside. The two bounds leave a pixel of play on either side.
    EXPECT_GE(last.bottom(), list()->viewport()->height() - 2);
    EXPECT_LE(last.bottom(), list()->viewport()->height());

    state.messages.clear();
    show(state);
    // With no messages the list itself is hidden and a title takes its place.
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(child<ui::KitLabel>(u"emptyTitle"_s)->text(), u"Meeting chat is empty"_s);
    state.chatType = models::RoomChatType::broadcastChat;
    show(state);
    EXPECT_EQ(child<ui::KitLabel>(u"emptyTitle"_s)->text(), u"Broadcast chat is empty"_s);
    EXPECT_EQ(panel->title(), u"Broadcast chat"_s);
    state.isSearchEnabled = true;
    show(state);
    // The chat is still a broadcast one here, so this also shows that search decides the empty
    // title before the chat's type does.
    EXPECT_EQ(child<ui::KitLabel>(u"emptyTitle"_s)->text(), u"Nothing found"_s);
}

TEST_F(MeetingChatPanelTest, EnterSendsTheTrimmedTextAndShiftEnterBreaksTheLine)
{
    show(seededChat());
    input()->setFocus();
    QTest::keyClicks(input(), u"  hello"_s);
    QTest::keyClick(input(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input(), u"world  "_s);
    EXPECT_TRUE(chat.eventsOf<ev::SendMessage>().empty());
    // The field keeps the blanks as typed; trimming happens on the way out.
    EXPECT_EQ(input()->toPlainText(), u"  hello\nworld  "_s);
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_EQ(chat.eventsOf<ev::SendMessage>().size(), 1u);
    // Only the outer blanks go; the line break in the middle stays.
    EXPECT_EQ(chat.eventsOf<ev::SendMessage>()[0].text, u"hello\nworld"_s);

    // Blanks go as an empty text, which the holder drops unless an attachment waits.
    chat.clearEvents();
    input()->setPlainText(u"   \n  "_s);
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_EQ(chat.eventsOf<ev::SendMessage>().size(), 1u);
    // An empty and a null QString compare equal, so either passes.
    EXPECT_EQ(chat.eventsOf<ev::SendMessage>()[0].text, QString());

    // The send button does what Enter does.
    chat.clearEvents();
    input()->setPlainText(u" by button "_s);
    // Goes through the same trimming as Enter: " by button " leaves as "by button".
    QTest::mouseClick(child(u"sendButton"_s), Qt::LeftButton);
    ASSERT_EQ(chat.eventsOf<ev::SendMessage>().size(), 1u);
    EXPECT_EQ(chat.eventsOf<ev::SendMessage>()[0].text, u"by button"_s);
}

TEST_F(MeetingChatPanelTest, TheInputRefusesThe2049thCharacter)
{
    show(seededChat());
    input()->setFocus();
    // Starts one short of the limit, so of the two keys "b" still fits and "c" is refused.
    input()->setPlainText(QString(kMessageMaxLength - 1, u'a'));
    input()->moveCursor(QTextCursor::End);
    QTest::keyClicks(input(), u"bc"_s);
    EXPECT_EQ(input()->toPlainText().size(), kMessageMaxLength);
    // Shows that the newcomer was dropped, and not an earlier character pushed out to make room.
    EXPECT_TRUE(input()->toPlainText().endsWith(u"ab"_s));
}

TEST_F(MeetingChatPanelTest, InputEffectsReplaceClearAndFocusTheText)
{
    show(seededChat());
    input()->setPlainText(u"draft"_s);
    // Effects come beside the state and are applied once. No state is changed here, so the text
    // can come from nowhere else.
    chat.raiseEffect(models::room_chat_effect::SetInputText{u"edited text"_s});
    settle();
    EXPECT_EQ(input()->toPlainText(), u"edited text"_s);
    // The new text must not be left selected, or the next key typed would replace all of it.
    EXPECT_FALSE(input()->textCursor().hasSelection());
    chat.raiseEffect(models::room_chat_effect::RequestInputFocus{});
    settle();
    EXPECT_TRUE(input()->hasFocus());
    chat.raiseEffect(models::room_chat_effect::ResetTextField{});
    settle();
    EXPECT_TRUE(input()->toPlainText().isEmpty());
}

TEST_F(MeetingChatPanelTest, ReplyAndEditBarsEndThroughTheirCrosses)
{
    auto state = seededChat();
    state.repliedMessage = state.messages[0];
    show(state);
    auto *reply = child(u"replyBanner"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(reply, u"bannerTitle"_s)->text(), u"Anna Petrova"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(reply, u"bannerSubtitle"_s)->text(), state.messages[0].text);
    // The name lookup throws when nothing is found, so this asserts that the divider is there.
    EXPECT_NO_THROW(child(u"composerDivider"_s));
    QTest::mouseClick(childNamed<QWidget>(reply, u"endReply"_s), Qt::LeftButton);
    ASSERT_EQ(chat.eventsOf<ev::SetRepliedMessage>().size(), 1u);
    // A reply is ended by setting an empty message, and the panel leaves the banner's removal to
    // the next state.
    EXPECT_FALSE(chat.eventsOf<ev::SetRepliedMessage>()[0].message);

    state.repliedMessage.reset();
    // The edited message and its original are set together, which is an edit with no changes yet.
    // The reply is taken out first, so its banner must go.
    state.editingMessage = state.originalEditingMessage = state.messages[2];
    show(state);
    EXPECT_THROW(child(u"replyBanner"_s), std::runtime_error);
    auto *editing = child(u"editingBanner"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(editing, u"bannerTitle"_s)->text(), u"Editing"_s);
    // While editing, the send button turns into a checkmark.
    EXPECT_EQ(child<ui::SvgIconButton>(u"sendButton"_s)->asset(),
              u"assets/new_icons/size24/ic_checkmark.svg"_s);
    QTest::mouseClick(childNamed<QWidget>(editing, u"endEditing"_s), Qt::LeftButton);
    ASSERT_EQ(chat.eventsOf<ev::SetEditingMessage>().size(), 1u);
    EXPECT_FALSE(chat.eventsOf<ev::SetEditingMessage>()[0].message);

    // A file-only message: one banner with the file's name, a retry and the cross.
    state.editingMessage = state.originalEditingMessage = state.messages[13];
    show(state);
    EXPECT_EQ(panel->findChildren<QWidget *>(u"editingBanner"_s).size(), 1);
    editing = child(u"editingBanner"_s);
    // The name and the extension are joined, with the extension in capitals.
    EXPECT_EQ(childNamed<ui::KitLabel>(editing, u"bannerSubtitle"_s)->text(), u"Report.PDF"_s);
    EXPECT_NO_THROW(childNamed<QWidget>(editing, u"retryAttachment"_s));
    EXPECT_NO_THROW(childNamed<QWidget>(editing, u"endEditing"_s));
    // The message is nothing but this file, and its banner offers no way to remove it.
    EXPECT_THROW(child(u"removeAttachment"_s), std::runtime_error);
}

TEST_F(MeetingChatPanelTest, AFilePreviewOffersRetryAndTrashUntilItUploads)
{
    auto state = seededChat();
    // The size is chosen for a round label: 1536 / 1024 gives 1.5 KB.
    auto picked = fileAttachment(u"Plan"_s, u"docx"_s, 1536);
    // A local file beside the attachment makes it a fresh pick, unlike the file of a stored
    // message.
    picked.file =
        std::make_shared<models::PickedFile>(models::PickedFile{u"/tmp/Plan.docx"_s, 1536});
    state.attachment = picked;
    show(state);
    auto *preview = child(u"filePreview"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(preview, u"bannerSubtitle"_s)->text(), u"DOCX · 1.5 KB"_s);
    QTest::mouseClick(childNamed<QWidget>(preview, u"removeAttachment"_s), Qt::LeftButton);
    EXPECT_EQ(chat.eventsOf<ev::SetAttachment>().size(), 1u);
    QTest::mouseClick(childNamed<QWidget>(preview, u"retryAttachment"_s), Qt::LeftButton);
    // Retry raises the event that picks an attachment, so the count stands at one before the clip
    // is tried.
    EXPECT_EQ(chat.eventsOf<ev::PickAttachment>().size(), 1u);
    // One attachment at a time: the clip waits until it is gone.
    QTest::mouseClick(child(u"attachButton"_s), Qt::LeftButton);
    // Still one: the click on the clip raised nothing.
    EXPECT_EQ(chat.eventsOf<ev::PickAttachment>().size(), 1u);

    state.uploadAttachmentStatus = RequestLoading{};
    show(state);
    // Looked up again, since a new state may rebuild the composer's rows and leave the earlier
    // pointer dangling.
    preview = child(u"filePreview"_s);
    EXPECT_THROW(childNamed<QWidget>(preview, u"retryAttachment"_s), std::runtime_error);
    EXPECT_THROW(childNamed<QWidget>(preview, u"removeAttachment"_s), std::runtime_error);
    // While a file uploads the text is locked as well, and cancelling is the one action the
    // preview is checked to offer.
    EXPECT_FALSE(input()->isEnabled());
    QTest::mouseClick(childNamed<QWidget>(preview, u"cancelUpload"_s), Qt::LeftButton);
    EXPECT_EQ(chat.eventsOf<ev::CancelFileUpload>().size(), 1u);

    // A failed upload says why once, over the screens, and offers retry again.
    state.uploadAttachmentStatus = RequestFailure{Failure(UnknownFailure{})};
    show(state);
    // The same failure drawn a second time must not add a second alert.
    show(state);
    EXPECT_EQ(notices.state().alerts.size(), 1u);
    EXPECT_NO_THROW(childNamed<QWidget>(child(u"filePreview"_s), u"retryAttachment"_s));

    // The size limit is told through the state's failure with no upload under way, and is shown as
    // a label inside the panel.
    state.uploadAttachmentStatus = RequestInitial{};
    state.failure = Failure(FileTooLargeFailure{});
    show(state);
    EXPECT_EQ(child<ui::KitLabel>(u"fileTooLarge"_s)->text(),
              u"The allowed file size is up to 100 MB"_s);
}

// A picture whose row height sits where the scroll bar comes and goes: the width the bar takes
// changes the row's height again, which once resized the list without end (a stack overflow).
TEST_F(MeetingChatPanelTest, APictureAtTheScrollBarsEdgeLaysOutOnce)
{
    models::RoomChatState state;
    state.localUser = author(kMe, u"Me"_s);
    // An empty text leaves the picture as the whole of the row.
    state.messages << message(1, state.localUser, {});
    state.messages[0].attachment = imageAttachment(1);
    // Smaller than the helper's 640 by 480.
    state.messages[0].attachment->width = 320;
    state.messages[0].attachment->height = 200;
    // The list grows as the sent picture's preview leaves the composer.
    auto pending = state;
    // The two states differ by this attachment alone: its preview takes height from the list, and
    // dropping it gives the height back.
    pending.attachment = imageAttachment(2);
    pending.attachment->file =
        std::make_shared<models::PickedFile>(models::PickedFile{u"/nonexistent/photo.png"_s, 100});
    // Goes down from 600 to 500 in steps of 10 px, and at each height from the shorter list to the
    // taller one, so the sweep can cross the point where the bar comes and goes.
    for (int height : {600, 590, 580, 570, 560, 550, 540, 530, 520, 510, 500}) {
        panel->setGeometry(panel->x(), 0, MeetingChatPanel::kWidth, height);
        show(pending);
        show(state);
    }
    // Getting this far already shows that every layout came to an end.
    EXPECT_FALSE(list()->geometryOf(1).image.isEmpty());
    // A short list sits whole above the composer, with nothing to scroll.
    EXPECT_EQ(list()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(list()->viewport()->rect().contains(list()->rowRect(1)));
}

TEST_F(MeetingChatPanelTest, SelectModeSelectsOnlyWhatTheUserManagesAndDeletes)
{
    auto state = seededChat();
    state.isSelectModeEnabled = true;
    // Message 3 is one of the user's own, so it is a selection the user could have made.
    state.selectedMessageIds = {3};
    show(state);
    EXPECT_TRUE(child(u"deleteSelected"_s)->isVisible());
    EXPECT_TRUE(child(u"cancelSelection"_s)->isVisible());
    // The title and the composer give way to the two selection buttons.
    EXPECT_FALSE(child(u"chatTitle"_s)->isVisible());
    EXPECT_FALSE(panel->composer()->isVisible());
    EXPECT_TRUE(list()->geometryOf(3).more.isNull()) << "no menus while selecting";
    EXPECT_FALSE(list()->geometryOf(3).mark.isNull());

    // Own rows 27, 26 in that order; Anna's row 25 is not the user's to manage.
    for (int id : {27, 25, 26})
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &ChatRowGeometry::bubble));
    // The clicks change no state, as the holder just records them; the selection is read from the
    // events.
    std::vector<int> selected;
    for (const auto &e : chat.eventsOf<ev::SelectMessage>())
        selected.push_back(e.message.id);
    // In the order of the clicks, not sorted. The click on 25 left no event.
    EXPECT_EQ(selected, (std::vector<int>{27, 26}));

    // A room owner manages every row.
    rights.isRoomOwner = true;
    // The same row that was refused above. The panel was not rebuilt and no state was set, so the
    // rights must have been read again at the click.
    ASSERT_NO_FATAL_FAILURE(clickRowPart(25, &ChatRowGeometry::bubble));
    EXPECT_EQ(chat.eventsOf<ev::SelectMessage>().back().message.id, 25);

    QTest::mouseClick(child(u"deleteSelected"_s), Qt::LeftButton);
    EXPECT_EQ(chat.eventsOf<ev::DeleteSelectedMessages>().size(), 1u);
    QTest::mouseClick(child(u"cancelSelection"_s), Qt::LeftButton);
    EXPECT_EQ(chat.eventsOf<ev::DisableSelectMode>().size(), 1u);
}

TEST_F(MeetingChatPanelTest, SearchFocusesItsFieldAndSendsEachTrimmedQuery)
{
    auto state = seededChat();
    show(state);
    QTest::mouseClick(child(u"chatSearchButton"_s), Qt::LeftButton);
    EXPECT_EQ(chat.eventsOf<ev::ToggleSearchMode>().size(), 1u);

    // The click raised an event and nothing more; the mode is switched on here by hand.
    state.isSearchEnabled = true;
    // Messages 5 and 7.
    state.searchResultMessages = {state.messages[4], state.messages[6]};
    show(state);
    EXPECT_TRUE(panel->searchField()->hasFocus());
    EXPECT_EQ(panel->title(), u"Search messages"_s);
    EXPECT_FALSE(panel->composer()->isVisible());
    EXPECT_FALSE(child(u"jumpToLatestBadge"_s)->isVisible());
    // The results replace the thirty messages in the same list.
    EXPECT_EQ(list()->messageModel()->rowCount(), 2);
    // The opposite of a short chat, which sits at the bottom.
    EXPECT_EQ(list()->rowRect(5).top(), 0) << "a short result list starts at the top";

    chat.clearEvents();
    // Six keys, blanks included. The trimmed queries run from an empty one through "P", "Pl" and
    // "PlA" to "PlAn" twice, so a change that trims to the same text still counts. Case is kept.
    QTest::keyClicks(panel->searchField(), u" PlAn "_s);
    const auto queries = chat.eventsOf<ev::SearchMessage>();
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.back().query, u"PlAn"_s);
    EXPECT_EQ(queries.size(), 6u) << "every change is one event";

    QTest::mouseClick(child(u"closeSearch"_s), Qt::LeftButton);
    EXPECT_TRUE(panel->searchField()->text().isEmpty());
    // Closing empties the field, and that change sends an empty query like any other.
    EXPECT_EQ(chat.eventsOf<ev::SearchMessage>().back().query, QString());
    EXPECT_EQ(chat.eventsOf<ev::ToggleSearchMode>().size(), 1u);
}

TEST_F(MeetingChatPanelTest, AQuoteTapScrollsToTheRepliedMessageSayingNothingOnTheWay)
{
    auto state = seededChat();
    // Every message is made unread. With the seeded marks, rows 1 to 20 would stay silent anyway
    // and the check on the way up would prove little.
    for (qsizetype i = 0; i < state.messages.size(); ++i)
        state.messages[i].status = models::MessageReadStatus::initial;
    // The newest message quotes the oldest, which makes the longest way to scroll.
    state.messages[29].repliedMessage = state.messages[0];
    show(state);
    settle();
    chat.clearEvents();
    // If the target were already in view, there would be no scroll to test.
    ASSERT_FALSE(list()->viewport()->rect().intersects(list()->rowRect(1)));

    // Created before the click, so the scroll it starts runs on this clock and can be stopped
    // halfway.
    kelvara::testing::ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(clickRowPart(30, &ChatRowGeometry::quote));
    ASSERT_TRUE(list()->scrollsItself());
    clock.advance(std::chrono::milliseconds(ChatMessageList::kScrollMs / 2));
    EXPECT_TRUE(visibilityIds().empty()) << "rows passed on the way send nothing";
    // With the half from before this makes one and a half scroll lengths, well past the end.
    clock.advance(std::chrono::milliseconds(ChatMessageList::kScrollMs));
    settle();
    EXPECT_FALSE(list()->scrollsItself());
    EXPECT_TRUE(list()->viewport()->rect().contains(list()->rowRect(1).topLeft()));
    // Where it stopped, the rows of others in view are reported; own ones never.
    const auto ids = visibilityIds();
    // The target itself is unread and Anna's, so it must be among those reported.
    EXPECT_NE(std::ranges::find(ids, 1), ids.end());
    for (int id : ids)
        EXPECT_FALSE(isOwnMessage(state.messages[id - 1], kMe)) << id;
}

TEST_F(MeetingChatPanelTest, ScrollingReportsUnreadMessagesOfOthersComingIntoView)
{
    show(seededChat());
    settle();
    // At the end: the unread ones of others (21..30 not own, not seen) that are in view.
    auto ids = visibilityIds();
    // The state's own rules decide what may be reported, whatever the number of rows that fit into
    // view.
    for (int id : ids) {
        EXPECT_GT(id, 20) << "seen messages are never reported";
        EXPECT_FALSE(isOwnMessage(seededChat().messages[id - 1], kMe)) << id;
    }
    // Without this the loop above would pass on an empty list.
    EXPECT_FALSE(ids.empty());

    chat.clearEvents();
    scrollListTo(0);
    EXPECT_TRUE(visibilityIds().empty()) << "rows 1..20 are seen";

    chat.clearEvents();
    // The state still holds these messages as unread, so coming back to them reports them a second
    // time.
    scrollListTo(list()->verticalScrollBar()->maximum());
    EXPECT_FALSE(visibilityIds().empty());
}

// Filled while closed, the list is laid out at the size it gets on opening. The holder keeps
// the last report of a quiet spell, so the newest row in view must be the one told last.
TEST_F(MeetingChatPanelTest, AClosedChatReportsNothingAndOnOpeningTheNewestRowInViewComesLast)
{
    // Hidden before the first state arrives, so the rows are filled in while nobody can see them.
    panel->hide();
    auto state = seededChat();
    show(state);
    EXPECT_TRUE(visibilityIds().empty()) << "nobody reads a closed chat";

    panel->show();
    settle();
    ASSERT_FALSE(visibilityIds().empty());
    // Message 30 is Anna's and unread, so it is due for a report, and it has to be the last of
    // them.
    EXPECT_EQ(visibilityIds().back(), 30);

    panel->hide();
    chat.clearEvents();
    // By another author, because an own message would not be reported.
    state.messages << message(31, author(u"u-anna"_s, u"Anna Petrova"_s), u"new"_s);
    show(state);
    EXPECT_TRUE(visibilityIds().empty());
    panel->show();
    // Polled, as the report may come later than the panel's first drawing. The emptiness test
    // stands first because back() on an empty vector is undefined.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !visibilityIds().empty() && visibilityIds().back() == 31; },
                        kelvara::testing::kStateWaitMs));
}

TEST_F(MeetingChatPanelTest, ANewMessageIsFollowedOnlyFromTheEndOrWhenItIsOwn)
{
    auto state = seededChat();
    show(state);
    kelvara::testing::ManualClock clock;
    auto *bar = list()->verticalScrollBar();
    // Appends one message with the next id to the shared state, so arrivals add up across calls.
    // The clock then moves two scroll lengths on, enough for a scroll the arrival started to
    // finish before the bar is read.
    auto arrive = [&](const models::AuthorEntity &by) {
        state.messages << message(int(state.messages.size()) + 1, by, u"new"_s);
        show(state);
        clock.advance(std::chrono::milliseconds(ChatMessageList::kScrollMs * 2));
        settle();
    };
    const auto anna = author(u"u-anna"_s, u"Anna Petrova"_s);
    arrive(anna);
    EXPECT_EQ(bar->value(), bar->maximum()) << "a reader at the end follows";
    scrollListTo(0);
    arrive(anna);
    EXPECT_EQ(bar->value(), 0) << "a reader further up keeps the place";
    // The reader is still at the top from the step before, so only the author differs from the
    // arrival that was not followed.
    arrive(state.localUser);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the user's own message is always shown";
}

TEST_F(MeetingChatPanelTest, AReaderAtTheEndKeepsTheNewestMessageWhenThePanelShrinks)
{
    show(seededChat());
    // Ends a scroll that may still be running, which would otherwise move the bar during the
    // resizes.
    list()->finishScrolling();
    auto *bar = list()->verticalScrollBar();
    scrollListTo(bar->maximum());
    // In a window 600 px high this gives 400 and then 480, so the panel shrinks first and then
    // grows a little; the newest message must stay in view both times.
    for (const int height : {m_window.height() - 200, m_window.height() - 120}) {
        panel->resize(MeetingChatPanel::kWidth, height);
        QTest::qWait(20); // the view lays its rows out again on a timer of its own
        EXPECT_EQ(bar->value(), bar->maximum()) << height;
        EXPECT_TRUE(list()->viewport()->rect().contains(list()->rowRect(30))) << height;
    }
    // Further up, the place is kept.
    scrollListTo(0);
    // Down to 360 px, smaller than before, and with the reader at the top the bar must not move.
    panel->resize(MeetingChatPanel::kWidth, m_window.height() - 240);
    QTest::qWait(20);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(MeetingChatPanelTest, TheJumpButtonShowsAwayFromTheEndWithTheUnreadCount)
{
    show(seededChat());
    auto *badge = child<ui::LabelBadge>(u"jumpToLatestBadge"_s);
    // A new panel opens at the newest message, so there is nowhere to jump.
    EXPECT_FALSE(badge->isVisible());
    scrollListTo(0);
    EXPECT_TRUE(badge->isVisible());
    // Others' unseen: 21..30 less the own 21, 26 and 27.
    EXPECT_EQ(badge->label(), u"7"_s);
    kelvara::testing::ManualClock clock;
    QTest::mouseClick(child(u"jumpToLatest"_s), Qt::LeftButton);
    // The jump is an animated scroll, so it needs the clock to move.
    clock.advance(std::chrono::milliseconds(ChatMessageList::kScrollMs * 2));
    settle();
    EXPECT_EQ(list()->verticalScrollBar()->value(), list()->verticalScrollBar()->maximum());
    EXPECT_FALSE(badge->isVisible());
}

// The flag flips inside layout passes (a resize changes the bar's range): rebuilding the
// composer's rows there freed widgets the pass was still walking.
TEST_F(MeetingChatPanelTest, LeavingTheEndRedrawsOnlyTheJumpButton)
{
    models::RoomChatState state = seededChat();
    // The reply is there to put a banner into the composer, whose survival the test watches.
    state.repliedMessage = state.messages[2];
    show(state);
    // A QPointer turns null once its widget is destroyed, so it tells this banner from a new one
    // of the same name.
    const QPointer<QWidget> banner = child(u"replyBanner"_s);
    auto *badge = child<ui::LabelBadge>(u"jumpToLatestBadge"_s);
    ASSERT_FALSE(badge->isVisible());

    // Set directly and without settle(): the badge has to follow within the scroll itself, before
    // any events are processed.
    list()->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->label(), u"7"_s);
    EXPECT_TRUE(banner) << "the composer kept its rows";
    panel->resize(MeetingChatPanel::kWidth, m_window.height() - 300);
    // Delivers just the pending layout requests, so the layout pass runs without the rest of the
    // event queue.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(banner);
}

TEST_F(MeetingChatPanelTest, TheMenuActsOnItsMessage)
{
    show(seededChat());
    scrollListTo(list()->verticalScrollBar()->maximum());
    // A click on a row's menu mark opens the menu for that row's message.
    ASSERT_NO_FATAL_FAILURE(clickRowPart(27, &ChatRowGeometry::more)); // own
    ASSERT_TRUE(panel->openMenu());
    QStringList rows;
    for (auto *row : panel->openMenu()->findChildren<ui::KitControl *>())
        rows << row->objectName();
    // The comparison covers the order as well as the set of entries.
    EXPECT_EQ(rows, (QStringList{u"menu_reply"_s, u"menu_edit"_s, u"menu_copy"_s, u"menu_select"_s,
                                 u"menu_delete"_s}));
    // Brings the menu to its final place at once, so the click meets the entry where it will stay.
    panel->openMenu()->finishAnimations();
    QTest::mouseClick(childNamed<QWidget>(panel->openMenu(), u"menu_delete"_s), Qt::LeftButton);
    settle();
    ASSERT_EQ(chat.eventsOf<ev::DeleteMessages>().size(), 1u);
    // The event carries the one message the menu was opened on.
    EXPECT_EQ(chat.eventsOf<ev::DeleteMessages>()[0].ids, QList<int>{27});

    ASSERT_NO_FATAL_FAILURE(clickRowPart(29, &ChatRowGeometry::more)); // Boris, a viewer
    ASSERT_TRUE(panel->openMenu());
    panel->openMenu()->finishAnimations();
    // A message of somebody else offers no editing to a user without rights.
    EXPECT_THROW(childNamed<QWidget>(panel->openMenu(), u"menu_edit"_s), std::runtime_error);
    QTest::mouseClick(childNamed<QWidget>(panel->openMenu(), u"menu_copy"_s), Qt::LeftButton);
    settle();
    // Index 28 is message 29, the one clicked.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), seededChat().messages[28].text);

    // A menu left open goes when the list changes mode under it.
    ASSERT_NO_FATAL_FAILURE(clickRowPart(29, &ChatRowGeometry::more));
    // The menu may be deleted when the mode changes, and a plain pointer could not tell.
    QPointer<ui::PopupSurface> menu = panel->openMenu();
    ASSERT_TRUE(menu);
    menu->finishAnimations();
    auto searching = seededChat();
    searching.isSearchEnabled = true;
    show(searching);
    // Either outcome is fine: already deleted, or still on its way out.
    EXPECT_TRUE(!menu || menu->isClosing());
}

TEST_F(MeetingChatPanelTest, HostileTextsAreShownAsPlainCharacters)
{
    auto state = seededChat();
    // Read as rich text this would show one bold word and ask for a picture from the network.
    const QString markup = u"<img src=\"http://evil.example/x.png\"><b>bold</b>"_s;
    state.messages[0].text = markup;
    // The character in the middle turns the writing direction around, so an executable's name
    // would read as "abcexe.png" on screen.
    state.messages[1].text = u"abc\u202Egnp.exe"_s;
    state.repliedMessage = state.messages[0];
    show(state);
    EXPECT_EQ(childNamed<ui::KitLabel>(child(u"replyBanner"_s), u"bannerSubtitle"_s)->text(),
              markup);
    // The turning mark is dropped and the characters after it stay in their stored order.
    EXPECT_EQ(shownMessageText(state.messages[1].text), u"abcgnp.exe"_s);
    EXPECT_EQ(list()->messageModel()->data(list()->messageModel()->index(0), Qt::DisplayRole),
              markup);
    // A notice names its author as text too.
    auto notice = state.messages[21];
    // A name is chosen by its bearer, so it gets the same treatment: the tags stay as characters
    // and the turning mark goes.
    notice.author = author(u"x"_s, u"<i>Eve</i>\u202E"_s);
    EXPECT_EQ(systemNoticeText(notice, Language::en), u"<i>Eve</i> can no longer chat"_s);
}

TEST_F(MeetingChatPanelTest, MarkupIsLaidOutAsItsOwnCharacters)
{
    // Drawn as rich text, the markup would shrink to the one word it wraps.
    auto state = seededChat();
    // The plain word alone gives the height of one line to measure the markup against.
    state.messages[28].text = u"bold"_s;
    state.messages[29].text = u"<img src=\"http://evil.example/x.png\"><b>bold</b>"_s;
    // One author for both rows puts them on the same side with the same room for text.
    state.messages[28].author = state.messages[29].author;
    show(state);
    const QRect plain = list()->geometryOf(state.messages[28].id).text;
    const QRect markup = list()->geometryOf(state.messages[29].id).text;
    ASSERT_FALSE(plain.isEmpty());
    // Its forty-odd characters wrap onto lines of their own.
    EXPECT_GE(markup.height(), 3 * plain.height());
}

TEST_F(MeetingChatPanelTest, ARowIsLaidOutAgainWhenItsMessageOrTheModeChanges)
{
    auto state = seededChat();
    show(state);
    const int id = state.messages[29].id;
    const ChatRowGeometry before = list()->geometryOf(id);
    // One unbroken run of 400 letters, so the text has to wrap inside a word to stay within the
    // bubble.
    state.messages[29].text = QString(400, u'w');
    show(state);
    const ChatRowGeometry longer = list()->geometryOf(id);
    EXPECT_GT(longer.height, before.height);
    // The view may keep a row height of its own; it must agree with the geometry the row is
    // painted from.
    EXPECT_EQ(list()->visualRect(list()->messageModel()->index(29)).height(), longer.height);
    state.isSelectModeEnabled = true;
    show(state);
    // Select mode leaves the text less width, so a geometry kept from before the switch would be
    // wrong.
    EXPECT_LT(list()->geometryOf(id).text.width(), longer.text.width());
    state = seededChat();
    show(state);
    // Going back to the first state gives the first height, so nothing of the longer text lingers.
    EXPECT_EQ(list()->geometryOf(id).height, before.height);

    // Regrouped in place and appended to: every row is laid out at the height it is drawn with.
    state.messages[29].isLastInGroup = false;
    // Message 31 continues message 30's group by the same author, so row 30 loses its wide gap at
    // the moment a new row is added below it.
    state.messages << message(31, *state.messages[29].author, QString(300, u'n'), true);
    show(state);
    const ChatMessageModel *model = list()->messageModel();
    // All rows are compared, since one stale height shifts everything beneath it.
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(list()->visualRect(model->index(row)).height(),
                  list()->geometryOf(model->messageAt(row).id).height)
            << "row " << row;
}

TEST_F(MeetingChatPanelTest, ABurstOfStatesIsDrawnOnce)
{
    auto state = seededChat();
    show(state);
    // Attached after the first thirty rows are in, so it counts the burst alone.
    QSignalSpy inserted(list()->messageModel(), &QAbstractItemModel::rowsInserted);
    // A hundred states are set one after another with no settle() between them, so the panel gets
    // no chance to draw in the middle.
    for (int id = 31; id <= 130; ++id) {
        state.messages << message(id, state.localUser, u"Burst %1"_s.arg(id));
        chat.set(state);
    }
    // An effect raised behind the burst must still arrive when the states before it are merged
    // into one.
    chat.raiseEffect(models::room_chat_effect::SetInputText{u"typed"_s});
    settle();
    // One signal for all hundred rows: the list went from 30 to 130 in a single insertion.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(list()->messageModel()->rowCount(), 130);
    EXPECT_EQ(input()->toPlainText(), u"typed"_s);
}

TEST_F(MeetingChatPanelTest, OnlyTheWebAddressInATextIsATapTarget)
{
    auto state = seededChat();
    state.messages[29].text = u"see https://example.com/a now"_s;
    show(state);
    const auto &m = state.messages[29];
    const ChatRowGeometry g = list()->geometryOf(m.id);
    QStringList found;
    // Probes the first line of the text every 2 px, 8 px below its top, and collects whatever
    // address lies under each point.
    for (int x = g.text.left(); x < g.text.right(); x += 2)
        if (const auto link = linkAt(m, g, QPoint(x, g.text.top() + 8), list()))
            found << *link;
    ASSERT_FALSE(found.isEmpty());
    // Many points hit the same address. Reduced to one entry, the list also shows that no other
    // target was found.
    found.removeDuplicates();
    EXPECT_EQ(found, QStringList{u"https://example.com/a"_s});
    EXPECT_FALSE(linkAt(m, g, g.text.topLeft() + QPoint(2, 8), list())) << "\"see\" is plain";
}

TEST_F(MeetingChatPanelTest, TheCloseButtonClosesTheSidePanel)
{
    show(seededChat());
    QTest::mouseClick(child(u"chatClose"_s), Qt::LeftButton);
    // The panel does not close itself; it calls the callback it was given and leaves the rest to
    // its owner.
    EXPECT_EQ(closed, 1);
}

TEST_F(MeetingChatPanelTest, FailuresAreToldAndAFailedOpenOffersRetryOnceThePanelShows)
{
    auto state = seededChat();
    // With the chat open, a failure concerns a single message, so it becomes a notice. The same
    // effect in a chat that failed to connect becomes a dialog below.
    state.connectionStatus = models::ChatConnectionStatus::connected;
    show(state);
    // A message that did not go out: a notice on the app's road, nothing modal.
    chat.raiseEffect(models::room_chat_effect::ShowFailure{Failure(UnknownFailure{})});
    settle();
    ASSERT_EQ(notices.state().alerts.size(), 1u);
    EXPECT_EQ(notices.state().alerts[0].title,
              failureMessage(Failure(UnknownFailure{}), Language::en));
    EXPECT_EQ(m_window.findChild<QWidget *>(u"errorDialog"_s), nullptr);

    // The chat did not open while its side panel was closed: told when the person opens it.
    panel->hide();
    state = {};
    state.connectionStatus = models::ChatConnectionStatus::failed;
    show(state);
    // Raised while the panel is hidden, so it has to be kept until the panel shows.
    chat.raiseEffect(models::room_chat_effect::ShowFailure{Failure(NotFoundFailure{})});
    settle();
    EXPECT_EQ(m_window.findChild<QWidget *>(u"errorDialog"_s), nullptr);
    panel->show();
    settle();
    auto *dialog = m_window.findChild<ui::ErrorDialog *>(u"errorDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), u"Error"_s);
    // The one alert is the notice from the first half of the test.
    EXPECT_EQ(notices.state().alerts.size(), 1u) << "the dialog, not a notice";
    QTest::mouseClick(childNamed<QWidget>(dialog, u"retry"_s), Qt::LeftButton);
    settle();
    EXPECT_EQ(reconnects, 1);
    // The veil fades out before it goes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_window.findChild<QWidget *>(u"errorDialog"_s) == nullptr; }));
    // The state still says the connection failed, so showing the panel again must not be enough to
    // bring the dialog back.
    panel->hide();
    panel->show();
    settle();
    EXPECT_EQ(m_window.findChild<QWidget *>(u"errorDialog"_s), nullptr) << "told once";
}

TEST_F(MeetingChatPanelTest, TheImageViewerPagesThroughTheChatsPictures)
{
    auto state = seededChat();
    // Messages 3, 18 and 26 now have pictures, which become pages 0, 1 and 2. The file in message
    // 14 does not count as one.
    state.messages[2].attachment = imageAttachment(2);
    state.messages[25].attachment = imageAttachment(3);
    show(state);
    // Created before the viewer, so the delay that hides the controls runs on this clock.
    kelvara::testing::ManualClock clock;
    auto *viewer = openChatImageViewer(panel, state.messages, state.messages[17]);
    ASSERT_TRUE(viewer);
    settle();
    // Opened from message 18, the middle of the three pages, so both arrows have somewhere to go.
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_TRUE(childNamed<QWidget>(viewer, u"previousImage"_s)->isVisible());
    EXPECT_TRUE(childNamed<QWidget>(viewer, u"nextImage"_s)->isVisible());
    EXPECT_EQ(childNamed<ui::KitLabel>(viewer, u"viewerAuthor"_s)->text(), u"Anna Petrova"_s);
    // Message 18 is 18 minutes after 09:05.
    EXPECT_EQ(childNamed<ui::KitLabel>(viewer, u"viewerTime"_s)->text(), u"03.02.2025, 09:23"_s);

    QTest::keyClick(viewer->pages(), Qt::Key_Left);
    EXPECT_EQ(viewer->currentIndex(), 0);
    QTest::keyClick(viewer->pages(), Qt::Key_Left);
    EXPECT_EQ(viewer->currentIndex(), 0) << "nothing before the first";

    // Exactly the hiding delay, with no movement of the pointer in between.
    clock.advance(std::chrono::milliseconds(ImageViewerPages::kControlsHideMs));
    EXPECT_FALSE(viewer->controlsShown());
    EXPECT_FALSE(childNamed<QWidget>(viewer, u"closeImageViewer"_s)->isVisible());
    // Two points: a pointer already resting on the first one moves nowhere.
    QTest::mouseMove(viewer->pages(), QPoint(100, 100));
    QTest::mouseMove(viewer->pages(), QPoint(120, 130));
    settle();
    EXPECT_TRUE(viewer->controlsShown());

    // From page 0, two steps reach the last page.
    QTest::keyClick(viewer->pages(), Qt::Key_Right);
    QTest::keyClick(viewer->pages(), Qt::Key_Right);
    clock.advance(std::chrono::milliseconds(ImageViewerPages::kControlsHideMs));
    EXPECT_FALSE(viewer->controlsShown());
    // One step too many: the page stays at 2, and a key that leads nowhere must not bring the
    // controls back.
    QTest::keyClick(viewer->pages(), Qt::Key_Right);
    EXPECT_EQ(viewer->currentIndex(), 2);
    EXPECT_FALSE(viewer->controlsShown()) << "no page past the last, and no controls either";

    // Turns null when the viewer is destroyed, which a plain pointer would not show.
    QPointer<ChatImageViewer> open(viewer);
    QTest::keyClick(viewer->pages(), Qt::Key_Escape);
    // The viewer is removed through a deferred deletion, which has to be delivered explicitly
    // here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(open);

    EXPECT_FALSE(openChatImageViewer(panel, state.messages, state.messages[0]))
        << "a message without a picture opens nothing";
}

TEST_F(MeetingChatPanelTest, DeletionAsksOnceInTheRightNumber)
{
    // The wording depends on the number of messages: one, or more than one.
    struct Case {
        int count;
        QString title;
        QString question;
    };
    const Case cases[] = {
        {1, u"Delete message"_s, u"Are you sure you want to delete this message?"_s},
        {2, u"Delete messages"_s, u"Are you sure you want to delete these messages?"_s},
    };
    for (const Case &c : cases) {
        int confirmed = 0;
        // The callback counts, so the test can tell a dismissed question from a confirmed one.
        QPointer<ui::DialogVeil> veil =
            confirmMessageDeletion(&m_window, c.count, [&] { ++confirmed; });
        ASSERT_TRUE(veil);
        EXPECT_EQ(childNamed<ui::KitLabel>(veil, u"deleteTitle"_s)->text(), c.title);
        EXPECT_EQ(childNamed<ui::KitLabel>(veil, u"deleteQuestion"_s)->text(), c.question);
        QTest::mouseClick(childNamed<QWidget>(veil, u"dismissDelete"_s), Qt::LeftButton);
        // Runs the deferred deletion now, so the pointer can be checked on the next line.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(veil);
        EXPECT_EQ(confirmed, 0);

        // Asked anew with the same counter: still 0 after the dismissal, it must come to exactly
        // 1.
        veil = confirmMessageDeletion(&m_window, c.count, [&] { ++confirmed; });
        QTest::mouseClick(childNamed<QWidget>(veil, u"confirmDelete"_s), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(confirmed, 1);
    }
    // Changed after the loop, so the cases above are checked in English and this one in Russian.
    setLanguage(Language::ru);
    QPointer<ui::DialogVeil> veil = confirmMessageDeletion(&m_window, 5, [] {});
    EXPECT_EQ(childNamed<ui::KitLabel>(veil, u"deleteQuestion"_s)->text(),
              u"Вы точно хотите удалить эти сообщения?"_s);
}

TEST_F(MeetingChatPanelTest, GrabsItsModesForAPersonToLookAt)
{
    auto state = seededChat();
    state.isSelectModeEnabled = true;
    // Both are the user's own messages, so the selection is one the panel would allow.
    state.selectedMessageIds = {26, 27};
    show(state);
    // The check asks no more than that a picture came out; how it looks is for a person to judge.
    EXPECT_FALSE(kelvara::testing::grabToPng(m_window, u"chat_panel_select_mode"_s).isEmpty());
    state = seededChat();
    // Message 27 is an own one. The edit bar, the size warning and an open menu go into one
    // picture.
    state.editingMessage = state.originalEditingMessage = state.messages[26];
    state.failure = Failure(FileTooLargeFailure{});
    show(state);
    ASSERT_NO_FATAL_FAILURE(clickRowPart(29, &ChatRowGeometry::more));
    ASSERT_TRUE(panel->openMenu());
    panel->openMenu()->finishAnimations();
    settle();
    EXPECT_FALSE(kelvara::testing::grabToPng(m_window, u"chat_panel_menu_editing"_s).isEmpty());
    state = seededChat();
    state.isSearchEnabled = true;
    state.searchQuery = u"plan"_s;
    // Four results, messages 4 to 7, so two authors' runs and an own-free stretch can be seen at
    // once.
    state.searchResultMessages = state.messages.mid(3, 4);
    show(state);
    EXPECT_FALSE(kelvara::testing::grabToPng(m_window, u"chat_panel_search"_s).isEmpty());
}

// Pictures of the panel for a person to look at: both languages, both themes, two sizes.
TEST(MeetingChatPanelLook, GrabsBothLanguagesThemesAndSizes)
{
    // Two sizes, two themes and two languages make eight pictures, each from a window built from
    // scratch.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)})
        for (const bool dark : {false, true})
            for (const Language language : {Language::en, Language::ru}) {
                QWidget window;
                // The theme and the language are put on the window before the panel is built
                // inside it, so the panel finds both from the start.
                ui::ThemeScope::install(&window, dark ? ui::ThemeExtensions::dark()
                                                      : ui::ThemeExtensions::light());
                new LocalizationScope(&window, LocalizedTexts(language));
                window.resize(size);
                // Declared before the panel and therefore destroyed after it, so the panel's
                // pointer to the holder stays valid for the panel's whole life.
                ChatHolder chat;
                auto state = seededChat();
                state.repliedMessage = state.messages[26];
                chat.set(state);
                // Lives on the stack although the window is its parent. Declared after the window,
                // it is destroyed first and leaves the window's children; the other way round the
                // window would delete it a second time.
                MeetingChatPanel panel({.chat = &chat}, &window);
                panel.setGeometry(size.width() - MeetingChatPanel::kWidth, 0,
                                  MeetingChatPanel::kWidth, size.height());
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                for (int i = 0; i < 3; ++i)
                    QApplication::processEvents();
                // The name spells out the mix, as in chat_panel_800x600_light_en, so no picture
                // overwrites another.
                const QString name = u"chat_panel_%1x%2_%3_%4"_s.arg(size.width())
                                         .arg(size.height())
                                         .arg(dark ? u"dark"_s : u"light"_s)
                                         .arg(language == Language::ru ? u"ru"_s : u"en"_s);
                EXPECT_FALSE(kelvara::testing::grabToPng(window, name).isEmpty())
                    << name.toStdString();
            }
}

} // namespace
