/*
 * Builds list and settings rows in two ways. The make... functions assemble child widgets in a
 * layout, sharing rowLayout for the margins and textBlock for the title over its subtitle, while
 * SettingsMenuItem and CheckmarkItem paint icon and text themselves at fixed offsets. Helper
 * widgets are created without a parent and become children of the row once its layout takes them
 * in. Label fonts and colours are handed over as functions of the widget, and painted items look
 * theirs up on each paint, so no theme value is stored in a row.
 */
#include "ui_kit/controls/lists/list_rows.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
// An empty colour function falls back to textPrimary, so callers name a colour only when they want
// another one.
KitLabel *titleLabel(const QString &text, KitLabel::ColourOf colour = {})
{
    if (!colour)
        colour = [](const QWidget *w) { return appUiColorsOf(w).textPrimary; };
    return new KitLabel(
        text, [](const QWidget *w) { return appTextStylesOf(w).regular16; }, colour);
}
// The flag picks between two text styles only; the colour is textSecondary for both. It is
// captured by value because the style function outlives this call.
KitLabel *subtitleLabel(const QString &text, bool tall)
{
    return new KitLabel(
        text,
        [tall](const QWidget *w) {
            return tall ? appTextStylesOf(w).regular16Tall : appTextStylesOf(w).regular14;
        },
        [](const QWidget *w) { return appUiColorsOf(w).textSecondary; });
}
// Stacks the title over the subtitle and returns a parentless widget, which the caller has to add
// to a layout. The optional decides about the second line, not its text: with nullopt there is
// neither label nor gap, while an empty string still gets its label and the 4 px above it.
QWidget *textBlock(const QString &title, const std::optional<QString> &subtitle, bool tallSubtitle)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleLabel(title));
    if (subtitle) {
        column->addSpacing(4);
        column->addWidget(subtitleLabel(*subtitle, tallSubtitle));
    }
    return block;
}
// Spacing is zero so that each gap between neighbours is an explicit addSpacing in the caller. An
// absent part can then take its gap along with it, and different gaps can stand in one row.
QHBoxLayout *rowLayout(QWidget *owner)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(0);
    return row;
}
} // namespace

// The child fills the whole area, as the layout has no margins, and becomes owned by it through
// the layout. A null child leaves an empty area, and without a cursor the one set up by the base
// class stays.
PlainTapArea::PlainTapArea(QWidget *child, std::function<void()> onTap,
                           std::optional<Qt::CursorShape> cursor, QWidget *parent)
    : KitControl(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    setOnTap(std::move(onTap));
    if (cursor)
        setCursor(*cursor);
}

RoundIconBadge::RoundIconBadge(QString asset, QWidget *parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
{
    setFixedSize(40, 40);
}

void RoundIconBadge::paintEvent(QPaintEvent *)
{
    // The disc takes the full 40 px square, and the 20 px icon is centred in it by an offset of
    // (40 - 20) / 2 = 10. These numbers hold only for the fixed size set in the constructor.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(appUiColorsOf(this).fillSecondary);
    p.drawEllipse(QRectF(rect()));
    paintSvg(p, m_asset, QRectF(10, 10, 20, 20), appUiColorsOf(this).textSecondary);
}

// Takes over the leading, middle and trailing widgets given in the parts, so a widget can serve
// one row only. The content is built without a parent, and the PlainTapArea returned at the end
// adopts it and carries the tap callback.
QWidget *makeListRow(ListRowParts parts, std::function<void()> onTap, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = rowLayout(content);
    if (parts.leading) {
        row->addWidget(parts.leading);
        row->addSpacing(16);
    }
    if (parts.iconAsset) {
        row->addWidget(new RoundIconBadge(*parts.iconAsset));
        row->addSpacing(16);
    }
    // Stretch 1 gives the text block all the width left by the other parts, which pushes the
    // middle and trailing views to the right edge.
    row->addWidget(textBlock(parts.title, parts.subtitle, true), 1);
    // This gap stands after the text whether or not a middle view follows. With one, the order is
    // text, 16 px, middle, 12 px, trailing; without one, the trailing view sits 16 px from the
    // text.
    row->addSpacing(16);
    if (parts.middle) {
        row->addWidget(parts.middle);
        row->addSpacing(12);
    }
    if (parts.trailing)
        row->addWidget(parts.trailing);
    return new PlainTapArea(content, std::move(onTap), {}, parent);
}

SettingsMenuItem::SettingsMenuItem(QString label, QString iconAsset, bool selected, QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_asset(std::move(iconAsset))
    , m_selected(selected)
{
}

// A repaint is enough here, because selection changes the two colours below but not the size hint.
void SettingsMenuItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}
// Differs from labelColour in the unselected state only: the icon drops to textTertiary, the label
// to textSecondary. Selected, both use textPrimary.
QColor SettingsMenuItem::iconColour() const
{
    return m_selected ? appUiColorsOf(this).textPrimary : appUiColorsOf(this).textTertiary;
}
QColor SettingsMenuItem::labelColour() const
{
    return m_selected ? appUiColorsOf(this).textPrimary : appUiColorsOf(this).textSecondary;
}
QSize SettingsMenuItem::sizeHint() const
{
    // The height is the 24 px icon with 12 px above and below, 48 in all. The vertical offsets in
    // paintEvent rely on it, since they are fixed and not centred on the real height.
    return {240, 24 + 2 * 12};
}
void SettingsMenuItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSvg(p, m_asset, QRectF(0, 12, 24, 24), iconColour());
    // The label starts at 40, which is the 24 px icon plus a 16 px gap, and runs to the right
    // edge.
    paintText(p, QRectF(40, 12, width() - 40, 24),
              {m_label, appTextStylesOf(this).regular16, labelColour(),
               Qt::AlignLeft | Qt::AlignVCenter, 1});
}

QWidget *makeSwitchSettingRow(const QString &title, const std::optional<QString> &subtitle,
                              std::optional<QString> iconAsset, bool value,
                              std::function<void(bool)> onChanged, bool loading, QWidget *parent)
{
    auto *owner = new QWidget(parent);
    auto *row = rowLayout(owner);
    if (iconAsset) {
        row->addWidget(new RoundIconBadge(*iconAsset));
        row->addSpacing(16);
    }
    row->addWidget(textBlock(title, subtitle, false), 1);
    row->addSpacing(16);
    // The object name makes the switch reachable through findChild, as the function returns only
    // the row around it.
    auto *toggle = new AppSwitch(value);
    toggle->setObjectName(u"switch"_s);
    toggle->setOnChanged(std::move(onChanged));
    toggle->setLoading(loading);
    // Comes after the value and the loading state are set, so that a new row shows its final state
    // at once and does not animate into it.
    toggle->finishAnimations();
    row->addWidget(toggle);
    return owner;
}

// The subtitle is a plain string, which turns into a filled optional for textBlock, so even an
// empty one keeps its line and gap. The trailing widget is added without a null check and must be
// given.
QWidget *makeSettingActionRow(const QString &title, QString subtitle, QWidget *trailing,
                              QWidget *parent)
{
    auto *owner = new QWidget(parent);
    auto *row = rowLayout(owner);
    row->addWidget(textBlock(title, subtitle, false), 1);
    row->addSpacing(32);
    row->addWidget(trailing);
    return owner;
}

QWidget *makeTitleSubtitleRow(const QString &title, QString subtitle, QWidget *leading,
                              std::optional<QString> iconAsset, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = rowLayout(content);
    // The leading view and the icon do not exclude each other: when both are given, the view comes
    // first and each brings its own 16 px gap.
    if (leading) {
        row->addWidget(leading);
        row->addSpacing(16);
    }
    if (iconAsset) {
        auto *icon = new SvgIcon(*iconAsset, {}, 24);
        icon->setTintFrom([](const QWidget *w) { return appUiColorsOf(w).textPrimary; });
        row->addWidget(icon);
        row->addSpacing(16);
    }
    row->addWidget(textBlock(title, subtitle, false), 1);
    // The empty callback keeps the row inert, while it still has the same outer widget type as the
    // rows from makeListRow.
    return new PlainTapArea(content, {}, {}, parent);
}

CheckmarkItem::CheckmarkItem(QString label, bool selected, int height, QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_height(height)
{
    // Takes any width on offer but holds the height from sizeHint, which is the one passed to the
    // constructor.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CheckmarkItem::setSecondLine(std::optional<QString> line)
{
    m_secondLine = std::move(line);
    update();
}
void CheckmarkItem::setIconAsset(std::optional<QString> asset)
{
    m_icon = std::move(asset);
    update();
}
void CheckmarkItem::setPictureAsset(std::optional<QString> asset)
{
    m_picture = std::move(asset);
    update();
}
void CheckmarkItem::setCorners(Corners corners)
{
    m_corners = corners;
    update();
}

// Wide enough for the whole label, so that a menu sized to its rows shows it uncut.
QSize CheckmarkItem::sizeHint() const
{
    const auto &t = appTextStylesOf(this);
    qreal text = QFontMetricsF(t.regular16.font()).horizontalAdvance(m_label);
    if (m_secondLine)
        text = std::max(text, QFontMetricsF(t.regular14.font()).horizontalAdvance(*m_secondLine));
    // The 32 is 16 px of padding on each side; an icon adds 24 + 8, a picture 20 + 8 and the check
    // mark 8 + 24. A 150 px label with icon and check mark asks for 150 + 32 + 32 + 32 = 246,
    // while a bare 100 px label needs 132 and gets the minimum of 200. Rounding up keeps a
    // fraction of a pixel from eliding the label.
    const qreal extras = 32 + (m_icon ? 32 : 0) + (m_picture ? 28 : 0) + (m_selected ? 32 : 0);
    return {std::max(200, int(std::ceil(text + extras))), m_height};
}

// Empty when the item is not selected. Otherwise 24 px square, 16 px from the right edge and
// centred in height: for a 200 by 48 item it starts at x 160, y 12.
QRectF CheckmarkItem::checkRect() const
{
    if (!m_selected)
        return {};
    return {width() - 16.0 - 24, (height() - 24) / 2.0, 24, 24};
}

// The reverse of the sum in sizeHint, so both must change together. At the 246 px of the example
// there, 246 - 32 - 32 - 32 gives back the 150 px of the label. A very narrow item yields 0, not a
// negative width.
qreal CheckmarkItem::labelWidth() const
{
    qreal w = width() - 32 - (m_icon ? 32 : 0) - (m_picture ? 28 : 0);
    if (m_selected)
        w -= 8 + 24;
    return std::max(0.0, w);
}

// The text paintEvent really draws for the label, cut with an ellipsis at the right if it exceeds
// labelWidth. It depends on the current width and is worked out anew on each call.
QString CheckmarkItem::shownLabel() const
{
    const QFontMetricsF metrics(appTextStylesOf(this).regular16.font());
    return metrics.elidedText(m_label, Qt::ElideRight, labelWidth());
}

void CheckmarkItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    const auto s = states();
    if (s.hovered || s.pressed) {
        // Despite its name the path is filled, not used for clipping. It runs clockwise from just
        // after the top left corner, and each corner is a curve with the corner point as its
        // control point. A radius of 0 makes both ends of the curve meet in that point, which
        // leaves a square corner.
        QPainterPath clip;
        const QRectF r(rect());
        clip.moveTo(r.left() + m_corners.topLeft, r.top());
        clip.lineTo(r.right() - m_corners.topRight, r.top());
        clip.quadTo(r.topRight(), QPointF(r.right(), r.top() + m_corners.topRight));
        clip.lineTo(r.right(), r.bottom() - m_corners.bottomRight);
        clip.quadTo(r.bottomRight(), QPointF(r.right() - m_corners.bottomRight, r.bottom()));
        clip.lineTo(r.left() + m_corners.bottomLeft, r.bottom());
        clip.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - m_corners.bottomLeft));
        clip.lineTo(r.left(), r.top() + m_corners.topLeft);
        clip.quadTo(r.topLeft(), QPointF(r.left() + m_corners.topLeft, r.top()));
        p.fillPath(clip, c.fieldFill);
    }
    // Left edge of the next part, moved on by each part drawn. With icon and picture the text
    // starts at 16 + 32 + 28 = 76, in line with what labelWidth subtracts.
    qreal x = 16;
    if (m_icon) {
        paintSvg(p, *m_icon, QRectF(x, (height() - 24) / 2.0, 24, 24), c.textPrimary);
        x += 32;
    }
    if (m_picture) {
        paintSvg(p, *m_picture, QRectF(x, (height() - 20) / 2.0, 20, 20), std::nullopt);
        x += 28;
    }
    const auto &t = appTextStylesOf(this);
    if (m_secondLine) {
        // Both lines are centred as one block. In a 64 px item with line heights of 24 and 20 the
        // block starts at (64 - 44) / 2 = 10 and the second line at 34.
        const qreal top = (height() - t.regular16.lineHeight - t.regular14.lineHeight) / 2.0;
        paintText(p, QRectF(x, top, labelWidth(), t.regular16.lineHeight),
                  {shownLabel(), t.regular16, c.textPrimary, Qt::AlignLeft, 1});
        paintText(p, QRectF(x, top + t.regular16.lineHeight, labelWidth(), t.regular14.lineHeight),
                  {*m_secondLine, t.regular14, c.textSecondary, Qt::AlignLeft, 1});
    } else {
        paintText(p, QRectF(x, 0, labelWidth(), height()),
                  {shownLabel(), t.regular16, c.textPrimary, Qt::AlignLeft | Qt::AlignVCenter, 1});
    }
    if (m_selected)
        paintSvg(p, u"assets/new_icons/size24/ic_checkmark.svg"_s, checkRect(), c.textPrimary);
}

namespace {

// Shared by both makeSwitchRow overloads. The new row takes over the toggle; changeable affects
// nothing but the title colour and does not disable the switch.
QWidget *switchRowAround(const QString &title, const std::optional<QString> &subtitle,
                         StandardSwitch *toggle, bool changeable, QMargins padding, QWidget *parent)
{
    auto *owner = new QWidget(parent);
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(padding);
    grid->setSpacing(0);
    // Five sixths for the texts, one sixth for the switch, on both lines.
    grid->setColumnStretch(0, 5);
    grid->setColumnStretch(1, 1);
    auto *label = new KitLabel(
        title, [](const QWidget *w) { return appTextStylesOf(w).regular16; },
        [changeable](const QWidget *w) {
            return changeable ? appColorsOf(w).textPrimary : appColorsOf(w).textTertiary;
        });
    label->setObjectName(u"title"_s);
    label->setMinimumWidth(0);
    // The Ignored policy keeps a long title from widening its column, so that the 5 to 1 stretch
    // decides the widths. The subtitle below gets the same policy for the same reason.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(label, 0, 0);
    // The switch sits in the first grid row, so it stays level with the title when a subtitle is
    // added beneath.
    grid->addWidget(toggle, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setRowMinimumHeight(0, 24);
    if (subtitle) {
        auto *second = new KitLabel(
            *subtitle, [](const QWidget *w) { return appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return appColorsOf(w).textTertiary; });
        second->setObjectName(u"subtitle"_s);
        second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(second, 1, 0);
    }
    return owner;
}

} // namespace

QWidget *makeSwitchRow(const QString &title, const std::optional<QString> &subtitle, bool value,
                       std::function<void(bool)> onChanged, QMargins padding, QWidget *parent)
{
    auto *toggle = new StandardSwitch(value);
    toggle->setObjectName(u"switch"_s);
    // Has to be read before the move in the next statement, which leaves the function object in an
    // unspecified state.
    const bool changeable = bool(onChanged);
    toggle->setOnChanged(std::move(onChanged));
    return switchRowAround(title, subtitle, toggle, changeable, padding, parent);
}

QWidget *makeSwitchRow(const QString &title, const std::optional<QString> &subtitle,
                       StandardSwitch *toggle, QMargins padding, QWidget *parent)
{
    // Passes true because the handler of a ready-made switch is not consulted here, so the title
    // is never greyed by this overload.
    return switchRowAround(title, subtitle, toggle, true, padding, parent);
}

} // namespace kelvara::ui
