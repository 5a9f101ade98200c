/*
 * Lays out a modal card with an optional cross, title, subtitle, body and footer. The widget spans
 * the whole veil, while resizeEvent() computes the card inside it, places the children and masks
 * the widget to the card so that taps beside it reach the veil. Setters and layout requests run
 * that same computation again. Closing only calls onClose; whoever supplies it must dismiss the
 * veil.
 */
#include "ui_kit/dialogs/modal_frame.h"

#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

AppModal::AppModal(Options options, QWidget *body, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_body(body)
    , m_onClose(std::move(onClose))
{
    if (m_body)
        m_body->setParent(this);
    if (m_options.closable) {
        m_closeButton = new SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 28, {}, this);
        m_closeButton->setObjectName(u"modalClose"_s);
        m_closeButton->setTintFrom([](const QWidget *w) { return appUiColorsOf(w).textSecondary; });
        m_closeButton->setOnTap([this] {
            if (m_onClose)
                m_onClose();
        });
    }
}

// Esc and an outside tap run the same callback as the cross, even when closable is off, which
// merely leaves out the cross. The veil becomes this widget's parent and owner.
DialogVeil *AppModal::showOver(QWidget *host)
{
    return DialogVeil::show(
        host, this,
        [this] {
            if (m_onClose)
                m_onClose();
        },
        {.shade = DialogVeil::Shade::page, .dismissOnOutsideTap = true, .fill = true});
}

DialogVeil *showSmallModal(QWidget *window, QWidget *body, const QString &title)
{
    AppModal::Options options;
    options.size = ModalSize::small;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = title;
    // The modal needs its close function before showOver() returns the veil, so the closure holds
    // a shared pointer that is filled in afterwards.
    auto veil = std::make_shared<QPointer<DialogVeil>>();
    auto *modal = new AppModal(options, body, [veil] {
        if (*veil)
            (*veil)->dismiss();
    });
    *veil = modal->showOver(window);
    return *veil;
}

qreal AppModal::sideMargin() const
{
    return modalSideMargin(m_options.size, width(), m_options.contentMax.width());
}

int AppModal::headerHeight(int cardWidth) const
{
    const bool small = m_options.size == ModalSize::small;
    // The cross is 28 high and sits 24 or 32 below the card's top, which leaves 24 beneath it in
    // both sizes: 24+28+24 = 76 when small, 32+28+24 = 84 otherwise.
    const int closeRow = (small ? 48 : 56) + 28;
    const auto &t = appTextStylesOf(this);
    const qreal textWidth = cardWidth - 2 * sideMargin();
    // Without a title the body heads the page, below the cross.
    int h = closeRow;
    if (!m_options.title.isEmpty())
        h += int(measureText({m_options.title, t.medium32, {}}, textWidth).height());
    if (m_options.subtitle)
        h += 16 + int(measureText({*m_options.subtitle, t.regular16Tall, {}}, textWidth).height());
    // For a small modal with a title 40 high and a subtitle of 24 this gives 76+40+16+24 = 156.
    return h;
}

// The modal owns the footer and deletes the previous widgets at once, so none of them may appear
// in the new row and no entry may be null.
void AppModal::setFooter(std::vector<QWidget *> footer)
{
    for (auto *view : m_footer)
        delete view;
    m_footer = std::move(footer);
    for (auto *view : m_footer) {
        view->setParent(this);
        // A child added to a parent that is already visible stays hidden until shown.
        view->show();
    }
    // The handler ignores its argument, so passing null is fine as long as it never reads the
    // event.
    resizeEvent(nullptr);
}

void AppModal::setTitle(QString title)
{
    if (title == m_options.title)
        return;
    m_options.title = std::move(title);
    resizeEvent(nullptr);
    update();
}

void AppModal::setSubtitle(std::optional<QString> subtitle)
{
    if (subtitle == m_options.subtitle)
        return;
    m_options.subtitle = std::move(subtitle);
    resizeEvent(nullptr);
    update();
}

int AppModal::footerHeight() const
{
    int h = 0;
    for (const auto *view : m_footer)
        h = std::max(h, view->sizeHint().expandedTo(view->minimumSize()).height());
    return h;
}

// The order matters: the footer's width settles the card's width, that settles the wrapped heights
// of header and body, and only then can the card's height be known.
void AppModal::resizeEvent(QResizeEvent *)
{
    int footerRow = 0;
    for (const auto *view : m_footer)
        footerRow += view->sizeHint().expandedTo(view->minimumSize()).width();
    // A footer wider than the content widens the card as far as the window allows.
    const int fitted = std::max(m_options.contentMax.width(), footerRow + 2 * int(sideMargin()));
    // At least 32 px stay free on either side: in a window 1000 wide, a limit of 547 gives a card
    // at x 226, and in one 500 wide the card is 436.
    const int cardWidth = std::max(0, std::min(fitted, width() - 64));
    const int header = headerHeight(cardWidth);
    const int footerH = footerHeight();
    const int footerBlock = m_footer.empty() ? 0 : 40 + footerH;
    // Wrapped text in the body needs the width it will get to tell its height.
    const int bodyWidth = cardWidth - 2 * int(sideMargin());
    int bodyHeight = m_body ? m_body->sizeHint().expandedTo(m_body->minimumSize()).height() : 0;
    if (m_body && m_body->hasHeightForWidth())
        bodyHeight = std::max(bodyHeight, m_body->heightForWidth(bodyWidth));
    // The body is the part that shrinks when the window is short.
    const int wanted = header + (m_body ? 32 + bodyHeight : 0) + footerBlock + 32;
    // A window 800 high allows at most 672, keeping 64 px above and below.
    const int cardHeight =
        std::min(wanted, std::min(m_options.contentMax.height(), height() - 128));
    m_card = QRect((width() - cardWidth) / 2, std::max(64, (height() - cardHeight) / 2), cardWidth,
                   cardHeight);
    const bool small = m_options.size == ModalSize::small;
    // QRect's right() and bottom() name the last pixel inside, so the added 1 gives the true edge.
    if (m_closeButton)
        m_closeButton->move(m_card.right() + 1 - (small ? 24 : 32) - 28,
                            m_card.top() + (small ? 24 : 32));
    const int m = int(sideMargin());
    const int bottom = m_card.bottom() + 1 - 32 - footerBlock;
    if (m_body) {
        const int top = m_card.top() + header + 32;
        m_body->setGeometry(m_card.left() + m, top, cardWidth - 2 * m, std::max(0, bottom - top));
    }
    // The footer row: left-aligned, children centred on its height; where even the window is
    // too narrow for it, its children shrink alike instead of running past the margin.
    const int available = cardWidth - 2 * m;
    // Two buttons of 200 with 300 available shrink by 0.75 to 150 each; a minimum width still wins
    // over the factor.
    const double shrink =
        footerRow > available && footerRow > 0 ? double(available) / footerRow : 1.0;
    int x = m_card.left() + m;
    const int rowTop = bottom + 40;
    for (auto *view : m_footer) {
        const QSize hint = view->sizeHint().expandedTo(view->minimumSize());
        const int w = std::max(view->minimumWidth(), int(hint.width() * shrink));
        view->setGeometry(x, rowTop + (footerH - hint.height()) / 2, w, hint.height());
        x += w;
    }
    // The mask is the plain rectangle, so a tap on a rounded-off corner still counts as on the
    // card.
    setMask(m_card);
}

bool AppModal::event(QEvent *event)
{
    // A body that grows (an error under a field) gets its room in the card.
    if (event->type() == QEvent::LayoutRequest) {
        resizeEvent(nullptr);
        update();
    }
    return QWidget::event(event);
}

void AppModal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    QPainterPath card;
    card.addRoundedRect(QRectF(m_card), 32, 32);
    p.fillPath(card, c.cardBackground);
    const auto &t = appTextStylesOf(this);
    const qreal m = sideMargin();
    const bool small = m_options.size == ModalSize::small;
    // The same start as closeRow in headerHeight(); the two must change together, or the text no
    // longer fits the room kept for it.
    qreal y = m_card.top() + (small ? 48 : 56) + 28;
    const qreal w = m_card.width() - 2 * m;
    const TextBlock title{m_options.title, t.medium32, c.textPrimary};
    const qreal th = measureText(title, w).height();
    paintText(p, QRectF(m_card.left() + m, y, w, th), title);
    if (m_options.subtitle) {
        y += th + 16;
        const TextBlock sub{*m_options.subtitle, t.regular16Tall, c.textSecondary};
        paintText(p, QRectF(m_card.left() + m, y, w, measureText(sub, w).height()), sub);
    }
}

} // namespace kelvara::ui
