#include "chat_kit/chat_conversation_pane.h"

#include "chat_kit/chat_input.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/chat_scope.h"
#include "chat_kit/jump_down_button.h"
#include "chat_kit/message_row_layout.h"
#include "chat_kit/pane_rules.h"
#include "core/texts/localization_scope.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"

#include <nlohmann/json.hpp>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;

namespace kelvara::chat_kit {
namespace {

QString metadataType(const ChatMessage &message)
{
    if (!message.metadata)
        return {};
    const auto &json = message.metadata->json();
    const auto found = json.find("type");
    return found != json.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

QLabel *label(const QString &name, QWidget *parent)
{
    auto *made = new QLabel(parent);
    made->setObjectName(name);
    return made;
}

} // namespace

ChatConversationPane::ChatConversationPane(Settings settings, Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_callbacks(std::move(callbacks))
    , m_view(nullptr)
    , m_composer(nullptr)
    , m_selectionBar(nullptr)
    , m_jumpDown(nullptr)
{
    setObjectName(u"chatConversationPane"_s);
    ChatView::Config config;
    config.user = m_settings.user;
    config.theme = m_settings.theme;
    config.lastSeenMessageId = m_settings.lastSeenMessageId;
    config.pictureOf = m_settings.pictureOf;
    config.imagesAsCards = m_settings.imagesAsCards;
    config.handlers.onListTap = m_callbacks.onClearSelection;
    config.handlers.onBubbleTap = m_callbacks.onBubbleTap;
    config.handlers.onBubbleLongPress = m_callbacks.onBubbleLongPress;
    config.handlers.onBubbleSecondaryTap = m_callbacks.onBubbleSecondaryTap;
    config.handlers.onRowVisible = m_callbacks.onRowVisible;
    config.handlers.replyTarget = m_callbacks.onSwipeReply;
    config.handlers.openLink = m_callbacks.openLink;
    // A quote leads to the message it quotes, at the top of the view.
    config.handlers.onReplyTap = [this](const ChatMessage &message) {
        if (!message.repliedMessage)
            return;
        const int index = m_view->list()->itemIndexOf(message.repliedMessage->id);
        if (index >= 0)
            m_view->list()->scrollToItemIndex(index, ChatMessageList::Align::begin);
    };
    config.handlers.onSystemAction = [this](const ChatMessage &message, int action) {
        if (metadataType(message) == u"confirmHelp"_s && m_callbacks.onAnswerConfirmHelp)
            m_callbacks.onAnswerConfirmHelp(action == 0);
    };
    config.systemLookOf = [this](const ChatMessage &message) {
        if (metadataType(message) == u"confirmHelp"_s && m_settings.confirmHelpAnswers.size() == 2)
            return SystemMessageLook{{}, m_settings.confirmHelpAnswers};
        return SystemMessageLook{chatLocalizationOf(m_view).systemMessageTitle, {}};
    };
    m_view = new ChatView(std::move(config), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);

    m_composer = makeComposer();
    m_view->setBottomArea(m_composer);
    m_jumpDown = new JumpDownButton(
        [this] {
            if (!m_content.messages.isEmpty())
                scrollToMessage(m_content.messages.first().id);
        },
        m_view);
    m_view->setJumpDownButton(m_jumpDown);
    m_selectionBar = makeSelectionBar();

    auto *bar = m_view->list()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // Older messages lie at the top of the list.
        if (value < kNearOldestDistance && m_callbacks.onNearOldest &&
            !m_content.messages.isEmpty())
            m_callbacks.onNearOldest();
    });
    onLanguageChange(this, [this] { renderSelection(); });
}

QWidget *ChatConversationPane::makeComposer()
{
    auto *area = new QWidget(m_view);
    area->setObjectName(u"chatComposer"_s);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(8);

    m_reply = new QWidget(area);
    m_reply->setObjectName(u"replyPreview"_s);
    auto *replyRow = new QHBoxLayout(m_reply);
    replyRow->setContentsMargins(0, 0, 0, 0);
    auto *accent = new QWidget(m_reply);
    accent->setFixedSize(4, 40);
    accent->setStyleSheet(u"background: #A23ADB; border-radius: 2px;"_s);
    replyRow->addWidget(accent);
    auto *replyText = new QVBoxLayout;
    m_replyAuthor = label(u"replyAuthor"_s, m_reply);
    m_replyText = label(u"replyText"_s, m_reply);
    replyText->addWidget(m_replyAuthor);
    replyText->addWidget(m_replyText);
    replyRow->addLayout(replyText, 1);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, {}, m_reply);
    close->setObjectName(u"closeReply"_s);
    close->setOnTap([this] {
        if (m_callbacks.setRepliedMessage)
            m_callbacks.setRepliedMessage(std::nullopt);
    });
    replyRow->addWidget(close);
    column->addWidget(m_reply);

    m_attachmentStrip = new QWidget(area);
    m_attachmentStrip->setObjectName(u"attachmentStrip"_s);
    m_attachmentRows = new QVBoxLayout(m_attachmentStrip);
    m_attachmentRows->setContentsMargins(0, 8, 0, 0);
    column->addWidget(m_attachmentStrip);

    m_input = new ChatInput({.onAttach =
                                 [this] {
                                     if (m_callbacks.onAttach)
                                         m_callbacks.onAttach();
                                 },
                             .onSend =
                                 [this](const models::PartialText &draft) {
                                     if (m_callbacks.onSend)
                                         m_callbacks.onSend(draft);
                                 },
                             .onFocusChange = {}},
                            area);
    column->addWidget(m_input);
    m_reply->hide();
    m_attachmentStrip->hide();
    return area;
}

QWidget *ChatConversationPane::makeSelectionBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(u"selectionBar"_s);
    bar->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    m_selectionCount = label(u"selectionCount"_s, bar);
    top->addWidget(m_selectionCount, 1);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, {}, bar);
    close->setObjectName(u"clearSelection"_s);
    close->setOnTap([this] {
        if (m_callbacks.onClearSelection)
            m_callbacks.onClearSelection();
    });
    top->addWidget(close);
    column->addLayout(top);
    const auto &texts = chatLocalizationOf(m_view);
    auto *copy =
        new ui::KitButton(ui::KitButtonKind::accent, texts.copy, ui::KitButtonScale::large, bar);
    copy->setObjectName(u"copySelected"_s);
    copy->setOnTap([this] {
        if (m_callbacks.onCopyMessages)
            m_callbacks.onCopyMessages(m_content.selectedMessages);
        if (m_callbacks.onClearSelection)
            m_callbacks.onClearSelection();
    });
    auto *remove = new ui::KitButton(ui::KitButtonKind::secondary, texts.remove,
                                     ui::KitButtonScale::large, bar);
    remove->setObjectName(u"deleteSelected"_s);
    remove->setOnTap([this] {
        if (m_callbacks.onDeleteMessages)
            m_callbacks.onDeleteMessages(m_content.selectedMessageIds);
        if (m_callbacks.onClearSelection)
            m_callbacks.onClearSelection();
    });
    for (auto *button : {copy, remove}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(button);
    }
    bar->hide();
    return bar;
}

void ChatConversationPane::setContent(const Content &content)
{
    m_content = content;
    m_view->setMessages(content.messages);
    m_view->setSelection(!content.selectedMessageIds.isEmpty(), content.selectedMessageIds);
    m_jumpDown->setBadge(unreadBadgeText(content.messages, m_settings.user));
    renderComposer();
    renderSelection();
}

void ChatConversationPane::renderComposer()
{
    const auto &reply = m_content.repliedMessage;
    m_reply->setVisible(reply.has_value());
    if (reply) {
        m_replyAuthor->setText(reply->author.firstName.value_or(QString()));
        m_replyText->setText(replyExcerpt(*reply, chatLocalizationOf(m_view)));
    }
    while (auto *item = m_attachmentRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_content.attachments.size(); ++i) {
        auto *row = new QWidget(m_attachmentStrip);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(QFileInfo(m_content.attachments[i]).fileName(), row), 1);
        auto *remove =
            new ui::SvgIconButton(u"assets/new_icons/size24/ic_trash.svg"_s, 20, {}, row);
        remove->setObjectName(u"removeAttachment"_s);
        remove->setOnTap([this, i] {
            if (m_callbacks.onRemoveAttachment)
                m_callbacks.onRemoveAttachment(i);
        });
        line->addWidget(remove);
        m_attachmentRows->addWidget(row);
    }
    const bool hasAttachments = !m_content.attachments.isEmpty();
    m_attachmentStrip->setVisible(hasAttachments);
    m_input->setHasAttachments(hasAttachments);
    m_input->setSendButtonMode(hasAttachments ? SendButtonVisibilityMode::always
                                              : SendButtonVisibilityMode::editing);
    // Over the limit nothing goes out until files are removed.
    m_input->setSendEnabled(m_content.sendEnabled);
}

void ChatConversationPane::renderSelection()
{
    const auto count = m_content.selectedMessageIds.size();
    m_selectionBar->setVisible(count > 0);
    if (count > 0) {
        m_selectionCount->setText(localizedTextsOf(this).selectedMessagesText(count));
        m_selectionBar->raise();
        m_selectionBar->setGeometry(0, 0, width(), m_selectionBar->sizeHint().height());
    }
}

void ChatConversationPane::setCustomBottomArea(QWidget *area)
{
    if (m_customBottom == area)
        return;
    if (m_customBottom)
        m_customBottom->deleteLater();
    m_customBottom = area;
    if (area) {
        m_composer->hide();
        area->setParent(m_view);
        if (auto *column = qobject_cast<QVBoxLayout *>(m_view->layout()))
            column->addWidget(area);
        area->show();
    } else {
        m_composer->show();
    }
}

void ChatConversationPane::focusInput()
{
    m_input->focusField();
}

void ChatConversationPane::scrollToMessage(const QString &messageId)
{
    const int index = m_view->list()->itemIndexOf(messageId);
    if (index >= 0)
        m_view->list()->scrollToItemIndex(index, ChatMessageList::Align::end);
}

void ChatConversationPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_selectionBar->isVisible())
        m_selectionBar->setGeometry(0, 0, width(), m_selectionBar->sizeHint().height());
}

} // namespace kelvara::chat_kit
