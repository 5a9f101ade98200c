/*
 * Draws the chat side panel from the holder's state and turns clicks into events sent back to that
 * holder. A new state waits in m_pending, passes through renderPending to render and is kept in
 * m_shown; the first is drawn at once, later ones when the frame pacer runs. render compares the
 * new state with the previous one to find changes of mode and new upload failures. An effect first
 * flushes the waiting state, then reaches the composer's input or showFailure. A language change
 * or a flip of the scrolled-away flag draws m_shown again.
 */
#include "features/chat/ui/meeting_chat_panel.h"

#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/ui/chat_composer.h"
#include "features/chat/ui/chat_image_viewer.h"
#include "features/chat/ui/chat_message_list.h"
#include "features/chat/ui/chat_message_menu.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/message_input_keys.h"
#include "features/chat/ui/scrolled_away_flag.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/painting/frame_pacer.h"
#include "ui_kit/text/text_runs.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace ev = models::chat_bloc_event;

namespace {

// The tint is handed over as a function of the widget, not as a fixed colour, so it comes from
// that widget's own theme colours.
ui::SvgIconButton *iconButton(const QString &asset, int size, const QString &name)
{
    auto *button = new ui::SvgIconButton(asset, size);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return button;
}

// Starts without text; renderEmptyState fills it in.
ui::KitLabel *emptyLabel(bool title)
{
    auto *label = new ui::KitLabel(
        {},
        [title](const QWidget *w) {
            return title ? ui::appTextStylesOf(w).medium16 : ui::appTextStylesOf(w).regular14;
        },
        [title](const QWidget *w) {
            return title ? ui::appUiColorsOf(w).textPrimary : ui::appUiColorsOf(w).textSecondary;
        });
    // Ignored drops the text's own width from the layout's sums, so a long text gets the width
    // that is there instead of asking for more.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

// services.chat must be set, as the constructor subscribes to it without a check; the other
// callbacks may be empty. Members are initialized in the order the header declares them, and some
// need earlier ones: m_list and m_empty take m_body as parent, and m_away takes m_list. Widgets
// made here without a parent get one when a layout takes them in.
MeetingChatPanel::MeetingChatPanel(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_selectBar(new QWidget)
    , m_deleteSelected(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                              ui::PriorityButtonStyle::primary))
    , m_cancelSelection(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                               ui::PriorityButtonStyle::primaryInvert))
    , m_titleRow(new QWidget)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_searchButton(iconButton(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, 24,
                                u"chatSearchButton"_s))
    , m_close(iconButton(u"assets/new_icons/size24/ic_xmark_large.svg"_s, 24, u"chatClose"_s))
    , m_leaveSearch(localizeText(new ui::AppTextButton, &ui::AppTextButton::setLabel,
                                 &ChatTexts::closeSearch))
    , m_searchBox(new QWidget)
    , m_search(new ui::AppTextField({.contentPadding = 16}))
    , m_clearSearch(iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, u"clearSearch"_s))
    , m_body(new QWidget)
    , m_list(new ChatMessageList(
          {.visible =
               [this](const models::MessageEntity &m) {
                   m_services.chat->add(ev::MessageVisibilityChanged{m});
               },
           .openMenu = [this](const models::MessageEntity &m,
                              QRect button) { showMenu(m, button); },
           .openImage =
               [this](const models::MessageEntity &m) {
                   // The viewer gets the chat's full message list with the tapped message, also
                   // when the tap was on a search result.
                   m_viewer = openChatImageViewer(this, m_services.chat->state().messages, m);
               },
           .download =
               [this](const models::MessageEntity &m) {
                   m_services.chat->add(ev::DownloadFile{m});
               },
           .select = [this](const models::MessageEntity &m) { selectRow(m); },
           .openLink =
               [this](const QString &address) {
                   // An address that webLinkUrl gives no URL for is dropped without a notice.
                   const auto url = ui::webLinkUrl(address);
                   if (url && m_services.openWebAddress)
                       m_services.openWebAddress(*url);
               }},
          m_body))
    , m_empty(new QWidget(m_body))
    , m_emptyTitle(emptyLabel(true))
    , m_emptyText(emptyLabel(false))
    , m_emptyIcon(nullptr)
    , m_jump(nullptr)
    , m_away(new ScrolledAwayFlag(m_list, this))
    , m_composer(
          new ChatComposer([this](models::RoomChatEvent e) { m_services.chat->add(std::move(e)); }))
{
    setObjectName(u"meetingChatPanel"_s);
    setFixedWidth(kWidth);

    // Select mode: Delete and Cancel, nothing else.
    m_deleteSelected->setObjectName(u"deleteSelected"_s);
    m_deleteSelected->setIconAsset(u"assets/new_icons/size20/ic_trash.svg"_s);
    m_deleteSelected->setButtonWidth(-1);
    m_deleteSelected->setOnTap([this] { m_services.chat->add(ev::DeleteSelectedMessages{}); });
    m_cancelSelection->setObjectName(u"cancelSelection"_s);
    m_cancelSelection->setIconAsset(u"assets/new_icons/size20/ic_xmark.svg"_s);
    m_cancelSelection->setButtonWidth(-1);
    m_cancelSelection->setOnTap([this] { m_services.chat->add(ev::DisableSelectMode{}); });
    auto *selectRow = new QHBoxLayout(m_selectBar);
    selectRow->setContentsMargins(24, 24, 24, 12);
    selectRow->setSpacing(12);
    // Equal stretch shares the bar evenly: 360 less the margins of 24 + 24 and the spacing of 12
    // leaves 300, so 150 for each button if its size limits allow.
    selectRow->addWidget(m_deleteSelected, 1);
    selectRow->addWidget(m_cancelSelection, 1);

    m_title->setObjectName(u"chatTitle"_s);
    m_title->setMaxLines(2);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_leaveSearch->setObjectName(u"closeSearch"_s);
    auto *titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(24, 24, 24, 12);
    titleRow->setSpacing(12);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_searchButton);
    titleRow->addWidget(m_close);
    titleRow->addWidget(m_leaveSearch);
    // Serves both entering and leaving search; the field is emptied before the toggle goes out, so
    // a search does not start with the last one's text.
    const auto toggleSearch = [this] {
        searchField()->clear();
        m_services.chat->add(ev::ToggleSearchMode{});
    };
    m_searchButton->setOnTap(toggleSearch);
    m_leaveSearch->setOnTap(toggleSearch);
    m_close->setOnTap([this] {
        if (m_services.closePanel)
            m_services.closePanel();
    });

    searchField()->setObjectName(u"chatSearch"_s);
    m_search->addTrailing(m_clearSearch);
    m_clearSearch->setOnTap([this] { searchField()->clear(); });
    m_clearSearch->hide();
    // Looks at the untrimmed text: a field holding only spaces still shows the clear button,
    // though the query sent for it is empty.
    connect(searchField(), &QLineEdit::textChanged, this,
            [this](const QString &text) { m_clearSearch->setVisible(!text.isEmpty()); });
    forwardSearchQuery(
        m_search, [this](const QString &query) { m_services.chat->add(ev::SearchMessage{query}); });
    auto *searchLayout = new QVBoxLayout(m_searchBox);
    searchLayout->setContentsMargins(24, 0, 24, 12);
    searchLayout->addWidget(m_search);

    // The empty list: an icon, a title and a text.
    m_empty->setObjectName(u"chatEmptyState"_s);
    m_emptyTitle->setObjectName(u"emptyTitle"_s);
    m_emptyText->setObjectName(u"emptyText"_s);
    m_emptyText->setMaxLines(4);
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_bubble_left_and_right.svg"_s, {}, 24);
    icon->setObjectName(u"emptyIcon"_s);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
    m_emptyIcon = icon;
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(24, 0, 24, 0);
    empty->setSpacing(8);
    empty->addStretch(1);
    empty->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    empty->addWidget(m_emptyTitle);
    empty->addWidget(m_emptyText);
    empty->addStretch(1);

    auto *jumpButton = ui::PriorityButton::iconOnly(u"assets/new_icons/size20/ic_arrow_down.svg"_s,
                                                    ui::PriorityButtonSize::medium,
                                                    ui::PriorityButtonStyle::primary);
    jumpButton->setObjectName(u"jumpToLatest"_s);
    jumpButton->setToolTip(textsOf<ChatTexts>(this).jumpToLatest);
    jumpButton->setOnTap([this] { m_list->scrollToNewest(); });
    m_jump = new ui::LabelBadge(jumpButton, {}, false, m_body);
    m_jump->setObjectName(u"jumpToLatestBadge"_s);
    m_jump->hide();
    // Redraws the same state, so render finds no change of mode and no new failure; only what
    // depends on the flag, the jump button, comes out different.
    connect(m_away, &ScrolledAwayFlag::changed, this, [this] {
        if (m_shown)
            render(*m_shown);
    });

    auto *bodyLayout = new QGridLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The list and the empty state share one grid cell; render shows exactly one of them.
    bodyLayout->addWidget(m_list, 0, 0);
    bodyLayout->addWidget(m_empty, 0, 0);
    m_body->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_selectBar);
    layout->addWidget(m_titleRow);
    layout->addWidget(m_searchBox);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_composer);

    m_services.chat->effects(this, [this](const models::RoomChatEffect &effect) {
        renderPending(); // an effect follows the state it came with
        if (const auto *failed = std::get_if<models::room_chat_effect::ShowFailure>(&effect))
            showFailure(failed->failure);
        else
            applyInputEffect(m_composer->input(), effect);
    });
    // Must exist before watch is called: the handler below uses the pacer both to draw the first
    // state and to request a frame for later ones.
    m_frames = new ui::FramePacer(this, [this] { renderPending(); });
    m_services.chat->watch(this, [this](const models::RoomChatState &state) {
        // A burst of states (a busy chat) is drawn once a frame, with the newest.
        m_pending = state;
        if (!m_shown)
            renderPending();
        else
            m_frames->request();
    });
    onLanguageChange(this, [this] {
        // The waiting state goes first so that m_shown is the newest; drawing again then reads the
        // texts in the new language.
        renderPending();
        if (m_shown)
            render(*m_shown);
    });
}

QLineEdit *MeetingChatPanel::searchField() const
{
    // Callers use the result without a check, so m_search has to stay a field whose input is a
    // QLineEdit, or this gives null.
    return qobject_cast<QLineEdit *>(m_search->input());
}

QString MeetingChatPanel::title() const
{
    return m_title->text();
}

ChatRights MeetingChatPanel::rights() const
{
    // Asked anew on each call, so a change of rights during the meeting counts from the next menu
    // or selection.
    return m_services.rights ? m_services.rights() : ChatRights{};
}

void MeetingChatPanel::renderPending()
{
    if (!m_pending)
        return;
    // Reported here because a draw can also come from an effect or a language change, outside the
    // pacer's own call.
    m_frames->ran();
    // Taken out and cleared before drawing: a state that arrives while render runs then lands in
    // an empty m_pending and stays there for the next frame instead of being wiped.
    const models::RoomChatState state = std::move(*m_pending);
    m_pending.reset();
    render(state);
}

void MeetingChatPanel::render(const models::RoomChatState &state)
{
    // Copied before m_shown is replaced, since state may be a reference to m_shown itself. m_shown
    // is then set before the widgets change: new list contents can move the scroll bar, flip
    // m_away and call render again from inside this one, and that inner call must draw the new
    // state.
    const std::optional<models::RoomChatState> previous = m_shown;
    m_shown = state;
    renderHeader(state);
    // Only on entering search; otherwise each state that arrives during a search would pull the
    // focus back to the field. It follows renderHeader, which has just made the field visible.
    if (state.isSearchEnabled && (!previous || !previous->isSearchEnabled))
        searchField()->setFocus();
    // A menu belongs to the list it was opened over: a change of mode takes it away.
    if (m_menu && previous &&
        (previous->isSearchEnabled != state.isSearchEnabled ||
         previous->isSelectModeEnabled != state.isSelectModeEnabled))
        m_menu->close();

    const auto &shown = state.isSearchEnabled ? state.searchResultMessages : state.messages;
    m_list->showMessages(shown,
                         {.localUserId = state.localUser.id,
                          .selectMode = state.isSelectModeEnabled,
                          .selectedIds = state.selectedMessageIds,
                          .query = state.isSearchEnabled ? state.searchQuery : QString(),
                          .language = languageOf(this)},
                         state.isSearchEnabled);
    m_list->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
    renderEmptyState(state);

    // Counted only while the button shows: a long chat is not walked on every message.
    const bool jumpShown = !state.isSearchEnabled && !shown.isEmpty() && m_away->value();
    // An empty text hides the badge but leaves the button. The label is set before
    // placeJumpButton, which reads the button's minimum size.
    const QString badge = jumpShown ? unreadBadgeText(unreadMessageCount(state)) : QString();
    m_jump->setLabel(badge);
    m_jump->setBadgeVisible(!badge.isEmpty());
    m_jump->setVisible(jumpShown);
    placeJumpButton();

    m_composer->setVisible(!state.isSearchEnabled && !state.isSelectModeEnabled);
    // Rendered even while hidden, so the composer is up to date when search or select mode ends.
    m_composer->render(state);

    // An upload that failed says why, once; one the person cancelled says nothing.
    const auto *failed = std::get_if<RequestFailure>(&state.uploadAttachmentStatus);
    // The notice belongs to the step into failure: if the state drawn before had already failed,
    // as when a new message arrives after the failure, nothing is said again.
    const bool failedBefore =
        previous && std::holds_alternative<RequestFailure>(previous->uploadAttachmentStatus);
    if (failed && failed->failure && !failed->failure->is<CancelledFailure>() && !failedBefore)
        notify(failureMessage(*failed->failure, languageOf(this)));
}

// Sets the texts on each draw, which is how a language change reaches them. Select mode wins over
// search: with both on, only the select bar shows, and the title row and the search box are
// hidden.
void MeetingChatPanel::renderHeader(const models::RoomChatState &state)
{
    const auto &texts = textsOf<ChatTexts>(this);
    m_deleteSelected->setLabel(texts.deleteSelected);
    m_cancelSelection->setLabel(texts.cancelSelection);
    const bool select = state.isSelectModeEnabled;
    m_selectBar->setVisible(select);
    m_titleRow->setVisible(!select);
    m_searchBox->setVisible(!select && state.isSearchEnabled);
    m_title->setText(state.isSearchEnabled                                   ? texts.searchMessages
                     : state.chatType == models::RoomChatType::broadcastChat ? texts.broadcastChat
                                                                             : texts.meetingChat);
    m_searchButton->setVisible(!state.isSearchEnabled);
    m_close->setVisible(!state.isSearchEnabled);
    m_leaveSearch->setVisible(state.isSearchEnabled);
    m_search->setHint(texts.searchHint);
}

void MeetingChatPanel::renderEmptyState(const models::RoomChatState &state)
{
    const auto &texts = textsOf<ChatTexts>(this);
    // The casts are unchecked and item 0 is taken to be the leading stretch, so the constructor
    // must keep this layout type, this icon type and that stretch in first place.
    auto *layout = static_cast<QVBoxLayout *>(m_empty->layout());
    auto *icon = static_cast<ui::SvgIcon *>(m_emptyIcon);
    const Qt::Alignment align = state.isSearchEnabled ? Qt::AlignLeft : Qt::AlignHCenter;
    if (state.isSearchEnabled) {
        icon->setAsset(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s);
        m_emptyTitle->setText(texts.nothingFound);
        m_emptyText->setText(texts.noMessagesForQuery);
        // From the top: 148 px, then the search texts.
        layout->setStretch(0, 0);
        layout->itemAt(0)->spacerItem()->changeSize(0, 148, QSizePolicy::Minimum,
                                                    QSizePolicy::Fixed);
    } else {
        icon->setAsset(u"assets/new_icons/size24/ic_bubble_left_and_right.svg"_s);
        const bool broadcast = state.chatType == models::RoomChatType::broadcastChat;
        m_emptyTitle->setText(broadcast ? texts.broadcastChatEmpty : texts.meetingChatEmpty);
        m_emptyText->setText(broadcast ? texts.broadcastChatEmptyText : texts.meetingChatEmptyText);
        // Undoes the search layout, as the same spacer serves both modes: equal stretch above and
        // below puts the icon and texts in the middle again.
        layout->itemAt(0)->spacerItem()->changeSize(0, 0, QSizePolicy::Minimum,
                                                    QSizePolicy::Expanding);
        layout->setStretch(0, 1);
    }
    // The icon is moved by the layout, while the labels fill the row's width and move the text
    // inside themselves.
    layout->setAlignment(m_emptyIcon, align);
    m_emptyTitle->setAlignment(align | Qt::AlignVCenter);
    m_emptyText->setAlignment(align | Qt::AlignVCenter);
    // Resizing a spacer does not tell its layout, so without this the old positions could stay.
    layout->invalidate();
}

void MeetingChatPanel::selectRow(const models::MessageEntity &message)
{
    // A row the user may not manage is passed over silently, as the selection is there to be
    // deleted.
    if (canManageMessage(rights(), message, m_services.chat->state().localUser.id))
        m_services.chat->add(ev::SelectMessage{message});
}

void MeetingChatPanel::showMenu(const models::MessageEntity &message, QRect button)
{
    const auto &state = m_services.chat->state();
    const auto actions =
        messageMenuActions(message, state.localUser.id, rights(), state.mutedUsersIds);
    // The message is captured by value because the menu outlives this call, and the list may
    // change while it is open.
    m_menu = openMessageMenu(m_body, button, actions,
                             [this, message](MessageMenuAction action) { act(action, message); });
}

// Turns the chosen action into an event for the holder; only copying is done here. Editing and
// muting need the message's author and do nothing without one.
void MeetingChatPanel::act(MessageMenuAction action, const models::MessageEntity &message)
{
    auto *chat = m_services.chat;
    switch (action) {
    case MessageMenuAction::reply:
        chat->add(ev::SetRepliedMessage{message});
        break;
    case MessageMenuAction::edit:
        if (message.author)
            chat->add(ev::SetEditingMessage{message});
        break;
    case MessageMenuAction::copy:
        // An empty text, as a message may have with only a file, leaves the clipboard as it was.
        if (!message.text.isEmpty())
            QGuiApplication::clipboard()->setText(message.text);
        break;
    case MessageMenuAction::select:
        chat->add(ev::EnableSelectMode{message});
        break;
    case MessageMenuAction::remove:
        chat->add(ev::DeleteMessages{{message.id}});
        break;
    case MessageMenuAction::mute:
    case MessageMenuAction::unMute:
        // Both actions send one event; its flag is true to mute and false to unmute.
        if (message.author)
            chat->add(ev::ToggleMuteUser{*message.author, action == MessageMenuAction::mute});
        break;
    }
}

void MeetingChatPanel::notify(const QString &title)
{
    ui::showInAppNotification(this, title, core::NotificationKind::critical);
}

void MeetingChatPanel::showFailure(const Failure &failure)
{
    // The holder's current connection status decides the way: if it is not failed, the failure
    // becomes a notice at once. Otherwise it is kept for the dialog, where a later one replaces an
    // earlier one still waiting.
    if (m_services.chat->state().connectionStatus != models::ChatConnectionStatus::failed) {
        notify(failureMessage(failure, languageOf(this)));
        return;
    }
    m_openFailure = failure;
    if (isVisible())
        tellOpenFailure();
}

void MeetingChatPanel::tellOpenFailure()
{
    // Taken out before the checks, so one failure is told at most once. While a dialog is open a
    // further failure is dropped rather than stacked; the QPointer turns null when the dialog is
    // destroyed, which lets the next one through.
    const std::optional<Failure> failure = std::exchange(m_openFailure, std::nullopt);
    if (!failure || m_openFailureDialog)
        return;
    ui::ErrorDialogOptions options;
    if (m_services.reconnect)
        options.onRetry = m_services.reconnect;
    m_openFailureDialog =
        ui::showErrorDialog(this, failureMessage(*failure, languageOf(this)), std::move(options));
}

void MeetingChatPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later: the side panel finishes opening first.
    QMetaObject::invokeMethod(
        this, [this] { tellOpenFailure(); }, Qt::QueuedConnection);
}

void MeetingChatPanel::placeJumpButton()
{
    // The button is in no layout, so it is placed by hand, 24 px from the right edge and 16 px
    // from the bottom. In a body of 360 by 500, a 40 by 40 button goes to x = 296, y = 444; a
    // wider badge moves x left, keeping the right edge.
    const QSize size = m_jump->minimumSize().expandedTo(QSize(40, 40));
    m_jump->setGeometry(m_body->width() - 24 - size.width(), m_body->height() - 16 - size.height(),
                        size.width(), size.height());
    m_jump->raise();
}

bool MeetingChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    // render places the button only when a state is drawn, so a resize in between has to move it
    // too. The event is still passed on.
    if (watched == m_body && event->type() == QEvent::Resize)
        placeJumpButton();
    return QWidget::eventFilter(watched, event);
}

void MeetingChatPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::chat
