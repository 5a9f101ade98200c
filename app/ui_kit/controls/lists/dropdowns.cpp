/*
 * Draws a dropdown's box and runs the popup list that belongs to it. Taps and arrow keys end in
 * toggle(), which flips m_open and then has insertList() put the rows in a popup over the window,
 * or has closeAnimated() take it down. A chosen row reports its value to the caller and schedules
 * the close, but m_value stays as it is until the caller passes the new one to setValue(). m_open
 * is the wanted state, while m_surface can still point to a popup that is closing, so the two are
 * checked separately.
 */
#include "ui_kit/controls/lists/dropdowns.h"

#include "base/time/delay_timer.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/layout/popup_placement.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

// Builds the list without a parent, so the caller has to give the returned frame an owner.
QWidget *makeDropdownList(const std::vector<DropdownItem> &items, const QVariant &selected,
                          bool showCheckmark, const std::function<void(const QVariant &)> &onChoose)
{
    auto *frame = new OutlinedListFrame;
    auto *outer = new QVBoxLayout(frame);
    // Keeps the frame's 1 px edge uncovered; insertList() adds the same 2 px to its height.
    outer->setContentsMargins(1, 1, 1, 1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) {
        const auto &item = items[std::size_t(i)];
        // Without showCheckmark no row is built as selected, not even the one holding the current
        // value.
        auto *row = new CheckmarkItem(item.label, showCheckmark && item.value == selected, 56);
        row->setObjectName(u"option"_s);
        row->setIconAsset(item.leadingAsset);
        row->setPictureAsset(item.leadingPicture);
        // Only the list's outer ends are rounded: of three rows the first gets 16, 16, 0, 0, the
        // middle one zeros and the last 0, 0, 16, 16. A single row gets 16 four times.
        row->setCorners(
            {i == 0 ? 16.0 : 0, i == 0 ? 16.0 : 0, i == n - 1 ? 16.0 : 0, i == n - 1 ? 16.0 : 0});
        // The row keeps its own copies of the callback and the value, since setItems() can replace
        // the items while the row is alive.
        row->setOnTap([onChoose, value = item.value] { onChoose(value); });
        column->addWidget(row);
        // Dividers go between rows only, so n rows take 57 * n - 1 px, the sum insertList() counts
        // on.
        if (i + 1 < n)
            column->addWidget(new ListDivider);
    }
    scroll->setWidget(rows);
    rows->setAutoFillBackground(false); // setWidget turned it on; the frame paints the fill
    // A longer list than fits shows a slim bar, so the rows below are not a surprise.
    scroll->setVerticalScrollBar(new SlimScrollBar(scroll));
    outer->addWidget(scroll);
    return frame;
}

AppDropdown::AppDropdown(std::vector<DropdownItem> items, const QVariant &value, Options options,
                         QWidget *parent)
    : KitControl(parent)
    , m_items(std::move(items))
    , m_options(std::move(options))
    , m_caretAnim(new QVariantAnimation(this))
{
    // The box takes up spare width, but its height stays at what sizeHint() gives, label included.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_caretAnim->setDuration(kAnimMs);
    // m_caret is a fraction of a full turn: 0 when closed, 0.5 when open.
    connect(m_caretAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_caret = v.toReal();
        update();
    });
    if (m_options.editable) {
        // Typing changes only the text; the value changes by choosing a row or by the caller.
        m_editor = new QLineEdit(this);
        m_editor->setObjectName(u"dropdownEditor"_s);
        m_editor->setFrame(false);
        m_editor->setPlaceholderText(m_options.hint);
        QPalette pal = m_editor->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        m_editor->setPalette(pal);
        m_editor->installEventFilter(this);
        // textEdited comes from the user's edits and not from setText(), so a text set by
        // setValue() skips the formatter.
        connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &typed) {
            // m_text still holds the text from before this edit. With a formatter that keeps at
            // most four characters, "1234" and a typed "12345" give "1234", which is then written
            // back into the editor.
            const QString kept = m_options.formatter ? m_options.formatter(m_text, typed) : typed;
            m_text = kept;
            if (kept != typed) {
                const QSignalBlocker block(m_editor);
                m_editor->setText(kept);
            }
        });
    }
    // Needs the editor to exist, as it fills that too. A value that matches no item leaves m_text
    // empty here, so the hint shows.
    setValue(value);
}

bool AppDropdown::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the editable box also opens and closes the list.
    if (watched == m_editor && event->type() == QEvent::MouseButtonRelease)
        toggle();
    // False lets the editor handle the release as well.
    return false;
}

void AppDropdown::resizeEvent(QResizeEvent *)
{
    if (!m_editor)
        return;
    const QRect box = boxRect();
    // The 52 px on the right are the 20 px margin, the 20 px caret and a 12 px gap: a box 300 wide
    // leaves 228 for typing, or 260 without the caret.
    m_editor->setGeometry(box.adjusted(20, 8, -(m_options.showChevron ? 52 : 20), -8));
    const auto &c = appUiColorsOf(this);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Text, c.textPrimary);
    pal.setColor(QPalette::PlaceholderText, c.textTertiary);
    m_editor->setPalette(pal);
    m_editor->setFont(appTextStylesOf(this).regular16.font());
}

void AppDropdown::keyPressEvent(QKeyEvent *event)
{
    // Like a desktop combo box, the arrows open the closed list.
    if (!m_open && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        toggle();
        return;
    }
    KitControl::keyPressEvent(event);
}

void AppDropdown::setOnChanged(std::function<void(const QVariant &)> onChanged)
{
    m_onChanged = std::move(onChanged);
    // The tap callback does nothing itself; the opening is done by toggle(), reached through
    // activate(). Without a listener an empty function is passed instead.
    setOnTap(m_onChanged ? std::function<void()>([] {}) : std::function<void()>());
}

void AppDropdown::setItems(std::vector<DropdownItem> items)
{
    m_items = std::move(items);
    if (m_items.empty() && m_open)
        closeAnimated();
    else if (m_open)
        // Later: a choice in the open list may be what changed the items, its row still busy.
        QMetaObject::invokeMethod(this, &AppDropdown::rebuildOpenList, Qt::QueuedConnection);
    // The same value may carry another label in the new items, so the text is looked up again. In
    // an editable box a match replaces what was typed.
    setValue(m_value);
}

void AppDropdown::rebuildOpenList()
{
    // This call was queued, so the list may have closed, or begun to, in the meantime.
    if (!m_open || !m_surface || m_surface->isClosing())
        return;
    // Must be read before the surface is deleted.
    const bool live = !m_surface->isAnimating();
    // Deleting it also clears the QPointer; insertList() would return early while m_surface is
    // set.
    delete m_surface.data();
    insertList();
    if (live && m_surface)
        m_surface->finishAnimations(); // the list was up already: no second opening
}

// The result points into m_items and holds only until setItems() replaces them. It is null when no
// item has the value.
const DropdownItem *AppDropdown::selectedItem() const
{
    for (const auto &item : m_items)
        if (item.value == m_value)
            return &item;
    return nullptr;
}

void AppDropdown::setValue(const QVariant &value)
{
    // Stored even when no item matches, so that a later setItems() can still find its label.
    m_value = value;
    // The label of the first matching item; unchanged when none matches.
    for (const auto &item : m_items)
        if (item.value == value) {
            m_text = item.label;
            break;
        }
    // Compared first, because setText() would move the cursor even for an equal text.
    if (m_editor && m_editor->text() != m_text)
        m_editor->setText(m_text);
    update();
}

void AppDropdown::setLabel(QString label)
{
    m_options.label = std::move(label);
    // A label that appears or goes away changes the height by labelHeight().
    updateGeometry();
    update();
}

int AppDropdown::labelHeight() const
{
    return m_options.label.isEmpty() ? 0 : appTextStylesOf(this).regular16.lineHeight + 8;
}

QRect AppDropdown::boxRect() const
{
    // The form box is a text field's box: one line and 20 px above and below, so a dropdown
    // and a field side by side are one height.
    const int h = m_options.look == Look::settings
                      ? 52
                      : appTextStylesOf(this).regular16.lineHeight + 2 * kContentPadding;
    // With a line height of 24 and a label, a form box starts at 32 and is 64 high.
    return {0, labelHeight(), width(), h};
}

QPainterPath AppDropdown::focusRingShape() const
{
    return focusRingRect(QRectF(boxRect()), 16);
}

QSize AppDropdown::sizeHint() const
{
    return {300, labelHeight() + boxRect().height()};
}

std::pair<QColor, int> AppDropdown::outline() const
{
    const auto &c = appUiColorsOf(this);
    if (m_options.bare)
        return {Qt::transparent, 0};
    if (m_options.look == Look::settings)
        return {states().focused ? c.outlineStrong : c.outlineNeutral, 1};
    // At rest the outline has the colour of the fill, so hovering or opening changes a colour and
    // never the size.
    return {(states().hovered || m_open || states().focused) ? c.outlineStrong : c.fieldFill, 1};
}

void AppDropdown::toggle()
{
    if (!tappable())
        return;
    m_open = !m_open;
    if (m_open) {
        insertList();
        m_caretAnim->stop();
        // Starting from the current turn avoids a jump when the list is reopened while the caret
        // is still turning back.
        m_caretAnim->setStartValue(m_caret);
        m_caretAnim->setEndValue(0.5);
        m_caretAnim->start();
    } else {
        closeAnimated();
    }
    update();
}

void AppDropdown::insertList()
{
    // With no items the unsigned row count below would wrap around at 0 * 57 - 1.
    if (m_items.empty() || !isVisible() || m_surface)
        return;
    auto *window = this->window();
    const QRect box = boxRect();
    // The popup is placed on the window, so the box's corner is needed in window coordinates.
    const QPoint top = mapTo(window, box.topLeft());
    const auto place = placeDropdownList(int(m_items.size()), top.y(), box.height(),
                                         window->height(), m_options.listGap);
    // Three rows ask for 3 * 57 - 1 + 2 = 172 px; with less room the rows scroll.
    const int height = int(std::min(place.maxHeight, qreal(m_items.size() * 57 - 1) + 2));
    auto *content =
        makeDropdownList(m_items, m_value, m_options.showCheckmark, [this](const QVariant &v) {
            if (m_onChanged)
                m_onChanged(v);
            DelayTimer::singleShot(std::chrono::milliseconds(kCloseDelayMs), this,
                                   [this] { closeAnimated(); });
        });
    PopupMotion motion;
    m_surface = new PopupSurface(window, content, motion);
    // Presses on the box are left to toggle(). A dismissal there too would clear m_open first, and
    // the same tap would then count as opening.
    m_surface->ignoreOutsidePressesOn(this);
    // One row asks for 58 px, so the floor of 57 matters only when the placement allows less.
    m_surface->place(QRect(top.x(), top.y() + int(place.top), box.width(), std::max(57, height)));
    connect(m_surface, &PopupSurface::dismissRequested, this, [this] { closeAnimated(); });
    // Opened from the keyboard: the chosen row takes the focus, the arrows go on from it.
    if (hasFocus()) {
        const auto rows = content->findChildren<CheckmarkItem *>();
        const auto chosen = std::ranges::find_if(rows, &CheckmarkItem::selected);
        m_surface->enterWhenLive(chosen != rows.end() ? *chosen : nullptr);
    }
    m_surface->open();
}

void AppDropdown::closeAnimated()
{
    // Drops at once, before the popup is gone. Several paths lead here, so there may be no surface
    // left to close.
    m_open = false;
    m_caretAnim->stop();
    m_caretAnim->setStartValue(m_caret);
    m_caretAnim->setEndValue(0.0);
    m_caretAnim->start();
    if (m_surface)
        m_surface->close();
    update();
}

void AppDropdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    const auto &t = appTextStylesOf(this);
    if (!m_options.label.isEmpty())
        paintText(p, QRectF(0, 0, width(), t.regular16.lineHeight),
                  {m_options.label, t.regular16, c.textPrimary, Qt::AlignLeft, 1});
    // Half a pixel inwards, so the 1 px outline falls on whole pixels.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    if (!m_options.bare)
        p.fillPath(shape, c.fieldFill);
    const auto [colour, width] = outline();
    if (width > 0) {
        p.setPen(QPen(colour, width));
        p.drawPath(shape);
    }
    const bool settings = m_options.look == Look::settings;
    qreal x = box.left() + (settings ? 16 : 20);
    if (settings && m_options.leadingAsset) {
        paintSvg(p, *m_options.leadingAsset, QRectF(x, box.center().y() - 12, 24, 24),
                 c.textPrimary);
        x += 32;
    }
    if (const DropdownItem *selected = selectedItem();
        !settings && selected && selected->leadingPicture) {
        // A picture starts 4 px further left than text would; the text then begins at 16 + 20 + 8
        // = 44.
        x = box.left() + 16;
        paintSvg(p, *selected->leadingPicture, QRectF(x, box.center().y() - 10, 20, 20),
                 std::nullopt);
        x += 20 + 8;
    }
    const bool empty = m_text.isEmpty();
    if (!m_editor)
        paintText(p, QRectF(x, box.top(), box.right() - x - 52, box.height()),
                  {empty ? m_options.hint : m_text, t.regular16,
                   empty ? c.textTertiary : c.textPrimary, Qt::AlignLeft | Qt::AlignVCenter, 1});
    // The settings look draws its chevron whatever showChevron says.
    if (!m_options.showChevron && !settings)
        return;
    const int size = settings ? 24 : 20;
    const QPointF centre(box.right() - (settings ? 16 : 20) - size / 2.0, box.center().y());
    p.save();
    // Moves the origin to the icon's centre and back, so the caret turns in place.
    p.translate(centre);
    p.rotate(m_caret * 360);
    p.translate(-centre);
    const QRectF icon(centre.x() - size / 2.0, centre.y() - size / 2.0, size, size);
    if (settings)
        paintSvg(p, u"assets/new_icons/size24/ic_chevron_down.svg"_s, icon, c.textPrimary);
    else
        paintSvg(p, KelvaraIcons::caret_down.asset(), icon, c.textSecondary);
    p.restore();
}

} // namespace kelvara::ui
namespace kelvara::ui {
// Null while no popup exists; it can also be one that is still closing.
PopupSurface *AppDropdown::list() const
{
    return m_surface.data();
}
} // namespace kelvara::ui
