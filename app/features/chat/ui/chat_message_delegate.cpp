/*
 * Lays out, measures and paints the rows of the chat list with rectangles and painter calls, and
 * finds the link under a point. layoutChatRow turns a message, the shared row context and a width
 * into a ChatRowGeometry; the delegate caches it, gives its height to the view in sizeHint and
 * passes it to paintMessage. Layout and painting repeat the same styles, gaps and line limits, so
 * a change to one must be made in the other. A new user, selection mode, language or body font
 * drops the cached rows and queues a new layout, while the query and the selected ids matter to
 * painting alone. Pictures are requested while painting, with placeholders until they arrive.
 */
#include "features/chat/ui/chat_message_delegate.h"

#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/chat_pictures_local.h"
#include "ui_kit/images/network_image_loader.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/text/avatar_initials.h"
#include "ui_kit/text/text_runs.h"
#include "ui_kit/theme/kit_fonts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

// Meant to be called from painting: it returns at once, with a null image while the picture is
// still on its way, and the caller draws a placeholder for that.
QImage ChatPictures::picture(const QString &address)
{
    if (const auto it = m_pictures.constFind(address); it != m_pictures.constEnd())
        return *it;
    // A second paint before the download ends stops here, so one address starts one load however
    // often its row is painted.
    if (m_asked.contains(address) || !isFetchablePictureAddress(address))
        return {};
    // Marked before the load starts and not unmarked later, so an address whose load failed is not
    // tried again by this object.
    m_asked.insert(address);
    ui::NetworkImageLoader::shared().load(QUrl(address), this,
                                          [this, address](const QImage &image) {
                                              // A failed or oversized picture is dropped without a
                                              // signal; the rows that use it keep their
                                              // placeholder.
                                              if (image.isNull() || !withinPixelLimit(image.size()))
                                                  return;
                                              // Stored before the signal, so that a slot which
                                              // repaints straight away already finds the picture.
                                              m_pictures.insert(address, image);
                                              Q_EMIT arrived();
                                          });
    return {};
}

namespace {

constexpr int kPadding = 12;
// The room left of other people's bubbles: the 40 px avatar and a gap of 8.
constexpr int kLeadingSlot = 48;
constexpr int kAvatar = 40;
// In selection mode the mark and its gap take 24 + 8 = 32 px from the width of the bubble.
constexpr int kMarkSize = 24;
constexpr int kMarkGap = 8;
constexpr int kMoreSize = 20;
constexpr int kQuoteThumb = 60;
constexpr int kQuoteThumbHeight = 40;
constexpr int kFileIcon = 40;
// A tall picture stops at this height in the layout and is then fitted whole into the shorter box.
constexpr int kMaxImageHeight = 360;

const ChatTexts &textsFor(Language language)
{
    return textsIn<ChatTexts>(language);
}

// The fonts are registered before the family is named, because Qt can match an application font
// only once it has been added.
QFont fontOf(const ui::TextStyle &style)
{
    ui::registerKitFonts();
    QFont base;
    base.setFamilies({ui::kDefaultFontFamily});
    return style.font(base);
}

// These styles are read from the widget at each call and not kept, so layout and painting agree
// only when both are given the same widget.
ui::TextStyle nameStyle(const QWidget *w)
{
    return ui::appTextStylesOf(w).medium14;
}
ui::TextStyle bodyStyle(const QWidget *w)
{
    return ui::appTextStylesOf(w).regular14;
}
ui::TextStyle smallStyle(const QWidget *w)
{
    return ui::appTextStylesOf(w).regular12;
}
ui::TextStyle smallBoldStyle(const QWidget *w)
{
    return ui::appTextStylesOf(w).medium12;
}

// The size is rounded up to whole pixels, since rounding down could wrap or cut the last word. The
// height is at least one line, even for empty text; rows with an image and no caption rely on this
// to have a line for the time.
QSize measured(const QString &text, const ui::TextStyle &style, int width, int maxLines = 0)
{
    // No room at all still counts as one line high, so the column below keeps its spacing.
    if (width <= 0)
        return {0, style.lineHeight};
    const QSizeF size =
        ui::measureText({text, style, {}, Qt::AlignLeft | Qt::AlignTop, maxLines}, width);
    return {int(std::ceil(size.width())),
            std::max(style.lineHeight, int(std::ceil(size.height())))};
}

// Any attachment that is not an image counts as a file, so a new attachment type would get the
// file layout. Without an attachment both this and isImage are false.
bool isFile(const std::optional<models::MessageAttachmentEntity> &a)
{
    return a && a->type != models::MessageAttachmentType::image;
}
bool isImage(const std::optional<models::MessageAttachmentEntity> &a)
{
    return a && a->type == models::MessageAttachmentType::image;
}

// The extension is put in capitals: the name "report" with "pdf" reads "report.PDF".
QString fileNameLine(const models::MessageAttachmentEntity &a)
{
    return a.name.value_or(QString()) + u'.' + a.extension.value_or(QString()).toUpper();
}

// The quote's second line: the file's name, then the text (or "Image").
QString quoteSubtitle(const models::MessageEntity &quoted, Language language)
{
    QStringList lines;
    if (isFile(quoted.attachment))
        lines << fileNameLine(*quoted.attachment);
    // Text wins over the word for an image, so a quoted picture with a caption shows the caption
    // alone. A file with text gives two lines.
    if (!quoted.text.isEmpty())
        lines << shownMessageText(quoted.text);
    else if (isImage(quoted.attachment))
        lines << textsFor(language).image;
    return lines.join(u'\n');
}

// The width taken before the quote's text: 10 for the bar and its gap, 66 with a file icon, 86
// with a thumbnail. paintQuote advances its x by the same steps, so the two must change together.
int quoteLeadWidth(const models::MessageEntity &quoted)
{
    int lead = 2 + 8;
    if (isFile(quoted.attachment))
        lead += kFileIcon + 16;
    if (isImage(quoted.attachment))
        lead += kQuoteThumb + 16;
    return lead;
}

// The box for a picture is known from the sizes in the message, before the picture is loaded, so
// the row does not change height when it arrives. At the full width of 308, a 1000 by 500 picture
// gets 154 px of height.
QSize imageSize(const models::MessageAttachmentEntity &a, int available)
{
    const int width = std::min(kImageWidth, available);
    if (a.width && a.height && *a.width > 0 && *a.height > 0) {
        // Multiplied in 64 bits, because the sender's height times the width could overflow an
        // int. The clamp then tames extreme shapes: 1000 by 4000 would be 1232 high and becomes
        // 360, 2000 by 100 would be 15 and becomes 40.
        const qint64 h = qint64(width) * *a.height / *a.width;
        return {width, int(std::clamp<qint64>(h, 40, kMaxImageHeight))};
    }
    // Without usable sizes the box is three wide to two high, 308 by 205.
    return {width, width * 2 / 3};
}

// The width kept free to the right of the text for the time, larger when the edited mark stands
// before it. It is taken from the whole text block, not just its last line, so the time cannot
// meet the text whatever the wrapping.
int timeGap(const models::MessageEntity &message)
{
    return isMessageEdited(message) ? 88 : 48;
}

QString authorName(const models::MessageEntity &message)
{
    return message.author ? message.author->displayName : QString();
}

// The message text laid out on the style's fixed line heights, links and matches marked.
struct LaidRuns {
    // Held by pointer because a QTextLayout cannot be copied or moved, while this struct is
    // returned by value.
    std::unique_ptr<QTextLayout> layout;
    std::vector<ui::TextRun> runs;
};

// Used for painting and for finding links, so that a click is tested against the same line breaks
// as those on the screen. The colours change only the look of the characters, not their places.
LaidRuns layRuns(const QString &text, const QString &query, int width, const ui::TextStyle &style,
                 const QColor &link, const QColor &highlight)
{
    QString laid = text;
    // QTextLayout does not break a line at a newline character, but does at a line separator. One
    // character replaces one, so the run lengths counted on the original text still fit the laid
    // text.
    laid.replace(u'\n', QChar::LineSeparator);
    LaidRuns out{std::make_unique<QTextLayout>(laid, fontOf(style)), ui::linkifyRuns(text, query)};
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    // The runs follow each other without gaps, so each one starts where the lengths before it add
    // up to. Plain runs get no format but still move the position on.
    int at = 0;
    for (const ui::TextRun &run : out.runs) {
        QTextLayout::FormatRange range;
        range.start = at;
        range.length = int(run.text.size());
        if (run.link) {
            range.format.setForeground(link);
            range.format.setFontUnderline(true);
        }
        if (run.highlighted)
            range.format.setBackground(highlight);
        if (run.link || run.highlighted)
            formats << range;
        at += int(run.text.size());
    }
    out.layout->setFormats(formats);
    out.layout->beginLayout();
    int y = 0;
    for (;;) {
        // An invalid line means that the text is used up.
        QTextLine line = out.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The line is centred in the style's line height: a font line of 16 in a height of 20
        // starts 2 px down. The step to the next line is the style's height and not the font's, so
        // that the lines keep an even pitch.
        line.setPosition(QPointF(0, y + (style.lineHeight - line.height()) / 2));
        y += style.lineHeight;
    }
    out.layout->endLayout();
    return out;
}

void paintLaidRuns(QPainter &p, const QRect &rect, const QString &text, const QString &query,
                   const ui::TextStyle &style, const QColor &colour, const QColor &link,
                   const QColor &highlight)
{
    const LaidRuns laid = layRuns(text, query, rect.width(), style, link, highlight);
    p.setPen(colour);
    laid.layout->draw(&p, rect.topLeft());
}

// Fills the rectangle completely, cutting off what sticks out: a 100 by 100 picture in a 60 by 40
// thumbnail is drawn 60 by 60 and loses 10 px above and below.
void paintCover(QPainter &p, const QImage &image, const QRect &rect, qreal radius)
{
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    p.save();
    p.setClipPath(clip);
    const QSizeF cover = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(rect.center().x() - cover.width() / 2,
                        rect.center().y() - cover.height() / 2, cover.width(), cover.height());
    p.drawImage(target, image);
    p.restore();
}

// With busy set, an open ring takes the place of the icon. The pen is left off on both ways
// through the disc drawing, so callers that need an outline must set their own.
void paintIconCircle(QPainter &p, const QRect &rect, const QString &asset, const QColor &disc,
                     const QColor &tint, bool busy)
{
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(rect);
    // The centre of a QRect is rounded down: a 40 px disc at 0 has its centre at 19, so the 20 px
    // icon runs from 10 to 30 and is exactly centred.
    const QRect icon(rect.center().x() - 9, rect.center().y() - 9, 20, 20);
    if (busy) {
        p.setPen(QPen(tint, 2.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one
        // starts at the top and goes three quarters round clockwise.
        p.drawArc(icon, 90 * 16, -270 * 16);
        p.setPen(Qt::NoPen);
        return;
    }
    ui::paintSvg(p, asset, icon, tint);
}

} // namespace

// Any system message type other than mute reads as the permission to chat again.
QString systemNoticeText(const models::MessageEntity &message, Language language)
{
    const auto &texts = textsFor(language);
    const bool muted = message.systemMessageEntity.type == models::SystemMessageType::mute;
    return shownMessageText(authorName(message)) + u' ' +
           (muted ? texts.cannotChatAnyMore : texts.canChatAgain);
}

// The space stays when there is no mark; the label is painted right-aligned, so the time keeps its
// place.
QString timeLabelText(const models::MessageEntity &message, Language language)
{
    const QString mark = isMessageEdited(message) ? textsFor(language).editedMark : QString();
    return mark + u' ' + messageTimeText(message);
}

// Works in three steps: the natural width of the contents, then the parts from top to bottom in
// the bubble's own coordinates, then the move into the row. A part the message lacks keeps its
// empty rectangle, which painting and hit tests take as absent. Nothing is cached here, the result
// follows from the arguments and the widget's styles.
ChatRowGeometry layoutChatRow(const models::MessageEntity &message, const ChatRowContext &context,
                              int width, const QWidget *theme)
{
    ChatRowGeometry g;
    const int inner = std::max(0, width - 2 * kListSideMargin);
    if (message.isSystemMessage) {
        // The limit of 6 lines is repeated where the notice is painted.
        const QSize text =
            measured(systemNoticeText(message, context.language), bodyStyle(theme), inner, 6);
        g.notice = QRect(kListSideMargin, 0, inner, text.height());
        g.height = text.height() + 20;
        return g;
    }
    g.own = isOwnMessage(message, context.localUserId);
    const int markRoom = context.selectMode ? kMarkSize + kMarkGap : 0;
    // For a row 600 wide, inner is 552, the bubble at most 504 and its content 480; in selection
    // mode they are 552, 472 and 448. The floor of 120 keeps the content width positive in a very
    // narrow window.
    const int bubbleMax = std::max(120, inner - markRoom - kLeadingSlot);
    const int contentMax = bubbleMax - 2 * kPadding;

    // Natural widths first: an own bubble is as wide as what it holds.
    const QString name = shownMessageText(authorName(message));
    const QSize nameSize = measured(name, nameStyle(theme), contentMax - kMoreSize - 4, 2);
    int natural = nameSize.width() + kMoreSize + 4;
    // A text row is laid out even for empty text unless the message is a file: under a picture
    // without a caption it is the line where the time goes.
    const bool textRow = !message.text.isEmpty() || !message.attachment ||
                         message.attachment->type == models::MessageAttachmentType::image;
    const QString text = shownMessageText(message.text);
    const QSize textNatural = measured(text, bodyStyle(theme), contentMax - timeGap(message));
    if (textRow)
        natural = std::max(natural, textNatural.width() + timeGap(message));
    if (message.repliedMessage) {
        const auto &quoted = *message.repliedMessage;
        const int lead = quoteLeadWidth(quoted);
        const int title =
            measured(authorName(quoted), smallBoldStyle(theme), contentMax - lead, 1).width();
        const int sub = measured(quoteSubtitle(quoted, context.language), smallStyle(theme),
                                 contentMax - lead, 3)
                            .width();
        natural = std::max(natural, lead + std::max(title, sub));
    }
    if (isImage(message.attachment))
        natural = std::max(natural, imageSize(*message.attachment, contentMax).width());
    if (isFile(message.attachment)) {
        const int title = measured(message.attachment->name.value_or(QString()), nameStyle(theme),
                                   contentMax - kFileIcon - 16, 2)
                              .width();
        const int sub =
            measured(attachmentSizeText(*message.attachment), smallStyle(theme), contentMax, 1)
                .width() +
            timeGap(message);
        natural = std::max(natural, kFileIcon + 16 + std::max(title, sub));
    }
    // Other people's bubbles take the full width whatever they hold; own ones shrink to their
    // widest part.
    const int contentWidth = g.own ? std::min(contentMax, natural) : contentMax;
    const int bubbleWidth = contentWidth + 2 * kPadding;

    // Then the column, top to bottom.
    int y = kPadding;
    const int x = kPadding;
    // The name wraps before the 20 px menu button and its gap of 4. It is measured again here
    // because the content may now be narrower than in the first pass.
    g.name = QRect(x, y, contentWidth - kMoreSize - 4,
                   measured(name, nameStyle(theme), contentWidth - kMoreSize - 4, 2).height());
    y += g.name.height() + 8;
    if (message.repliedMessage) {
        const auto &quoted = *message.repliedMessage;
        const int lead = quoteLeadWidth(quoted);
        const int sub = measured(quoteSubtitle(quoted, context.language), smallStyle(theme),
                                 contentWidth - lead, 3)
                            .height();
        // The title takes 16 and a gap of 4, as in paintQuote, and the height never falls below
        // the thumbnail's 40: a subtitle 32 high gives 52.
        g.quote = QRect(x, y, contentWidth, std::max(kQuoteThumbHeight, 16 + 4 + sub));
        y += g.quote.height() + 8;
    }
    if (isImage(message.attachment)) {
        g.image = QRect(QPoint(x, y), imageSize(*message.attachment, contentWidth));
        y += g.image.height();
    } else if (isFile(message.attachment)) {
        const int title = measured(message.attachment->name.value_or(QString()), nameStyle(theme),
                                   contentWidth - kFileIcon - 16, 2)
                              .height();
        // The name, a gap of 4 and the size line of 16, but no less than the icon: a name 40 high
        // gives 60.
        g.file = QRect(x, y, contentWidth, std::max(kFileIcon, title + 4 + 16));
        y += g.file.height();
    }
    if (textRow) {
        const int h = measured(text, bodyStyle(theme), contentWidth - timeGap(message)).height();
        g.text = QRect(x, y, contentWidth - timeGap(message), h);
        y += h;
    }
    // The size line already ends the bubble of a lone file, so the bottom padding is left out.
    const bool fileOnly = message.text.isEmpty() && isFile(message.attachment);
    const int bubbleHeight = y + (fileOnly ? 0 : kPadding);

    // Placed in the row: own to the right, others' to the left after the leading slot.
    const int right = width - kListSideMargin - markRoom;
    // An own bubble is placed from its right edge, which leaves room for the mark. Others start at
    // 24 + 48 = 72; at a row width of 600 in selection mode they end at 544, 8 px before the mark
    // at 552.
    const int left = g.own ? right - bubbleWidth : kListSideMargin + kLeadingSlot;
    const QPoint origin(left, 0);
    g.bubble = QRect(origin, QSize(bubbleWidth, bubbleHeight));
    // Only the parts laid out in the bubble's coordinates move. The rectangles below are derived
    // from the placed bubble and are in row coordinates already.
    for (QRect *part : {&g.name, &g.quote, &g.image, &g.file, &g.text})
        if (!part->isNull())
            part->translate(origin);
    const int timeWidth = 80;
    // QRect's right and bottom name the last pixel inside, so 1 is added to get the true edge.
    g.time = QRect(g.bubble.right() + 1 - kPadding - timeWidth,
                   g.bubble.bottom() + 1 - kPadding - smallStyle(theme).lineHeight, timeWidth,
                   smallStyle(theme).lineHeight);
    // Without a bottom margin the time would sit on the file's name: it takes the gap kept for
    // it on the size line instead.
    if (fileOnly)
        g.time.moveBottom(g.file.bottom());
    // The menu button and the selection mark exclude each other: one is set outside selection
    // mode, the other inside it.
    if (!context.selectMode)
        g.more = QRect(g.bubble.right() + 1 - kPadding - kMoreSize, g.bubble.top() + kPadding,
                       kMoreSize, kMoreSize);
    if (!g.own && message.isLastInGroup)
        g.avatar = QRect(kListSideMargin, g.bubble.bottom() + 1 - kAvatar, kAvatar, kAvatar);
    if (context.selectMode)
        g.mark = QRect(width - kListSideMargin - kMarkSize, g.bubble.bottom() + 1 - kMarkSize,
                       kMarkSize, kMarkSize);
    // The space under the bubble belongs to the row: 20 after the last message of a group, 4
    // between messages of one group.
    g.height = bubbleHeight + (message.isLastInGroup ? 20 : 4);
    return g;
}

// Lays the text out again at the stored width, finds the line by height and then the character by
// its x. The geometry must come from the same message and theme, or the lines will not match those
// painted.
std::optional<QString> linkAt(const models::MessageEntity &message, const ChatRowGeometry &g,
                              QPoint at, const QWidget *theme)
{
    if (g.text.isNull() || !g.text.contains(at))
        return std::nullopt;
    // No query is passed: a search match colours the background and moves no character.
    const LaidRuns laid =
        layRuns(shownMessageText(message.text), {}, g.text.width(), bodyStyle(theme), {}, {});
    const QPointF local = at - g.text.topLeft();
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        if (local.y() < line.y() || local.y() >= line.y() + bodyStyle(theme).lineHeight)
            continue;
        // Past the end of a line xToCursor would still give a position near its end, so the blank
        // space after a link would count as the link.
        if (local.x() > line.naturalTextWidth())
            return std::nullopt;
        // This mode picks the character under the point, not the nearest gap between two. With
        // runs of 6 and 10 characters, position 8 falls in the second, which covers 6 to 15.
        const int position = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
        int start = 0;
        for (const ui::TextRun &run : laid.runs) {
            if (position >= start && position < start + run.text.size())
                return run.link;
            start += int(run.text.size());
        }
    }
    return std::nullopt;
}

// The model, context and pictures are kept as plain pointers and read later, so they must live as
// long as the delegate is in use. The view is also the QObject parent, which deletes the delegate.
ChatMessageDelegate::ChatMessageDelegate(const ChatMessageModel *model,
                                         const ChatRowContext *context, ChatPictures *pictures,
                                         QWidget *view)
    : QStyledItemDelegate(view)
    , m_model(model)
    , m_context(context)
    , m_pictures(pictures)
    , m_view(view)
{
    // Rows come at the end or change in place; anything else measures every row again.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                // Unmeasured entries are put in at the same place, so the heights after them stay
                // with their rows. When the cache ends before the first new row there is nothing
                // to shift, and sizeHint extends it later.
                if (first <= qsizetype(m_heights.size()))
                    m_heights.insert(m_heights.begin() + first,
                                     static_cast<std::size_t>(last - first) + 1, -1);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // The cache may be shorter than the model, so the range is cut to the rows it
                // holds.
                const int end = std::min(bottomRight.row() + 1, int(m_heights.size()));
                for (int row = topLeft.row(); row < end; ++row)
                    m_heights[std::size_t(row)] = -1;
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { forgetHeights(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forgetHeights(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { forgetHeights(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { forgetHeights(); });
}

// No real width equals -1, so the next sizeHint cannot take a height from the emptied cache and
// starts it afresh.
void ChatMessageDelegate::forgetHeights() const
{
    m_heights.clear();
    m_heightsWidth = -1;
}

// Null for an invalid index or a row past the model's end; sizeHint and paint both test for it.
const models::MessageEntity *ChatMessageDelegate::messageOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return nullptr;
    return &m_model->messageAt(index.row());
}

int ChatMessageDelegate::rowWidth() const
{
    // Every row spans the viewport, whatever width the view asks about.
    const auto *area = qobject_cast<const QAbstractScrollArea *>(m_view);
    return area ? area->viewport()->width() : m_view->width();
}

// Returns the cached geometry when the id, the width and the message itself still match, and lays
// the row out otherwise. An edited message keeps its id, so the comparison of the whole message is
// what notices the edit. The result is a copy, as the cache may be emptied by a later call.
ChatRowGeometry ChatMessageDelegate::geometryOf(const models::MessageEntity &message,
                                                int width) const
{
    const ui::TextStyle body = bodyStyle(m_view);
    LayoutInputs inputs{m_context->localUserId, m_context->selectMode, m_context->language,
                        body.family, body.size};
    // The family and size of the body font stand for the theme here, so a change of colours alone
    // keeps the cached rows.
    if (inputs != m_laidFor) {
        m_laidRows.clear();
        forgetHeights();
        // Stored before the layout below, so the next row compares equal and does not empty the
        // caches again.
        m_laidFor = std::move(inputs);
        // The rows measured before are laid out again (once, however many rows notice it).
        if (!std::exchange(m_relayoutQueued, true))
            QMetaObject::invokeMethod(
                m_view,
                [this] {
                    // Cleared before the layout runs, so that a change noticed during it can queue
                    // another one.
                    m_relayoutQueued = false;
                    if (auto *view = qobject_cast<QAbstractItemView *>(m_view))
                        view->doItemsLayout();
                },
                Qt::QueuedConnection);
    } else if (m_laidRows.size() > 2 * qsizetype(m_model->rowCount()) + 64) {
        m_laidRows.clear(); // rows of messages gone from the list, or of widths left behind
    }
    const std::pair key{message.id, width};
    const auto found = m_laidRows.constFind(key);
    if (found != m_laidRows.cend() && found->message == message)
        return found->geometry;
    ChatRowGeometry geometry = layoutChatRow(message, *m_context, width, m_view);
    m_laidRows.insert(key, {message, geometry});
    return geometry;
}

// The quick path reads one number from m_heights; otherwise the row goes through geometryOf. The
// size offered in the option is ignored, as all rows are as wide as the viewport.
QSize ChatMessageDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    Q_UNUSED(option);
    const auto *message = messageOf(index);
    const int width = rowWidth();
    if (!message)
        return {width, 0};
    // What the context changes is checked here; a theme change is found where rows are painted.
    const bool sameContext = std::get<0>(m_laidFor) == m_context->localUserId &&
                             std::get<1>(m_laidFor) == m_context->selectMode &&
                             std::get<2>(m_laidFor) == m_context->language;
    const auto row = std::size_t(index.row());
    if (sameContext && width == m_heightsWidth && row < m_heights.size() && m_heights[row] >= 0)
        return {width, m_heights[row]};
    // This must come before the width check: geometryOf may empty m_heights and reset its width,
    // and the lines below then build the cache up again.
    const int height = geometryOf(*message, width).height;
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    // messageOf has checked the row against rowCount, so after this resize the write below stays
    // inside the vector.
    if (m_heights.size() < std::size_t(m_model->rowCount()))
        m_heights.resize(std::size_t(m_model->rowCount()), -1);
    m_heights[row] = height;
    return {width, height};
}

// Moving the origin to the row's corner lets paintMessage use the row coordinates of the geometry
// as they are. The saved state keeps the move and the hints from reaching the next row.
void ChatMessageDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto *message = messageOf(index);
    if (!message)
        return;
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintMessage(*painter, *message, geometryOf(*message, rowWidth()));
    painter->restore();
}

// Expects the geometry of this same message: a filled image or file rectangle is taken as proof
// that the attachment exists, and it is read without another test.
void ChatMessageDelegate::paintMessage(QPainter &p, const models::MessageEntity &message,
                                       const ChatRowGeometry &g) const
{
    const auto &colours = ui::appUiColorsOf(m_view);
    if (message.isSystemMessage) {
        ui::paintText(p, g.notice,
                      {systemNoticeText(message, m_context->language), bodyStyle(m_view),
                       colours.textSecondary, Qt::AlignHCenter | Qt::AlignTop, 6});
        return;
    }
    const QColor fill = g.own ? colours.accent : colours.fieldFill;
    const QColor ink = g.own ? colours.fixedLight : colours.textPrimary;
    const QColor quiet = g.own ? QColor(255, 255, 255, 190) : colours.textSecondary;

    // The tail under the bubble's lower corner on the speaker's side.
    if (message.isLastInGroup) {
        QPainterPath tail;
        const QRectF b = QRectF(g.bubble).adjusted(0, 0, 1, 1);
        // 14 by 12 at the corner, its tip a little outside the body.
        const qreal side = g.own ? 1 : -1;
        const qreal edge = g.own ? b.right() : b.left();
        // For an own bubble whose edge is at 576 the tail starts at x 562, curves out to its tip
        // at 580 and returns to 560. For others side is -1 and mirrors it: an edge at 72 gives 86,
        // 68 and 88.
        tail.moveTo(edge - side * 14, b.bottom() - 12);
        tail.quadTo(edge - side * 2, b.bottom() - 2, edge + side * 4, b.bottom());
        tail.lineTo(edge - side * 16, b.bottom());
        tail.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(tail);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Drawn after the tail in the same colour, so the body covers the place where they join.
    p.drawRoundedRect(g.bubble, 20, 20);

    if (!g.avatar.isNull()) {
        const QString url = message.author ? message.author->avatarUrl : QString();
        // Asking for the picture here is what starts its download, so avatars load when their rows
        // are first painted. Until then, or without an address, the initials are shown.
        const QImage picture = url.isEmpty() ? QImage() : m_pictures->picture(url);
        p.setBrush(colours.fillSecondary);
        p.drawEllipse(g.avatar);
        if (!picture.isNull()) {
            QPainterPath circle;
            circle.addEllipse(g.avatar);
            p.save();
            p.setClipPath(circle);
            paintCover(p, picture, g.avatar, 0);
            p.restore();
        } else {
            ui::paintText(p, g.avatar,
                          {ui::avatarInitials(authorName(message)), smallBoldStyle(m_view),
                           colours.textSecondary, Qt::AlignCenter, 1});
        }
    }

    ui::paintText(p, g.name,
                  {shownMessageText(authorName(message)), nameStyle(m_view), ink,
                   Qt::AlignLeft | Qt::AlignTop, 2});
    if (message.repliedMessage)
        paintQuote(p, *message.repliedMessage, g.quote, g.own);
    if (!g.image.isNull()) {
        const QImage picture = m_pictures->picture(message.attachment->uri);
        if (picture.isNull()) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours.fillSecondary);
            p.drawRoundedRect(g.image, 12, 12);
        } else {
            // The whole picture is shown, not cropped: one of 1000 by 4000 in a box of 308 by 360
            // is drawn 90 by 360 in the middle. The rounded clip follows the drawn picture, so its
            // own corners are round and not those of the box.
            const QSizeF fit = QSizeF(picture.size()).scaled(g.image.size(), Qt::KeepAspectRatio);
            const QRectF target(g.image.center().x() - fit.width() / 2,
                                g.image.center().y() - fit.height() / 2, fit.width(), fit.height());
            QPainterPath clip;
            clip.addRoundedRect(target, 12, 12);
            p.save();
            p.setClipPath(clip);
            p.drawImage(target, picture);
            p.restore();
        }
    }
    if (!g.file.isNull()) {
        const auto &a = *message.attachment;
        const QRect icon(g.file.left(), g.file.top(), kFileIcon, kFileIcon);
        paintIconCircle(p, icon, u"assets/new_icons/size20/ic_document.svg"_s,
                        g.own ? QColor(255, 255, 255, 60) : colours.fillSecondary, ink,
                        a.downloadStatus == models::AttachmentDownloadStatus::loading);
        const int textLeft = icon.right() + 1 + 16;
        const QRect column(textLeft, g.file.top(), g.file.right() + 1 - textLeft, g.file.height());
        // The name is measured again because the geometry keeps one rectangle for the whole file
        // part, and the size line goes 4 px below the name's real height.
        const QSize title =
            measured(a.name.value_or(QString()), nameStyle(m_view), column.width(), 2);
        ui::paintText(p, QRect(column.topLeft(), QSize(column.width(), title.height())),
                      {shownMessageText(a.name.value_or(QString())), nameStyle(m_view), ink,
                       Qt::AlignLeft | Qt::AlignTop, 2});
        ui::paintText(
            p,
            QRect(column.left(), column.top() + title.height() + 4,
                  column.width() - timeGap(message), 16),
            {attachmentSizeText(a), smallStyle(m_view), quiet, Qt::AlignLeft | Qt::AlignTop, 1});
    }
    // On an own bubble links have the same light colour as the text and are told apart by their
    // underline. The query is read from the context at each paint, so a new search needs a repaint
    // but no new layout.
    if (!g.text.isNull())
        paintLaidRuns(p, g.text, shownMessageText(message.text), m_context->query,
                      bodyStyle(m_view), ink, g.own ? colours.fixedLight : colours.textLink,
                      QColor(255, 196, 0, 140));
    ui::paintText(p, g.time,
                  {timeLabelText(message, m_context->language), smallStyle(m_view), quiet,
                   Qt::AlignRight | Qt::AlignVCenter, 1});
    if (!g.more.isNull())
        ui::paintSvg(p, u"assets/new_icons/size20/ic_ellipsis_vertical.svg"_s, g.more, quiet);
    if (!g.mark.isNull()) {
        const bool selected = m_context->selectedIds.contains(message.id);
        ui::paintSvg(p,
                     selected ? u"assets/new_icons/size24/ic_checkmark_circle.svg"_s
                              : u"assets/new_icons/size24/ic_circle.svg"_s,
                     g.mark, selected ? colours.iconAccent : colours.iconSecondary);
    }
}

// Follows quoteLeadWidth and the quote's height in layoutChatRow: the bar, then an icon or
// thumbnail, then a title of 16 and the subtitle 20 px down. The strip on the left is 2 px wide
// and as high as the whole quote.
void ChatMessageDelegate::paintQuote(QPainter &p, const models::MessageEntity &quoted,
                                     const QRect &area, bool own) const
{
    const auto &colours = ui::appUiColorsOf(m_view);
    const QColor ink = own ? colours.fixedLight : colours.textPrimary;
    p.setPen(Qt::NoPen);
    p.setBrush(own ? colours.fixedLight : colours.accent);
    p.drawRect(QRect(area.left(), area.top(), 2, area.height()));
    int x = area.left() + 2 + 8;
    if (isFile(quoted.attachment)) {
        paintIconCircle(p, QRect(x, area.top(), kFileIcon, kFileIcon),
                        u"assets/new_icons/size20/ic_document.svg"_s,
                        own ? QColor(255, 255, 255, 60) : colours.fillSecondary, ink, false);
        x += kFileIcon + 16;
    }
    if (isImage(quoted.attachment)) {
        const QRect thumb(x, area.top(), kQuoteThumb, kQuoteThumbHeight);
        const QImage picture = m_pictures->picture(quoted.attachment->uri);
        if (picture.isNull()) {
            p.setBrush(colours.fillSecondary);
            p.drawRoundedRect(thumb, 4, 4);
        } else {
            // The thumbnail is cropped to fill its box, unlike the picture in a bubble, because
            // its size is fixed whatever the shape of the picture.
            paintCover(p, picture, thumb, 4);
        }
        x += kQuoteThumb + 16;
    }
    // What remains of the area after the lead; in a quote without an attachment x is just 10 px
    // from the left edge.
    const int w = area.right() + 1 - x;
    ui::paintText(p, QRect(x, area.top(), w, 16),
                  {shownMessageText(authorName(quoted)), smallBoldStyle(m_view), ink,
                   Qt::AlignLeft | Qt::AlignTop, 1});
    // The limit of 3 lines is the same as in the layout, which set the height of the area from it.
    ui::paintText(p, QRect(x, area.top() + 20, w, area.height() - 20),
                  {quoteSubtitle(quoted, m_context->language), smallStyle(m_view),
                   own ? QColor(255, 255, 255, 190) : colours.textSecondary,
                   Qt::AlignLeft | Qt::AlignTop, 3});
}

} // namespace kelvara::chat
