/*
 * Measures and paints the rows of the chat list: day headers, gaps, the unread banner and
 * messages. Message geometry is computed once per message id and list width and then cached;
 * sizeHint takes the height from it and paint the rectangles, so both agree on where things are. A
 * width change empties the cache, and a data change drops the affected messages. The model also
 * gives each row a presence from which its animated height follows, while paint still lays the
 * content out at full height and clips it.
 */
#include "chat_kit/chat_item_delegate.h"

#include "base/values/overloaded.h"
#include "chat_kit/author_line.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_scope.h"
#include "ui_kit/text/avatar_initials.h"

#include <nlohmann/json.hpp>

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessageStatus;

namespace kelvara::chat_kit {
namespace {

// Empty space around the day text. itemHeight adds these up and paint places the text by them, so
// both must change together: a line height of 20 gives a row of 16 + 20 + 32 = 68.
constexpr int kHeaderAbove = 16;
constexpr int kHeaderBelow = 32;
constexpr int kBannerBelow = 24;
// Padding inside the coloured band, above and below its text; kBannerBelow is unpainted space
// after the band.
constexpr int kBannerBand = 8;
constexpr qreal kBubbleRadius = 20;

void drawCentred(QPainter *painter, const QRect &rect, const QString &text,
                 const ui::TextStyle &style, const QFont &base)
{
    painter->setFont(style.font(base));
    painter->setPen(style.colorOr(Qt::black));
    painter->drawText(rect, Qt::AlignCenter, text);
}

// Rounded at the top; the bottom corner on the sender's side is square. System cards round
// every corner.
QPainterPath bubblePath(const MessageRowLayout &layout)
{
    QPainterPath path;
    const QRectF r = layout.bubble;
    if (layout.system) {
        path.addRoundedRect(r, 12, 12);
        return path;
    }
    path.addRoundedRect(r, kBubbleRadius, kBubbleRadius);
    const qreal corner = kBubbleRadius;
    // Covers the rounding of one bottom corner. The shapes are united because a path's default
    // odd-even fill would leave a hole where they overlap, and two separate fills would show the
    // overlap in a translucent selection colour.
    QPainterPath square;
    if (layout.mine)
        square.addRect(QRectF(r.right() - corner, r.bottom() - corner, corner, corner));
    else
        square.addRect(QRectF(r.left(), r.bottom() - corner, corner, corner));
    return path.united(square);
}

} // namespace

ChatItemDelegate::ChatItemDelegate(ChatItemModel *model, const ChatScope *scope, QObject *parent)
    : QAbstractItemDelegate(parent)
    , m_model(model)
    , m_scope(scope)
{
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) {
                // The cache is keyed by id, so a message edited in place would otherwise keep its
                // old layout and height. Other row kinds are not cached and need nothing.
                for (int row = first.row(); row <= last.row(); ++row) {
                    if (const auto *entry = std::get_if<MessageItem>(&m_model->itemAtRow(row)))
                        forget(entry->message.id);
                }
            });
}

void ChatItemDelegate::setListWidth(int width)
{
    if (width == m_width)
        return;
    // Row heights follow this width and not the view's option, so it has to be set before rows are
    // measured.
    m_width = width;
    m_layouts.clear();
}

void ChatItemDelegate::setSelectedIds(const QStringList &ids)
{
    // Selection changes only the bubble's colour, so the layouts stay. No repaint is requested
    // here; the caller has to see to that.
    m_selected = ids;
}

// The result refers into the cache, so use it at once and do not keep it across setListWidth.
// User, theme and texts are read only when a layout is made; a change in them does not reach
// layouts already cached.
const MessageRowLayout &ChatItemDelegate::messageLayout(const MessageItem &entry) const
{
    auto &cached = m_layouts[entry.message.id];
    if (cached.width != m_width) {
        const bool mine = entry.message.author.id == m_scope->user().id;
        const SystemMessageLook look =
            m_systemLook && entry.message.type() == models::ChatMessageType::system
                ? m_systemLook(entry.message)
                : SystemMessageLook{};
        cached.layout = layoutMessageRow(entry, mine, m_width, m_scope->theme(), m_scope->texts(),
                                         QFont(), look, m_imagesAsCards);
        cached.width = m_width;
    }
    return cached.layout;
}

int ChatItemDelegate::itemHeight(const ChatItem &item) const
{
    const auto &theme = m_scope->theme();
    return std::visit(overloaded{
                          [&](const DayHeaderItem &) {
                              return kHeaderAbove + theme.dayHeaderStyle.lineHeight + kHeaderBelow;
                          },
                          [](const GapItem &) { return GapItem::kHeight; },
                          [&](const BannerItem &banner) {
                              // Margin, padded band, then the space below: a top margin of 10 and
                              // a line height of 20 give 10 + 16 + 20 + 24 = 70.
                              return banner.topMargin + 2 * kBannerBand +
                                     theme.bannerStyle.lineHeight + kBannerBelow;
                          },
                          [&](const MessageItem &entry) { return messageLayout(entry).height; },
                      },
                      item);
}

QSize ChatItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int row = index.row();
    const qreal presence = m_model->presenceAtRow(row);
    const int full = itemHeight(m_model->itemAtRow(row));
    // A row that is opening or closing takes its share of the full height: 60 px at presence 0.5
    // gives 30.
    return {m_width, presence >= 1 ? full : int(std::round(full * presence))};
}

void ChatItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int row = index.row();
    const qreal presence = m_model->presenceAtRow(row);
    if (presence <= 0)
        return;
    const auto &theme = m_scope->theme();
    const auto &item = m_model->itemAtRow(row);
    painter->save();
    // Content is drawn at full height even in a partly open row, so without the clip it would run
    // over the next rows.
    painter->setClipRect(option.rect);
    // Only leaving rows fade; arriving ones are uncovered at full opacity.
    if (m_model->leavingAtRow(row))
        painter->setOpacity(presence);
    // Rows grow from their top: the content keeps its place while the row opens below it.
    const QRect full(option.rect.topLeft(), QSize(option.rect.width(), itemHeight(item)));
    painter->setRenderHint(QPainter::Antialiasing);
    std::visit(overloaded{
                   [&](const DayHeaderItem &header) {
                       drawCentred(painter,
                                   QRect(full.left(), full.top() + kHeaderAbove, full.width(),
                                         theme.dayHeaderStyle.lineHeight),
                                   header.text, theme.dayHeaderStyle, option.font);
                   },
                   [](const GapItem &) {},
                   [&](const BannerItem &banner) {
                       // The band starts below the top margin and leaves kBannerBelow free,
                       // matching the sum in itemHeight.
                       const QRect band(full.left(), full.top() + banner.topMargin, full.width(),
                                        2 * kBannerBand + theme.bannerStyle.lineHeight);
                       painter->fillRect(band, theme.bannerBackground);
                       drawCentred(painter, band, m_scope->texts().unreadBannerText,
                                   theme.bannerStyle, option.font);
                   },
                   [&](const MessageItem &entry) { paintMessage(painter, entry, full); },
               },
               item);
    painter->restore();
}

void ChatItemDelegate::paintPictureNames(QPainter *painter, const models::ChatMessage &message,
                                         const MessageRowLayout &layout,
                                         const QString &failure) const
{
    const auto &theme = m_scope->theme();
    const auto &style = layout.mine ? theme.sentTextStyle : theme.receivedTextStyle;
    const auto *image = std::get_if<models::ChatImageMessage>(&message.content);
    // A card names its picture beside it, with the failure under the name; a whole picture
    // tells its failure inside its box.
    QRect nameArea = layout.fileName;
    // Default place for a whole picture: inside its box, 8 px from each edge. A null fileName
    // rectangle is what marks that case.
    QRect failureArea = layout.image.adjusted(8, 8, -8, -8);
    if (!layout.fileName.isNull() && !failure.isEmpty()) {
        // Splits the area into two lines. With top 0 and height 40 the centre is 19, so the name
        // gets rows 0 to 19 and the failure 20 to 39.
        nameArea.setBottom(layout.fileName.center().y());
        failureArea = layout.fileName.adjusted(0, nameArea.height(), 0, 0);
    }
    // Set before any eliding, since the painter's font metrics decide where both the name and the
    // failure are cut.
    painter->setFont(style.font());
    if (image && !nameArea.isNull()) {
        painter->setPen(style.colorOr(Qt::black));
        painter->drawText(
            nameArea, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(image->name, Qt::ElideRight, nameArea.width()));
    }
    if (failure.isEmpty())
        return;
    painter->setPen(theme.failureColour);
    const int flags = layout.fileName.isNull() ? Qt::AlignCenter | Qt::TextWordWrap
                                               : Qt::AlignLeft | Qt::AlignVCenter;
    painter->drawText(failureArea, flags,
                      layout.fileName.isNull() ? failure
                                               : painter->fontMetrics().elidedText(
                                                     failure, Qt::ElideRight, failureArea.width()));
}

void ChatItemDelegate::paintMessage(QPainter *painter, const MessageItem &entry,
                                    const QRect &rect) const
{
    const auto &theme = m_scope->theme();
    const auto &layout = messageLayout(entry);
    const auto &message = entry.message;
    // The layout's rectangles are relative to the row's corner, so this one shift places them all.
    // The restore in paint undoes it.
    painter->translate(rect.topLeft());
    // The row being swiped moves left by the slide distance; the others stay in place.
    if (message.id == m_slideId)
        painter->translate(-m_slideDx, 0);

    for (int i = 0; i < layout.actions.size(); ++i) {
        QPainterPath button;
        button.addRoundedRect(layout.actions[i], 16, 16);
        painter->fillPath(button, theme.mainColour);
        painter->setFont(theme.systemTextStyle.font());
        painter->setPen(Qt::white);
        // value gives an empty label when there are fewer labels than buttons, where indexing
        // would go out of range.
        painter->drawText(layout.actions[i], Qt::AlignCenter, layout.systemLook.actions.value(i));
    }
    // A row with answer buttons consists of them alone: no bubble, author or text follows.
    if (!layout.actions.isEmpty())
        return;
    painter->fillPath(bubblePath(layout), [&] {
        // Selection is tested first and so overrides the system, sent and received colours.
        if (m_selected.contains(message.id))
            return QColor(theme.mainColour.red(), theme.mainColour.green(), theme.mainColour.blue(),
                          230);
        return layout.system ? theme.systemCard
               : layout.mine ? theme.sentBubble
                             : theme.receivedBubble;
    }());
    // From here on a null rectangle means that the message lacks that part, and its block is
    // skipped.
    if (!layout.systemTitle.isNull()) {
        painter->setFont(theme.authorNameStyle.font());
        painter->setPen(theme.systemTextStyle.colorOr(Qt::black));
        painter->drawText(layout.systemTitle, Qt::AlignLeft | Qt::AlignVCenter,
                          layout.systemLook.title);
    }

    if (!layout.avatar.isNull()) {
        const QString name = authorFullName(message.author.firstName, message.author.lastName);
        painter->setPen(Qt::NoPen);
        // Derived from the author id, as is the name's colour below, so the two match.
        painter->setBrush(authorColour(message.author.id));
        painter->drawEllipse(layout.avatar);
        painter->setPen(Qt::white);
        QFont font = painter->font();
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->drawText(layout.avatar, Qt::AlignCenter, ui::avatarInitials(name));
    }
    if (!layout.name.isNull()) {
        painter->setFont(theme.authorNameStyle.font());
        painter->setPen(authorColour(message.author.id));
        painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(layout.authorName, Qt::ElideRight,
                                                            layout.name.width()));
    }
    if (!layout.reply.isNull()) {
        // A 3 px bar, then text from 8 px on. The halves hold author and quote: a height of 36
        // gives each of them 18.
        painter->fillRect(QRect(layout.reply.left(), layout.reply.top(), 3, layout.reply.height()),
                          theme.mainColour);
        const QRect text = layout.reply.adjusted(8, 0, 0, 0);
        QFont font = theme.receivedCaptionStyle.font();
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(theme.mainColour);
        const QFontMetrics metrics(font);
        painter->drawText(text.adjusted(0, 0, 0, -text.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(layout.replyAuthor, Qt::ElideRight, text.width()));
        painter->setFont(theme.receivedCaptionStyle.font());
        painter->setPen(theme.receivedCaptionStyle.colorOr(Qt::darkGray));
        painter->drawText(
            text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(layout.replyText, Qt::ElideRight, text.width()));
    }
    if (!layout.image.isNull()) {
        const ChatPicture picture = m_pictures ? m_pictures(message) : ChatPicture{};
        QPainterPath clip;
        clip.addRoundedRect(layout.image, 8, 8);
        painter->save();
        // Intersecting keeps the clip set in paint. Replacing it would let the picture spill out
        // of a row that is only partly open.
        painter->setClipPath(clip, Qt::IntersectClip);
        if (picture.picture.isNull())
            painter->fillRect(layout.image, theme.secondColour);
        else
            painter->drawPixmap(layout.image, picture.picture);
        // Ends the rounded clip before the names, since a card's name lies beside the picture and
        // would be cut away.
        painter->restore();
        paintPictureNames(painter, message, layout, picture.failure);
    }
    if (!layout.fileIcon.isNull()) {
        const auto *file = std::get_if<models::ChatFileMessage>(&message.content);
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme.mainColour);
        painter->drawEllipse(layout.fileIcon);
        painter->setPen(QPen(Qt::white, 2));
        if (file && file->isLoading.value_or(false)) {
            painter->setBrush(Qt::NoBrush);
            // Qt counts in sixteenths of a degree, and a negative span runs clockwise: from twelve
            // o'clock over 270 degrees, leaving a quarter open. An unset isLoading counts as not
            // loading.
            painter->drawArc(layout.fileIcon.adjusted(8, 8, -8, -8), 90 * 16, -270 * 16);
        } else {
            const QRect sheet = layout.fileIcon.adjusted(13, 10, -13, -10);
            // Without this the sheet would be filled with the circle's colour and show only as an
            // outline on it.
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(sheet);
        }
        if (file) {
            const auto &style = layout.mine ? theme.sentTextStyle : theme.receivedTextStyle;
            painter->setFont(style.font());
            painter->setPen(style.colorOr(Qt::black));
            const QRect top = layout.fileName.adjusted(0, 0, 0, -layout.fileName.height() / 2);
            // Cut in the middle, so that the file's extension stays readable.
            painter->drawText(
                top, Qt::AlignLeft | Qt::AlignBottom,
                painter->fontMetrics().elidedText(file->name, Qt::ElideMiddle, top.width()));
            const auto &caption = layout.mine ? theme.sentCaptionStyle : theme.receivedCaptionStyle;
            painter->setFont(caption.font());
            painter->setPen(caption.colorOr(Qt::darkGray));
            // The size is kept as JSON and must be a number, as get throws on other types.
            // Fractions of a byte are dropped: 1536.7 becomes 1536.
            painter->drawText(layout.fileName.adjusted(0, layout.fileName.height() / 2, 0, 0),
                              Qt::AlignLeft | Qt::AlignTop,
                              formatFileSize(qint64(file->size.json().get<double>())));
        }
    }
    if (layout.textLayout) {
        // The order matters: a system text takes the system style even if it is only emoji, and
        // emoji come before the sender's side. Just the colour is used here; the font is already
        // in the text layout.
        const auto &style = layout.system           ? theme.systemTextStyle
                            : layout.text.emojiOnly ? theme.emojiTextStyle
                            : layout.mine           ? theme.sentTextStyle
                                                    : theme.receivedTextStyle;
        painter->setPen(style.colorOr(Qt::black));
        layout.textLayout->draw(painter, layout.textOrigin);
    }
    if (!layout.status.isNull())
        paintStatus(painter, layout.status, message.status);
}

void ChatItemDelegate::paintStatus(QPainter *painter, const QRect &rect,
                                   std::optional<ChatMessageStatus> status) const
{
    const auto &theme = m_scope->theme();
    // A message without a status draws nothing, even where the layout reserved a place.
    if (!status)
        return;
    painter->setBrush(Qt::NoBrush);
    // Draws with the current pen, so each case sets its pen first. In a 16 px square at 0,0 the
    // points are (1,7), (4,12) and (9,3), moved right by dx.
    const auto tick = [&](int dx) {
        QPainterPath path;
        path.moveTo(rect.left() + 1 + dx, rect.center().y());
        path.lineTo(rect.left() + 4 + dx, rect.bottom() - 3);
        path.lineTo(rect.left() + 9 + dx, rect.top() + 3);
        painter->drawPath(path);
    };
    switch (*status) {
    case ChatMessageStatus::sending:
        painter->setPen(QPen(theme.mainColour, 1.5));
        painter->drawEllipse(rect.adjusted(1, 1, -1, -1));
        painter->drawLine(rect.center(), rect.center() - QPoint(0, 4));
        break;
    case ChatMessageStatus::sent:
        painter->setPen(QPen(theme.mainColour, 1.5));
        // Shifted by 2, a single tick sits midway between the two positions of the double one.
        tick(2);
        break;
    case ChatMessageStatus::delivered:
    case ChatMessageStatus::seen:
        // Both states draw two ticks 4 px apart; only the colour tells seen from delivered.
        painter->setPen(QPen(*status == ChatMessageStatus::seen ? theme.mainColour
                                                                : theme.secondColour.darker(160),
                             1.5));
        tick(0);
        tick(4);
        break;
    case ChatMessageStatus::error:
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme.failureColour);
        painter->drawEllipse(rect);
        painter->setPen(QPen(Qt::white, 2));
        // Stroke and dot of an exclamation mark: in a 16 px square the line runs from 3 to 10 and
        // the dot sits at 13.
        painter->drawLine(rect.center().x(), rect.top() + 3, rect.center().x(), rect.bottom() - 5);
        painter->drawPoint(rect.center().x(), rect.bottom() - 2);
        break;
    }
}

} // namespace kelvara::chat_kit
