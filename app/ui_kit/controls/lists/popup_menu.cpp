/*
 * Opens a menu beside an anchor view and closes it again. A tap or key press reaches tapAnchor,
 * which has insertMenu build fresh rows, fit them to the window and hand them to a PopupSurface. A
 * choice, a dismissal reported by the surface or a second tap leads to closeMenu. The open flag
 * turns true as soon as the menu has been inserted but turns false only after the surface reports
 * that it has closed, and the anchor is rebuilt at both moments.
 */
#include "ui_kit/controls/lists/popup_menu.h"

#include "base/time/delay_timer.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/layout/popup_placement.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {

// A header view made choosable: field-fill highlight under the pointer.
class ChoosableRow final : public KitControl {
public:
    // The layout reparents the view to this row, so the view is destroyed together with it.
    explicit ChoosableRow(QWidget *view)
    {
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(view);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (states().hovered || states().pressed)
            QPainter(this).fillRect(rect(), appUiColorsOf(this).fieldFill);
    }
};

// The first entry: what a menu shows however short the window.
int firstRowHeight(QWidget *rows)
{
    const auto *item = rows->layout()->itemAt(0);
    return item ? item->sizeHint().height() : 0;
}

QEasingCurve overshoot()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The second control point lies above 1, so the curve runs about one percent past its end
    // value before it settles at 1.
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.08), QPointF(1, 1));
    return curve;
}
} // namespace

PopupMenuPanel::PopupMenuPanel(std::function<QWidget *(bool)> anchorBuilder,
                               std::vector<MenuEntry> entries,
                               std::function<void(const QVariant &)> onSelected, Options options,
                               QWidget *parent)
    : QWidget(parent)
    , m_anchorBuilder(std::move(anchorBuilder))
    , m_entries(std::move(entries))
    , m_onSelected(std::move(onSelected))
    , m_options(std::move(options))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(m_options.enabled ? Qt::TabFocus : Qt::NoFocus);
    installKeyboardNavigation();
    // The ring layer exists before the first anchor is built, so rebuildAnchor can raise it above
    // each new anchor, which would otherwise be stacked on top of it.
    m_focusRing = addFocusRingLayer(this, [this] {
        const qreal side = std::min(width(), height());
        return focusRingRect(QRectF(rect()), side / 2);
    });
    rebuildAnchor();
}

void PopupMenuPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        // Returning without the base handler keeps the key from travelling on to the parent
        // widget.
        tapAnchor();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces the anchor with a newly built view. The builder is given m_open, so callers must update
// that flag first, and it must return a widget, because the result is used without a null check.
void PopupMenuPanel::rebuildAnchor()
{
    delete m_anchor;
    m_anchor = m_anchorBuilder(m_open);
    // Taps land on the panel, also on the anchor's transparent parts.
    m_anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(m_anchor);
    if (m_focusRing)
        m_focusRing->raise();
}

// New entries do not change the rows of a menu that is already showing, because rows are built
// only in insertMenu; they appear at the next opening.
void PopupMenuPanel::setEntries(std::vector<MenuEntry> entries)
{
    m_entries = std::move(entries);
    if (m_entries.empty() && m_open)
        closeMenu();
}

void PopupMenuPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        tapAnchor();
}

void PopupMenuPanel::tapAnchor()
{
    // Ignored when disabled and while the menu is still moving.
    if (!m_options.enabled || (m_surface && m_surface->isAnimating()))
        return;
    if (!m_open) {
        insertMenu();
        // Without entries, or while the panel is hidden, insertMenu makes no surface, and the
        // anchor must then keep its closed look.
        if (!m_surface)
            return;
        m_open = true;
        rebuildAnchor();
    } else {
        closeMenu();
    }
}

QWidget *PopupMenuPanel::makeMenuContent()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int n = int(m_entries.size());
    // Copied by value into each row's callback, because this local is gone by the time a row is
    // tapped. The choice is reported first and the close follows after the delay.
    auto choose = [this](const QVariant &value) {
        if (m_onSelected)
            m_onSelected(value);
        DelayTimer::singleShot(std::chrono::milliseconds(kCloseDelayMs), this,
                               [this] { closeMenu(); });
    };
    for (int i = 0; i < n; ++i) {
        if (const auto *action = std::get_if<MenuActionItem>(&m_entries[std::size_t(i)])) {
            const bool selected = m_options.showCheckmark && m_options.selected &&
                                  *m_options.selected == action->value;
            auto *row = new CheckmarkItem(action->label, selected, 56);
            row->setObjectName(action->name.isEmpty() ? u"entry"_s : action->name);
            row->setSecondLine(action->secondLine);
            row->setIconAsset(action->leadingAsset);
            row->setPictureAsset(action->leadingPicture);
            // Only the first and last entries are rounded, with the same 16 px radius as the
            // frame, so their highlight does not spill over its corners; a single entry gets all
            // four.
            row->setCorners({i == 0 ? 16.0 : 0, i == 0 ? 16.0 : 0, i == n - 1 ? 16.0 : 0,
                             i == n - 1 ? 16.0 : 0});
            row->setOnTap([choose, value = action->value] { choose(value); });
            column->addWidget(row);
        } else {
            // The variant has just two alternatives, so whatever is not an action must be a header
            // and this get cannot throw.
            const auto &header = std::get<MenuHeaderEntry>(m_entries[std::size_t(i)]);
            if (header.value) {
                auto *row = new ChoosableRow(header.makeView());
                row->setObjectName(u"entry"_s);
                row->setOnTap([choose, value = *header.value] { choose(value); });
                column->addWidget(row);
            } else {
                column->addWidget(header.makeView());
            }
        }
        // Dividers go between entries only: three entries get two lines, and none follows the
        // last.
        if (m_options.dividers && i + 1 < n)
            column->addWidget(new ListDivider);
    }
    return rows;
}

void PopupMenuPanel::insertMenu()
{
    if (m_entries.empty() || !isVisible())
        return;
    auto *window = this->window();
    // The anchor is expressed in window coordinates because the surface is placed on the window,
    // not inside this panel.
    const QRect anchor(mapTo(window, QPoint(0, 0)), size());
    QWidget *rows = makeMenuContent();
    // As wide as its widest entry, so that no entry is cut; never wider than the window.
    const int width = std::clamp(rows->sizeHint().width() + 2, m_options.menuWidth,
                                 std::max(m_options.menuWidth, window->width() - 24));
    // The upper limit above never drops below menuWidth, as std::clamp needs ordered bounds: with
    // menuWidth 240 and a 600 px window, rows wanting 300 px give a width of 302, including 1 px
    // of outline on each side.
    auto place = placeMenu(QRectF(anchor), width, int(m_entries.size()), window->size(),
                           m_options.horizontalOffset, m_options.preferAbove);
    // QRect's bottom is its last pixel row, so the added 1 starts the menu just below the anchor
    // before the shift applies.
    if (m_options.belowShift)
        place = {QPointF(anchor.bottomLeft() + QPoint(0, 1) + *m_options.belowShift), true, true,
                 Qt::TopLeftCorner};
    rows->setFixedWidth(width - 2);
    int height = rows->sizeHint().height() + 2;
    // Taller than the window: the menu keeps the window's height, never less than its
    // first row, and scrolls the rest inside its outline.
    const int room = std::max(window->height() - 24, firstRowHeight(rows) + 2);
    auto *content = new OutlinedListFrame;
    auto *frameLayout = new QVBoxLayout(content);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    if (height > room) {
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A slim bar shows that there is more below; the rows make room for it.
        scroll->setVerticalScrollBar(new SlimScrollBar(scroll));
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        rows->setFixedWidth(width - 2 - SlimScrollBar::kWidth);
        scroll->setWidget(rows);
        // This must follow setWidget, which switches the widget's background filling on; a filled
        // background would cover the frame's painted surface.
        rows->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setObjectName(u"menuScroll"_s);
        frameLayout->addWidget(scroll);
        height = room;
    } else {
        frameLayout->addWidget(rows);
    }
    // The real height may differ from the expected one: keep the touching edge in place.
    const qreal top = place.below ? place.topLeft.y() : anchor.top() - 12 - height;
    const QRect frame(int(place.topLeft.x()), int(top), width, height);
    PopupMotion motion;
    motion.openMs = kOpenMs;
    motion.closeMs = kCloseMs;
    motion.openCurve = overshoot();
    motion.closeCurve = easeInOutCurve();
    motion.fadeCurve = easeInOutCurve();
    motion.startScaleX = motion.startScaleY = 0.1;
    // The origin is relative to the frame, so the menu grows out of the corner nearest the anchor.
    motion.origin = QPointF(place.alignLeft ? 0 : width, place.below ? 0 : height);
    m_surface = new PopupSurface(window, content, motion);
    // Presses on the panel are left to tapAnchor; otherwise one click could count both as a
    // dismissal and as a tap.
    m_surface->ignoreOutsidePressesOn(this);
    m_surface->place(frame);
    connect(m_surface, &PopupSurface::dismissRequested, this, [this] { closeMenu(); });
    // The panel accepts focus by Tab and not by click, so having focus here points to keyboard
    // use.
    if (hasFocus())
        m_surface->enterWhenLive(nullptr);
    m_surface->open();
}

// Starts the closing motion. The guard makes it harmless when a delayed close arrives after the
// menu has already gone.
void PopupMenuPanel::closeMenu()
{
    if (!m_open || !m_surface)
        return;
    // m_open is set while the opening motion still runs, so setEntries can ask for a close in the
    // middle of it; that motion is brought to its end first.
    if (m_surface->isAnimating() && !m_surface->isClosing())
        m_surface->finishAnimations();
    // Connected before close() so that the signal cannot be missed. Until it comes, isOpen() stays
    // true and the anchor keeps its open look.
    connect(m_surface, &PopupSurface::closed, this, [this] {
        m_open = false;
        rebuildAnchor();
    });
    m_surface->close();
}

} // namespace kelvara::ui
namespace kelvara::ui {
// Null before the first opening and again once the surface has been destroyed, because QPointer
// clears itself.
PopupSurface *PopupMenuPanel::menu() const
{
    return m_surface.data();
}
} // namespace kelvara::ui
