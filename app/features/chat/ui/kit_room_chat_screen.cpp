/*
 * Shows a room's chat and turns what the user does there into bloc events. The bloc's watch calls
 * render, which keeps a copy of the state, redraws the header and, when connected, builds the pane
 * once and refills it from that copy. Selecting and deleting only add events, so their effect
 * appears when a new state comes back. The picked image and the reply belong to this screen and
 * not to the bloc, so code that changes them must call renderPane itself.
 */
#include "features/chat/ui/kit_room_chat_screen.h"

#include "base/state/detach.h"
#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/pane_rules.h"
#include "core/config/platform_flags.h"
#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/ui/chat_message_menu.h"
#include "features/chat/ui/kit_room_chat_texts.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_picker.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;
namespace event = kelvara::models::chat_event;

namespace kelvara::chat {
namespace {

// One image at a time, which replaces the one before; the screen may be gone by the answer.
QCoro::Task<> pickInto(QPointer<KitRoomChatScreen> screen, platform::FilePicker *picker)
{
    auto picking = picker->pick(screen, {.kindName = u"Images"_s,
                                         .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s},
                                         .allowMultiple = false});
    const std::optional<QStringList> picked = co_await picking;
    // No answer and an empty list both leave the current attachment as it was.
    if (screen && picked && !picked->isEmpty())
        screen->setAttachment(picked->first());
}

ui::SvgIconButton *headerButton(const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new ui::SvgIconButton(icon, 20, {}, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

KitRoomChatScreen::KitRoomChatScreen(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_title(new QLabel(this))
    , m_clearSelection(
          headerButton(u"assets/new_icons/size20/ic_xmark.svg"_s, u"kitChatClearSelection"_s, this))
    , m_copySelection(
          headerButton(u"assets/new_icons/size20/ic_copy.svg"_s, u"kitChatCopySelection"_s, this))
    , m_body(new QStackedLayout)
{
    setObjectName(u"kitRoomChatScreen"_s);
    m_openedWith = rights();
    m_title->setObjectName(u"kitChatTitle"_s);
    QFont font = m_title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::Medium);
    m_title->setFont(font);
    // The header file declares these members as plain QWidget; the casts hold because headerButton
    // creates both as SvgIconButton.
    static_cast<ui::SvgIconButton *>(m_clearSelection)->setOnTap([this] {
        // An empty id with true ends the whole selection, whereas toggle() sends one message's id
        // with false.
        m_services.bloc->add(event::SelectMessage{{}, true});
    });
    static_cast<ui::SvgIconButton *>(m_copySelection)->setOnTap([this] {
        // Copied before the selection is ended, because selectedMessages() reads the ids from
        // m_state, which the next state replaces.
        copy(selectedMessages());
        m_services.bloc->add(event::SelectMessage{{}, true});
    });
    auto *header = new QWidget(this);
    header->setObjectName(u"kitChatHeader"_s);
    header->setFixedHeight(56);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    // Without a way back no button is made and m_back stays null, which is why renderHeader tests
    // it.
    if (m_services.back) {
        auto *back = headerButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s,
                                  u"kitChatBack"_s, header);
        back->setOnTap(m_services.back);
        m_back = back;
        row->addWidget(m_back);
    }
    row->addWidget(m_clearSelection);
    row->addWidget(m_title, 1);
    row->addWidget(m_copySelection);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addLayout(m_body, 1);
    // The first widget added to a stacked layout is its current one, so this blank page shows
    // until makePane switches to the pane.
    auto *empty = new QWidget(this);
    empty->setObjectName(u"kitChatEmptyBody"_s);
    m_body->addWidget(empty);

    // Watched only after the header and body are built, since render writes to both.
    m_services.bloc->watch(this, [this](const models::ChatBlocState &state) { render(state); });
    onLanguageChange(this, [this] { renderHeader(); });
}

KitRoomChatScreen::~KitRoomChatScreen() = default;

KitChatRights KitRoomChatScreen::rights() const
{
    KitChatRights now = m_services.rights ? m_services.rights() : KitChatRights{};
    now.isRoomOwner = m_openedWith.isRoomOwner;
    now.localUserId = m_state.localUser.id;
    return now;
}

void KitRoomChatScreen::render(const models::ChatBlocState &state)
{
    // Stored first: the header, the pane and the callbacks below read m_state rather than the
    // argument.
    m_state = state;
    renderHeader();
    // When a connection is lost later, the pane stays on screen with what it had; the header still
    // follows the state, but this path refills the pane only once connected again.
    if (state.connectionStatus != models::RoomChatConnectionStatus::connected)
        return;
    if (!m_pane)
        makePane();
    renderPane();
}

void KitRoomChatScreen::renderHeader()
{
    // With three messages selected the title reads "3", copy and close appear and the back button
    // gives up its place; with none the usual title and back button return.
    const bool selecting = !m_state.selectedMessageIds.isEmpty();
    m_clearSelection->setVisible(selecting);
    m_copySelection->setVisible(selecting);
    if (m_back)
        m_back->setVisible(!selecting);
    m_title->setText(selecting ? QString::number(m_state.selectedMessageIds.size())
                               : textsOf<KitRoomChatTexts>(this).title);
}

void KitRoomChatScreen::makePane()
{
    const bool compact = core::platformFlags().isCompactPlatform;
    // The pane is made once, so its user and last seen message are those of the first connected
    // state. A last read id of 0 or less leaves the seen mark unset.
    chat_kit::ChatConversationPane::Settings settings;
    settings.user = m_state.localUser;
    // The last read message as the server counted it when the chat opened.
    if (m_state.lastReadMessageId > 0)
        settings.lastSeenMessageId = QString::number(m_state.lastReadMessageId);
    chat_kit::ChatConversationPane::Callbacks callbacks;
    // A plain tap only adds to or takes from a selection that has begun; the first message is
    // selected through the menu.
    callbacks.onBubbleTap = [this](const ChatMessage &message, bool) {
        if (!m_state.selectedMessageIds.isEmpty())
            toggle(message, false);
    };
    // The pane's own clear leaves the selection: the header's buttons end it.
    callbacks.onClearSelection = [] {};
    // On compact platforms a long press opens the menu, but not during a selection. Elsewhere it
    // starts a reply, and the menu is reached by the secondary tap instead.
    callbacks.onBubbleLongPress = [this, compact](const ChatMessage &message, QPoint global, bool) {
        if (!compact)
            setRepliedMessage(message);
        else if (m_state.selectedMessageIds.isEmpty())
            openMenu(message, global);
    };
    if (!compact)
        callbacks.onBubbleSecondaryTap = [this](const ChatMessage &message, QPoint global, bool) {
            if (!m_state.selectedMessageIds.isEmpty())
                toggle(message, false);
            else
                openMenu(message, global);
        };
    // A row that comes into view is reported only while the list is at rest, so messages that
    // merely fly past during a scroll aren't marked.
    callbacks.onRowVisible = [this](const ChatMessage &message, bool visible, bool) {
        if (visible && message.status != models::ChatMessageStatus::seen &&
            !m_pane->view()->list()->scrolling())
            m_services.bloc->add(event::UpdateMessageStatus{message});
    };
    callbacks.onDeleteMessages = [this](const QStringList &ids) { confirmDeletion(ids); };
    callbacks.onCopyMessages = [this](const QList<ChatMessage> &messages) { copy(messages); };
    // An attachment decides the kind of event: "hi" typed with a picture attached goes out as one
    // SendImage with "hi" as its text, not as two messages. Either kind carries the reply.
    callbacks.onSend = [this](const models::PartialText &draft) {
        if (!m_attachments.isEmpty())
            m_services.bloc->add(event::SendImage{std::make_shared<const QString>(draft.text),
                                                  m_attachments.first(), m_reply});
        else
            m_services.bloc->add(event::SendTextMessage{
                std::make_shared<const models::PartialText>(draft), m_reply});
        // Cleared only after the event has been built from them; otherwise the next message would
        // repeat the picture and the reply.
        m_attachments.clear();
        m_reply.reset();
        renderPane();
    };
    callbacks.onAttach = [this] { pickImage(); };
    callbacks.onSwipeReply = [this](const ChatMessage &message) { setRepliedMessage(message); };
    callbacks.setRepliedMessage = [this](std::optional<ChatMessage> message) {
        setRepliedMessage(std::move(message));
    };
    callbacks.onRemoveAttachment = [this](int index) {
        // The index comes from the pane and removeAt needs one inside the list, so others are
        // ignored.
        if (index >= 0 && index < m_attachments.size())
            m_attachments.removeAt(index);
        renderPane();
    };
    m_pane = new chat_kit::ChatConversationPane(std::move(settings), std::move(callbacks), this);
    m_body->addWidget(m_pane);
    // Adding a page to a stacked layout doesn't show it, so the switch away from the blank page is
    // made here.
    m_body->setCurrentWidget(m_pane);
}

void KitRoomChatScreen::renderPane()
{
    // An attachment or a reply may be set before the chat is connected. It is kept in its member
    // and shown when render makes the pane and fills it.
    if (!m_pane)
        return;
    chat_kit::ChatConversationPane::Content content;
    content.messages = m_state.messages;
    content.selectedMessageIds = m_state.selectedMessageIds;
    content.selectedMessages = selectedMessages();
    content.attachments = m_attachments;
    content.repliedMessage = m_reply;
    m_pane->setContent(content);
}

QList<ChatMessage> KitRoomChatScreen::selectedMessages() const
{
    // The result follows the message list, not the order of selecting: with messages 9, 7, 3 and
    // first 3, then 7 selected, it is 7, 3. An id whose message is no longer listed is left out.
    QList<ChatMessage> selected;
    for (const auto &message : m_state.messages)
        if (m_state.selectedMessageIds.contains(message.id))
            selected.append(message);
    return selected;
}

void KitRoomChatScreen::setAttachment(const QString &path)
{
    // The list is replaced, not extended, so onSend can take first() as the whole attachment.
    m_attachments = {path};
    renderPane();
}

void KitRoomChatScreen::setRepliedMessage(std::optional<ChatMessage> message)
{
    // Setting a reply moves the cursor to the input so that typing can begin; clearing one leaves
    // the focus alone.
    const bool focus = message.has_value();
    m_reply = std::move(message);
    renderPane();
    if (focus && m_pane)
        m_pane->focusInput();
}

void KitRoomChatScreen::toggle(const ChatMessage &message, bool countAsOwn)
{
    // The menu's select entry passes true and skips this check, as the menu's entries were already
    // chosen by the rights. Taps on bubbles pass false and are checked anew each time.
    if (countAsOwn || kitChatCanToggle(rights(), message))
        m_services.bloc->add(event::SelectMessage{message.id, false});
}

void KitRoomChatScreen::confirmDeletion(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    // The question is asked over the window and may outlast this screen, so the handler captures
    // no this and holds the bloc weakly. The ids are copied: what is deleted is what was asked
    // about, even if the selection changes meanwhile.
    confirmMessageDeletion(window(), int(ids.size()), [bloc = std::weak_ptr(m_services.bloc), ids] {
        if (auto held = bloc.lock())
            held->add(event::DeleteMessages{ids});
    });
}

void KitRoomChatScreen::copy(const QList<ChatMessage> &messages)
{
    const QString text = chat_kit::messagesCopyText(messages);
    // With nothing to copy the notice is skipped too, so it isn't shown without a copy.
    if (!m_services.clipboard || text.isEmpty())
        return;
    m_services.clipboard->setText(text);
    ui::showTextCopiedNotice(this);
}

QMenu *KitRoomChatScreen::openMenu(const ChatMessage &message, QPoint global)
{
    const auto &texts = textsOf<ChatTexts>(this);
    auto *menu = new QMenu(this);
    menu->setObjectName(u"kitMessageMenu"_s);
    // The menu frees itself when it closes, so the returned pointer is good only while it is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool hasText = !chat_kit::messageText(message).isEmpty();
    for (const KitMessageMenuAction action : kitMessageMenu(rights(), message, hasText)) {
        switch (action) {
        case KitMessageMenuAction::copy:
            // The entries capture the message by value, because new states can replace the list
            // while the menu is open.
            menu->addAction(texts.copy, this, [this, message] { copy({message}); });
            break;
        case KitMessageMenuAction::remove:
            menu->addAction(texts.deleteMessage, this,
                            [this, id = message.id] { confirmDeletion({id}); });
            break;
        case KitMessageMenuAction::select:
            menu->addAction(texts.select, this, [this, message] { toggle(message, true); });
            break;
        case KitMessageMenuAction::reply:
            menu->addAction(texts.reply, this, [this, message] { setRepliedMessage(message); });
            break;
        }
    }
    // popup() returns at once, unlike exec(), so the chosen entry runs later from the event loop.
    menu->popup(global);
    return menu;
}

void KitRoomChatScreen::pickImage()
{
    // The pick runs on after this call returns, and its answer comes back through setAttachment.
    if (m_services.filePicker)
        detach(pickInto(this, m_services.filePicker), u"room chat image"_s);
}

} // namespace kelvara::chat
