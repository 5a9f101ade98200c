/*
 * Assembles the conversation pane: a stack showing either the message list or a centred notice, a
 * bottom area under it, and a jump-down button and a picture gallery laid over it. Messages enter
 * through setMessages(), and refresh() turns them into a change that the list applies from a given
 * item on. Theme, texts and user travel through m_scope, whose signals restyle the notice and lay
 * the list out again. The first refresh that leaves items in the list also plans a single scroll
 * to the unread banner.
 */
#include "chat_kit/chat_view.h"

#include "chat_kit/chat_gallery.h"
#include "chat_kit/chat_item_delegate.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/chat_scope.h"
#include "core/texts/localization_scope.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

// The scope must exist before the list, which is handed it, and m_config before both, as they read
// from it and the parameter has been moved from.
ChatView::ChatView(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_scope(
          new ChatScope(this, m_config.theme, ChatKitTexts::of(languageOf(parent)), m_config.user))
    , m_column(new QVBoxLayout(this))
    , m_stack(new QStackedLayout)
    , m_noMessages(new QLabel(this))
    , m_list(new ChatMessageList(m_scope, m_config.handlers, this))
{
    setObjectName(u"chatView"_s);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addLayout(m_stack, 1);
    m_noMessages->setObjectName(u"chatNoMessages"_s);
    m_noMessages->setAlignment(Qt::AlignCenter);
    m_noMessages->setWordWrap(true);
    m_noMessages->setContentsMargins(24, 0, 24, 0);
    m_stack->addWidget(m_noMessages);
    m_stack->addWidget(m_list);
    if (m_config.pictureOf)
        m_list->itemDelegate()->setPictureSource(m_config.pictureOf);
    m_list->itemDelegate()->setImagesAsCards(m_config.imagesAsCards);
    if (m_config.systemLookOf)
        m_list->itemDelegate()->setSystemLookSource(m_config.systemLookOf);
    // The button is looked up when the signal comes, as it is set after construction and may be
    // replaced.
    connect(m_list, &ChatMessageList::jumpDownShownChanged, this, [this](bool shown) {
        if (m_jumpDown)
            m_jumpDown->setVisible(shown);
    });
    connect(m_list, &ChatMessageList::imageTapped, this, &ChatView::openGallery);
    connect(m_scope, &ChatScope::textsChanged, this, [this] {
        m_noMessages->setText(m_scope->texts().noMessagesText);
        m_list->relayout();
    });
    const auto restyle = [this] {
        const auto &style = m_scope->theme().noMessagesStyle;
        m_noMessages->setFont(style.font());
        QPalette palette = m_noMessages->palette();
        palette.setColor(QPalette::WindowText, style.colorOr(Qt::gray));
        m_noMessages->setPalette(palette);
        m_list->relayout();
    };
    connect(m_scope, &ChatScope::themeChanged, this, restyle);
    // The items are built for a given user, so the same messages go through refresh() again.
    connect(m_scope, &ChatScope::userChanged, this, [this] {
        m_list->relayout();
        refresh();
    });
    // The scope signals only later changes, so the first style and text are applied by hand.
    restyle();
    m_noMessages->setText(m_scope->texts().noMessagesText);
    onLanguageChange(this, [this] { m_scope->setTexts(ChatKitTexts::of(languageOf(this))); });
    refresh();
}

ChatView::~ChatView() = default;

void ChatView::setMessages(const values::SharedList<models::ChatMessage> &messages)
{
    m_messages = messages;
    refresh();
}

void ChatView::setUser(const models::ChatUser &user)
{
    m_config.user = user;
    m_scope->setUser(user);
}

void ChatView::setTheme(const ChatViewTheme &theme)
{
    m_config.theme = theme;
    m_scope->setTheme(theme);
}

void ChatView::setSelection(bool active, const QStringList &selectedIds)
{
    m_list->setSelectionActive(active);
    m_list->setSelectedIds(selectedIds);
}

void ChatView::setBottomArea(QWidget *area)
{
    // Without this check, passing the current area again would delete the widget just handed in. A
    // null area only removes the old one.
    if (m_bottomArea == area)
        return;
    if (m_bottomArea)
        m_bottomArea->deleteLater();
    m_bottomArea = area;
    if (area) {
        area->setParent(this);
        m_column->addWidget(area);
    }
}

void ChatView::setJumpDownButton(QWidget *button)
{
    m_jumpDown = button;
    if (!button)
        return;
    button->setParent(this);
    // The list signals only changes, so its present state is read here. It may still report the
    // button as shown while the notice is up, hence the second condition.
    button->setVisible(m_list->jumpDownShown() && !showsNoMessages());
    placeOverlays();
}

bool ChatView::showsNoMessages() const
{
    return m_stack->currentWidget() == m_noMessages;
}

void ChatView::refresh()
{
    // Neither m_build nor the list is touched here: both keep their earlier items behind the
    // notice, so they stay in step for the next update().
    if (m_messages.isEmpty()) {
        m_stack->setCurrentWidget(m_noMessages);
        if (m_jumpDown)
            m_jumpDown->hide();
        return;
    }
    m_stack->setCurrentWidget(m_list);
    auto change = m_build.update(m_messages, {m_scope->user(), m_config.lastSeenMessageId,
                                              languageOf(this), QDateTime::currentDateTime()});
    // With five items in the list, a change from item 5 with an empty tail alters nothing and is
    // skipped. From item 3 with an empty tail it drops the last two, and from item 5 with a tail
    // it appends.
    if (change.firstItem < m_list->items().size() || !change.tail.isEmpty())
        m_list->replaceItemsFrom(change.firstItem, change.tail);
    scheduleBannerScroll();
}

void ChatView::scheduleBannerScroll()
{
    const bool wanted = m_config.lastSeenMessageId && !m_config.lastSeenMessageId->isEmpty();
    if (!wanted || m_bannerScrollDone || m_list->items().isEmpty())
        return;
    // Set when the scroll is planned, not when it happens, so refreshes during the wait plan no
    // second one. A scroll dropped because the view is hidden is not tried again.
    m_bannerScrollDone = true;
    // After the next frame, then the delay; dropped when the view is no longer shown.
    QTimer::singleShot(0, this, [this] {
        QTimer::singleShot(kBannerScrollDelayMs, this, [this] {
            if (!isVisible())
                return;
            // Looked up only now, since the items may have changed during the delay; without a
            // banner nothing scrolls and no signal goes out.
            const int index = m_list->itemIndexOf(kUnreadBannerKey);
            if (index < 0)
                return;
            m_list->scrollToItemIndex(index, ChatMessageList::Align::begin);
            Q_EMIT bannerScrolled();
        });
    });
}

void ChatView::openGallery(const models::ChatMessage &tapped)
{
    const auto *image = std::get_if<models::ChatImageMessage>(&tapped.content);
    if (!image)
        return;
    int start = -1;
    QList<QPixmap> pictures;
    for (int i = 0; i < m_build.gallery().size(); ++i) {
        const auto &entry = m_build.gallery()[i];
        // Both the message and the address must match, and the first match is kept.
        if (start < 0 && entry.messageId == tapped.id && entry.uri == image->uri)
            start = i;
        QPixmap picture;
        if (m_config.pictureOf) {
            for (const auto &message : m_messages) {
                if (message.id == entry.messageId) {
                    picture = m_config.pictureOf(message).picture;
                    break;
                }
            }
        }
        // A picture that is not there is appended as a null pixmap, so page numbers equal gallery
        // indexes and start stays right.
        pictures.append(picture);
    }
    // Closing first keeps a single gallery open; listeners then hear false before true.
    closeGallery();
    // An image without an entry opens at the first page.
    auto *gallery = new ChatGallery(std::move(pictures), std::max(0, start), this);
    m_galleryView = gallery;
    connect(gallery, &ChatGallery::closed, this, &ChatView::closeGallery);
    Q_EMIT galleryVisibleChanged(true);
}

void ChatView::redrawPictures()
{
    // A scroll area paints its contents on the viewport, so that is what must be updated. Rows
    // keep their heights.
    m_list->viewport()->update();
}

void ChatView::closeGallery()
{
    if (!m_galleryView)
        return;
    // Hidden at once because deletion waits for the event loop, which it must: this runs from the
    // gallery's own closed signal. The pointer is cleared before the signal, so a repeated close
    // returns early.
    m_galleryView->hide();
    m_galleryView->deleteLater();
    m_galleryView = nullptr;
    Q_EMIT galleryVisibleChanged(false);
}

void ChatView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void ChatView::placeOverlays()
{
    if (m_jumpDown) {
        const QRect area = m_list->geometry();
        const QSize size = m_jumpDown->sizeHint().expandedTo(QSize(40, 40));
        // QRect::right() is the last pixel inside, hence the + 1. For a list 400 wide at x = 0,
        // right() is 399, and a button 40 wide starts at 360 less the inset.
        m_jumpDown->setGeometry(area.right() - kJumpDownInset - size.width() + 1,
                                area.bottom() - kJumpDownInset - size.height() + 1, size.width(),
                                size.height());
        m_jumpDown->raise();
    }
    if (m_galleryView) {
        m_galleryView->setGeometry(rect());
        // Raised after the button, so that the gallery covers it.
        m_galleryView->raise();
    }
}

} // namespace kelvara::chat_kit
