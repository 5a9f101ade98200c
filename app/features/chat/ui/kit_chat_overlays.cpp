/*
 * Shows chat on top of the meeting and lets the user write without opening the full chat. The
 * preview cards and the unread badge both watch a ChatBloc and redraw from its messages, without
 * changing anything in it. Writing goes the other way: openChatTextSheet wraps ChatReplySheet in a
 * bottom sheet, whose callback dismisses the veil and adds a SendTextMessage to the bloc. A tapped
 * card only reports its message through the overlay's callback, so the overlay's owner decides how
 * the reply is written.
 */
#include "features/chat/ui/kit_chat_overlays.h"

#include "chat_kit/pane_rules.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/ui/kit_room_chat_texts.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/dialogs/bottom_sheet.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;

namespace kelvara::chat {
namespace {

// Also the badge's least width, so a short count becomes a circle rather than a narrow pill.
constexpr int kBadgeHeight = 18;

} // namespace

// Over the button it decorates: a child paints after its parent, so the badge needs its own.
class ChatButtonBadge::BadgeMark final : public QWidget {
public:
    explicit BadgeMark(ChatButtonBadge &owner)
        : QWidget(&owner)
        , m_owner(owner)
    {
        // The mark covers the whole button, so without this it would take the clicks meant for it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_owner.paintMark(painter);
    }

private:
    ChatButtonBadge &m_owner;
};

namespace {

// One preview: a bordered card with the author above up to four lines of the message.
class PreviewCard final : public QWidget {
public:
    PreviewCard(const ChatMessage &message, bool front, std::function<void()> onTap,
                QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        // The style sheet below selects the card by this name, which keeps the border off the
        // labels inside.
        setObjectName(u"chatPreviewCard"_s);
        // Its own height, however many cards the list holds: the list scrolls instead.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A QWidget subclass with no painting of its own needs this to show a style sheet's
        // background and border.
        setAttribute(Qt::WA_StyledBackground);
        const auto &colors = ui::appUiColorsOf(parent);
        setStyleSheet(u"#chatPreviewCard { border: 1px solid %1; border-radius: 12px; "
                      "background: %2; } QLabel { color: %3; }"_s.arg(colors.outlineStrong.name(),
                                                                      colors.cardBackground.name(),
                                                                      colors.textPrimary.name()));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(2);
        auto *title = new QLabel(message.author.firstName.value_or(QString()), this);
        title->setObjectName(u"previewTitle"_s);
        QFont bold = title->font();
        bold.setWeight(QFont::DemiBold);
        title->setFont(bold);
        auto *text = new QLabel(this);
        text->setObjectName(u"previewText"_s);
        text->setWordWrap(true);
        const QString words =
            chatPreviewText(message, chat_kit::ChatKitTexts::of(languageOf(parent)));
        // Elided as if it were one line of 4 x 260 = 1040 px, the room that four card lines offer.
        text->setText(
            QFontMetrics(text->font()).elidedText(words, Qt::ElideRight, 4 * kMaxLineWidth));
        // Word wrap leaves gaps at the line ends, so even 1040 px of words can run into a fifth
        // line; the height limit cuts that off.
        text->setMaximumHeight(4 * QFontMetrics(text->font()).lineSpacing());
        column->addWidget(title);
        column->addWidget(text);
        if (!front) {
            auto *faded = new QGraphicsOpacityEffect(this);
            faded->setOpacity(RecentChatOverlay::kFadedOpacity);
            setGraphicsEffect(faded);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

private:
    // 300 less 40 gives 260 px: the 40 equals the card's two 16 px margins plus the 8 px kept for
    // the scrollbar.
    static constexpr int kMaxLineWidth = RecentChatOverlay::kMaxSize.width() - 40;
    std::function<void()> m_onTap;
};

} // namespace

QString chatPreviewText(const ChatMessage &message, const chat_kit::ChatKitTexts &texts)
{
    if (const auto *text = std::get_if<models::ChatTextMessage>(&message.content))
        return text->text;
    // A caption that is present but empty counts as none, so the photo word stands in for it and
    // the card isn't left blank.
    if (const auto *image = std::get_if<models::ChatImageMessage>(&message.content))
        return image->text && !image->text->isEmpty() ? *image->text : texts.photoKind;
    return texts.messageKind;
}

RecentChatOverlay::RecentChatOverlay(const std::shared_ptr<ChatBloc> &bloc,
                                     std::function<void(const ChatMessage &)> onReply,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onReply(std::move(onReply))
    , m_cards(new QVBoxLayout)
{
    setObjectName(u"recentChatOverlay"_s);
    setMaximumSize(kMaxSize);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    m_cards->setContentsMargins(0, 0, 8, 0); // room for the scrollbar
    m_cards->setSpacing(8);
    // This gives m_cards its owner and its parent widget. render() creates the cards in that
    // widget, so it has to happen before the bloc is watched.
    inner->setLayout(m_cards);
    scroll->setWidget(inner);
    // The meeting shows through between the cards: setWidget turned filling on.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // A thin bar over a faint track: the meeting is what shows.
    const auto &colors = ui::appUiColorsOf(parent);
    QColor track = colors.textPrimary;
    track.setAlphaF(0.4F);
    // The colour is written as HexArgb because the plain name() form would drop the 0.4 alpha and
    // draw a solid handle.
    scroll->verticalScrollBar()->setStyleSheet(
        u"QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"_s.arg(
            track.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->addWidget(scroll);
    bloc->watch(this, [this](const models::ChatBlocState &state) { render(state.messages); });
}

QList<QWidget *> RecentChatOverlay::cards() const
{
    QList<QWidget *> found;
    // The stretch at the end of the layout has no widget, so it is passed over and just the cards
    // come back, top to bottom.
    for (int i = 0; i < m_cards->count(); ++i)
        if (QWidget *card = m_cards->itemAt(i)->widget())
            found.append(card);
    return found;
}

void RecentChatOverlay::render(const QList<ChatMessage> &messages)
{
    // Only a changed list is laid out again: the cards on screen stay where they are.
    if (messages == m_shown)
        return;
    m_shown = messages;
    // Deleting a layout item doesn't delete its widget, so the card goes first. For the closing
    // stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Made in the list's own widget: one moved there from the overlay stays hidden when the
    // overlay was hidden as it came.
    for (qsizetype i = 0; i < messages.size(); ++i) {
        // The tap handler below captures a copy of the message, so a card keeps what it shows and
        // replies to independently of the list. Index 0 is the front card, which relies on the
        // bloc's list being newest first.
        const ChatMessage &message = messages[i];
        m_cards->addWidget(new PreviewCard(
            message, i == 0, [this, message] { m_onReply(message); }, m_cards->parentWidget()));
    }
    // The cards have a fixed height, so the stretch takes up the spare room below them; without it
    // a short list would be spread over the viewport.
    m_cards->addStretch();
}

ChatButtonBadge::ChatButtonBadge(const std::shared_ptr<ChatBloc> &bloc, QWidget *child,
                                 QPoint offset, QWidget *parent)
    : QWidget(parent)
    , m_offset(offset)
    , m_mark(new BadgeMark(*this))
{
    setObjectName(u"chatButtonBadge"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    bloc->watch(this, [this](const models::ChatBlocState &state) {
        m_text = chat_kit::unreadBadgeText(state.messages, state.localUser);
        // The mark does the painting, so it is the mark and not this widget that must be repainted
        // when the count changes.
        m_mark->update();
    });
}

void ChatButtonBadge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mark has the same size and origin as this widget, so paintMark can place the badge by
    // this widget's own rect().
    m_mark->setGeometry(rect());
    // The button joins through the layout after the mark was created and so stacks above it;
    // raising the mark puts the badge back on top.
    m_mark->raise();
}

void ChatButtonBadge::paintMark(QPainter &painter) const
{
    if (!m_text)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    // Five pixels are left on each side of the text: a count 20 px wide gives a 30 px pill, while
    // one 5 px wide gives 15 and is raised to 18.
    const int width = std::max(kBadgeHeight, QFontMetrics(font).horizontalAdvance(*m_text) + 10);
    // QRect::right() is the last pixel inside, hence the + 1. On a 40 px button an 18 px badge
    // starts at 39 - 18 + 1 = 22 and ends at 39, before the offset moves it.
    const QRect badge(rect().right() - width + 1 + m_offset.x(), m_offset.y(), width, kBadgeHeight);
    const auto &colors = ui::appUiColorsOf(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(badge, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    painter.setPen(colors.fixedLight);
    painter.drawText(badge, Qt::AlignCenter, *m_text);
}

ChatReplySheet::ChatReplySheet(std::function<void(std::optional<QString>)> done, QWidget *parent)
    : QWidget(parent)
    , m_done(std::move(done))
    , m_field(new QLineEdit(this))
{
    setObjectName(u"chatReplySheet"_s);
    m_field->setObjectName(u"replySheetField"_s);
    auto *send = new ui::SvgIconButton(u"assets/new_icons/size20/ic_paperplane_to_right.svg"_s, 24,
                                       {}, this);
    send->setObjectName(u"replySheetSend"_s);
    send->setOnTap([this] { finish(); });
    connect(m_field, &QLineEdit::returnPressed, this, &ChatReplySheet::finish);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    row->addWidget(m_field, 1);
    row->addWidget(send);
    onLanguageChange(
        this, [this] { m_field->setPlaceholderText(textsOf<KitRoomChatTexts>(this).replyHint); });
}

// The focus call is queued with the field as its context, so it is dropped if the field is
// destroyed before the event loop reaches it.
void ChatReplySheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After the sheet's veil has placed the focus on its first control.
    QMetaObject::invokeMethod(
        m_field, [field = m_field] { field->setFocus(Qt::PopupFocusReason); },
        Qt::QueuedConnection);
}

void ChatReplySheet::finish()
{
    // Blanks alone count as empty: "  hi " ends the sheet with "hi", and "   " ends it with
    // nothing. The callback runs in both cases, which lets the opener close the sheet.
    const QString text = m_field->text().trimmed();
    if (m_done)
        m_done(text.isEmpty() ? std::nullopt : std::optional(text));
}

QWidget *makeWriteToChatEntry(std::shared_ptr<ChatBloc> bloc, QWidget *parent)
{
    auto *entry =
        new ui::KitButton(ui::KitButtonKind::secondary, {}, ui::KitButtonScale::middle, parent);
    entry->setObjectName(u"writeToChat"_s);
    onLanguageChange(entry,
                     [entry] { entry->setLabel(textsOf<KitRoomChatTexts>(entry).writeToChat); });
    // The tap handler owns a share of the bloc, so the bloc lives at least as long as the button;
    // the sheet it opens holds only a weak reference.
    entry->setOnTap([entry, bloc = std::move(bloc)] { openChatTextSheet(entry, bloc, {}); });
    return entry;
}

ui::DialogVeil *openChatTextSheet(QWidget *context, const std::shared_ptr<ChatBloc> &bloc,
                                  std::optional<ChatMessage> replied)
{
    // The callback is built before the veil exists, so both share this holder, which is filled
    // once the sheet is shown. The QPointer inside turns null if the veil goes first.
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    QPointer<QWidget> opener(context);
    auto *sheet = new ChatReplySheet([shown, opener, bloc = std::weak_ptr(bloc),
                                      replied = std::move(replied)](std::optional<QString> text) {
        // Dismissed before the text is looked at, so sending an empty field simply closes the
        // sheet.
        if (*shown)
            (*shown)->dismiss();
        auto held = bloc.lock();
        // The opener gone, nobody is there to send it for.
        if (!text || !opener || !held)
            return;
        held->add(models::chat_event::SendTextMessage{
            std::make_shared<const models::PartialText>(models::PartialText{{}, *text}), replied});
    });
    *shown = ui::showBottomSheet(context, sheet, {});
    return *shown;
}

} // namespace kelvara::chat
