#include "features/support/ui/support_chat_screen.h"

#include "base/state/detach.h"
#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/pane_rules.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/support/domain/support_texts.h"
#include "features/support/state/support_chat_composer.h"
#include "features/support/ui/support_conversation.h"
#include "features/support/ui/support_rating_block.h"
#include "features/support/ui/support_screen_texts.h"
#include "platform/clipboard/clipboard.h"
#include "platform/url_launcher/url_launcher.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;
namespace event = kelvara::models::support_chat_event;

namespace kelvara::support {
namespace {

constexpr int kMenuLeftOfPointer = 200;

// A mail address opens only where the system has a mail program.
QCoro::Task<> openMailWhenHandled(platform::UrlLauncher *launcher, QUrl url)
{
    if (co_await launcher->canOpen(url))
        launcher->openMailAddress(url);
}

QLabel *label(const QString &name, int pixelSize, int weight, QWidget *parent)
{
    auto *made = new QLabel(parent);
    made->setObjectName(name);
    QFont font = made->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    made->setFont(font);
    return made;
}

} // namespace

SupportChatScreen::SupportChatScreen(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_header(new QWidget(this))
    , m_title(label(u"supportTitle"_s, 28, 500, m_header))
    , m_subtitle(label(u"supportSubtitle"_s, 14, 400, m_header))
    , m_avatar(new ui::UserAvatar({}, 20, false, m_header))
    , m_selectionClose(
          new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, {}, m_header))
    , m_selectionCopy(
          new ui::SvgIconButton(u"assets/new_icons/size20/ic_copy.svg"_s, 20, {}, m_header))
    , m_loading(new ui::LoadingSpinner(32, {}, 2.5, this))
{
    m_composer = new SupportChatComposer(
        {.add = m_services.add,
         .language = [this] { return languageOf(this); },
         .rateAfterThanks = m_services.rateAfterThanks,
         .picker = m_services.filePicker,
         .showNotice =
             [this](const SupportChatComposer::Notice &notice) {
                 ui::showInAppNotification(
                     this, notice.title, core::NotificationKind::critical,
                     {.icon = u"assets/glyphs/error.svg"_s, .description = notice.description});
             }},
        this);
    m_composer->setOnChanged([this] {
        renderPane();
        if (m_rating)
            m_rating->render();
    });
    setObjectName(u"supportChatScreen"_s);
    m_header->setObjectName(u"supportHeader"_s);
    m_header->setFixedHeight(56);
    m_selectionClose->setObjectName(u"headerClearSelection"_s);
    m_selectionCopy->setObjectName(u"headerCopySelection"_s);
    static_cast<ui::SvgIconButton *>(m_selectionClose)->setOnTap([this] {
        m_services.add(event::SelectMessage{.id = {}, .unselectAll = true});
    });
    static_cast<ui::SvgIconButton *>(m_selectionCopy)->setOnTap([this] {
        copy(selectedMessages());
        m_services.add(event::SelectMessage{.id = {}, .unselectAll = true});
    });
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(16, 0, 16, 0);
    headerRow->setSpacing(12);
    headerRow->addWidget(m_selectionClose);
    headerRow->addWidget(m_avatar);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    headerRow->addLayout(titles, 1);
    headerRow->addWidget(m_selectionCopy);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);

    const auto &texts = textsOf<SupportTexts>(parent);
    chat_kit::ChatConversationPane::Settings settings;
    settings.confirmHelpAnswers = {texts.problemSolved, texts.problemNotSolved};
    settings.imagesAsCards = true;
    if (m_services.fetchPicture) {
        m_pictures = new chat_kit::ChatPictures(m_services.fetchPicture, this);
        settings.pictureOf = [this](const ChatMessage &message) {
            return m_pictures->of(message, languageOf(this));
        };
        connect(m_pictures, &chat_kit::ChatPictures::changed, this, [this] {
            if (m_pane)
                m_pane->view()->redrawPictures();
        });
    }
    chat_kit::ChatConversationPane::Callbacks callbacks;
    callbacks.onBubbleTap = [this](const ChatMessage &message, bool mine) {
        if (!m_state.selectedMessageIds.isEmpty() && mine)
            m_services.add(event::SelectMessage{.id = message.id, .unselectAll = false});
    };
    callbacks.onClearSelection = [this] {
        if (!m_state.selectedMessageIds.isEmpty())
            m_services.add(event::SelectMessage{.id = {}, .unselectAll = true});
    };
    callbacks.onBubbleLongPress = [this](const ChatMessage &message, QPoint, bool) {
        setRepliedMessage(message);
    };
    callbacks.onBubbleSecondaryTap = [this](const ChatMessage &message, QPoint global, bool mine) {
        if (!m_state.selectedMessageIds.isEmpty()) {
            if (mine)
                m_services.add(event::SelectMessage{.id = message.id, .unselectAll = false});
            return;
        }
        openMenu(message, global, mine);
    };
    callbacks.onRowVisible = [this](const ChatMessage &message, bool visible, bool mine) {
        if (!visible || mine || message.status == models::ChatMessageStatus::seen ||
            message.author.id == u"system"_s || m_pane->view()->list()->scrolling())
            return;
        m_services.add(event::UpdateMessageStatus{message.remoteId.value_or(message.id)});
    };
    callbacks.onDeleteMessages = [this](const QStringList &ids) {
        m_services.add(event::DeleteMessages{ids});
    };
    callbacks.onCopyMessages = [this](const QList<ChatMessage> &messages) { copy(messages); };
    callbacks.onSend = [this](const models::PartialText &draft) {
        m_composer->sendSupportMessageWithAttachments(draft);
    };
    callbacks.onAttach = [this] {
        detach(m_composer->pickSupportAttachments(this), u"support attachments"_s);
    };
    callbacks.onAnswerConfirmHelp = [this](bool solved) {
        m_composer->answerProblemSolved(solved);
    };
    callbacks.onSwipeReply = [this](const ChatMessage &message) { setRepliedMessage(message); };
    callbacks.setRepliedMessage = [this](std::optional<ChatMessage> message) {
        setRepliedMessage(std::move(message));
    };
    callbacks.onRemoveAttachment = [this](int index) { m_composer->removeAttachment(index); };
    callbacks.openLink = [this](const QUrl &url) { openLink(url); };
    callbacks.onNearOldest = [this] {
        if (!m_state.loadingMoreMessages && m_state.totalMessages &&
            m_state.messages.size() < *m_state.totalMessages)
            m_services.add(event::FetchHistory{});
    };

    // The last seen message is taken once, from the first state.
    m_services.watch(this, [this, settings = std::move(settings), callbacks = std::move(callbacks),
                            column](const models::SupportChatState &state) mutable {
        if (!m_pane) {
            settings.user = state.localUser;
            settings.lastSeenMessageId = lastSeenSupportMessageId(state.messages);
            m_pane =
                new chat_kit::ChatConversationPane(std::move(settings), std::move(callbacks), this);
            column->addWidget(m_pane, 1);
        }
        render(state);
    });
    onLanguageChange(this, [this] {
        if (m_pane)
            render(m_state);
    });
}

SupportChatScreen::~SupportChatScreen() = default;

void SupportChatScreen::render(const models::SupportChatState &state)
{
    const bool caseEnded = m_state.rateSupportAgent && !state.rateSupportAgent;
    m_state = state;
    if (caseEnded && m_rating)
        m_pane->setCustomBottomArea(nullptr);
    renderHeader();
    renderPane();
    renderBottom();
    m_loading->setVisible(state.connectionStatus == models::SupportChatConnectionStatus::loading);
    m_loading->move((width() - m_loading->width()) / 2, (height() - m_loading->height()) / 2);
    m_loading->raise();
}

void SupportChatScreen::renderHeader()
{
    const auto &texts = textsOf<SupportScreenTexts>(this);
    const bool selecting = !m_state.selectedMessageIds.isEmpty();
    m_selectionClose->setVisible(selecting);
    m_selectionCopy->setVisible(selecting);
    const auto &agent = m_state.supportAgent;
    m_avatar->setVisible(!selecting && agent.has_value());
    m_subtitle->setVisible(!selecting && agent.has_value());
    if (selecting) {
        m_title->setText(QString::number(m_state.selectedMessageIds.size()));
    } else if (agent) {
        m_avatar->setName(agent->firstName.value_or(QString()));
        m_title->setText(agent->firstName.value_or(QString()));
        m_subtitle->setText(texts.supportAgent);
    } else {
        m_title->setText(texts.title);
    }
}

void SupportChatScreen::renderPane()
{
    if (!m_pane)
        return;
    chat_kit::ChatConversationPane::Content content;
    content.messages = decorateSupportMessages(m_state.messages, textsOf<SupportScreenTexts>(this));
    content.selectedMessageIds = m_state.selectedMessageIds;
    content.selectedMessages = selectedMessages();
    content.attachments = m_composer->attachments();
    content.repliedMessage = m_composer->replyTarget();
    content.sendEnabled = m_composer->canSend();
    m_pane->setContent(content);
}

void SupportChatScreen::renderBottom()
{
    if (!m_pane)
        return;
    if (m_state.rateSupportAgent) {
        if (!m_rating) {
            m_rating = new SupportRatingBlock(*m_composer);
            m_pane->setCustomBottomArea(m_rating);
        }
        return;
    }
    if (m_state.status == models::TicketStatus::canceled) {
        if (!m_rejected) {
            auto *rejected = new QWidget;
            rejected->setObjectName(u"supportRejected"_s);
            auto *row = new QHBoxLayout(rejected);
            row->setContentsMargins(16, 16, 16, 16);
            row->addStretch();
            row->addWidget(new ui::SvgIconButton(u"assets/glyphs/error.svg"_s, 32, {}, rejected));
            row->addSpacing(16);
            auto *text = label(u"rejectedText"_s, 16, 500, rejected);
            text->setText(textsOf<SupportScreenTexts>(this).rejected);
            row->addWidget(text);
            row->addStretch();
            m_rejected = rejected;
            m_pane->setCustomBottomArea(rejected);
        }
        return;
    }
    if (m_rating || m_rejected)
        m_pane->setCustomBottomArea(nullptr);
}

QList<ChatMessage> SupportChatScreen::selectedMessages() const
{
    QList<ChatMessage> selected;
    for (const auto &message : m_state.messages) {
        if (m_state.selectedMessageIds.contains(message.id))
            selected.append(message);
    }
    return selected;
}

void SupportChatScreen::addAttachments(const QStringList &paths)
{
    m_composer->addAttachments(paths);
}

void SupportChatScreen::setRepliedMessage(std::optional<ChatMessage> message)
{
    const bool focus = message.has_value();
    m_composer->setReplyTarget(std::move(message));
    if (focus && m_pane)
        m_pane->focusInput();
}

void SupportChatScreen::copy(const QList<ChatMessage> &messages)
{
    const QString text = chat_kit::messagesCopyText(messages);
    if (!m_services.clipboard || text.isEmpty())
        return;
    m_services.clipboard->setText(text);
    ui::showTextCopiedNotice(this);
}

void SupportChatScreen::openMenu(const ChatMessage &message, QPoint global, bool mine)
{
    const auto &texts = textsOf<SupportScreenTexts>(this);
    auto *menu = new QMenu(this);
    menu->setObjectName(u"supportMessageMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(200);
    menu->addAction(texts.reply, this, [this, message] { setRepliedMessage(message); });
    if (!chat_kit::messageText(message).isEmpty())
        menu->addAction(texts.copy, this, [this, message] { copy({message}); });
    if (mine) {
        menu->addAction(texts.select, this, [this, id = message.id] {
            m_services.add(event::SelectMessage{.id = id, .unselectAll = false});
        });
        menu->addAction(texts.remove, this,
                        [this, id = message.id] { m_services.add(event::DeleteMessages{{id}}); });
    }
    // The user's own messages sit at the right: the menu opens to the pointer's left.
    menu->popup(mine ? global - QPoint(kMenuLeftOfPointer, 0) : global);
}

void SupportChatScreen::openLink(const QUrl &url)
{
    if (!m_services.urlLauncher)
        return;
    if (url.scheme() == u"mailto"_s)
        detach(openMailWhenHandled(m_services.urlLauncher, url), u"support mail link"_s);
    else
        m_services.urlLauncher->openWebAddress(url);
}

} // namespace kelvara::support
