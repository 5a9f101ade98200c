/*
 * Lays the pictures side by side as labels on one strip inside a scroll area, each label as large
 * as the viewport, so the horizontal scroll bar's value stands for the page. showPage sets that
 * value and followScroll turns it back into an index, while m_current remembers the page when a
 * resize changes what the value means. A change of size, zoom or picture goes through layoutPages,
 * which fits the pictures again. A single-shot timer hides the arrows, and tapping one starts it
 * afresh.
 */
#include "chat_kit/image_viewer_pages.h"

#include "base/time/delay_timer.h"
#include "ui_kit/controls/icons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

std::optional<int> pageOf(double offset, double pageWidth)
{
    if (pageWidth <= 0)
        return std::nullopt;
    // Rounds to the nearer page: with pages 800 wide, offset 390 is still page 0 and 410 is page
    // 1.
    return int(std::lround(offset / pageWidth));
}

// An index outside the list is pulled to the nearest page, and an empty list gives 0. Nothing
// scrolls here: the opened page comes into view through keepPage once the viewport gets its size.
ImageViewerPages::ImageViewerPages(QList<QPixmap> images, int openedIndex, QWidget *parent)
    : QWidget(parent)
    , m_images(std::move(images))
    , m_current(std::clamp(openedIndex, 0, std::max(0, int(m_images.size()) - 1)))
    , m_area(new QScrollArea(this))
    , m_strip(new QWidget)
    , m_hide(new DelayTimer(this))
{
    setObjectName(u"imageViewer"_s);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidget(m_strip);
    for (const QPixmap &image : m_images) {
        auto *page = new QLabel(m_strip);
        page->setAlignment(Qt::AlignCenter);
        page->setPixmap(image);
    }
    auto arrow = [this](const QString &name, const QString &icon, int step) {
        auto *button = new ui::SvgIconButton(icon, 32, QColor(Qt::white), this);
        button->setObjectName(name);
        button->setOnTap([this, step] {
            restartControlsTimer();
            showPage(m_current + step);
        });
        return button;
    };
    m_previous = arrow(u"previousImage"_s, u"assets/new_icons/size24/ic_chevron_left.svg"_s, -1);
    m_next = arrow(u"nextImage"_s, u"assets/new_icons/size24/ic_chevron_right.svg"_s, 1);
    connect(m_area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ImageViewerPages::followScroll);
    // The viewport, not this widget, gets the resize, wheel and double-click events.
    m_area->viewport()->installEventFilter(this);
    // The strip's range settles after the viewport's size: keep the remembered page then.
    connect(m_area->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ImageViewerPages::keepPage);
    m_hide->setSingleShot(true);
    m_hide->setTimerType(Qt::PreciseTimer);
    m_hide->setInterval(std::chrono::milliseconds(kControlsHideMs));
    connect(m_hide, &DelayTimer::timeout, this, [this] { setControlsVisible(false); });
    restartControlsTimer();
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void ImageViewerPages::showPage(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    // If the bar moves, followScroll runs inside this call and has already set m_current and sent
    // the signal; the branch below then finds nothing to do, so a turn is announced once.
    m_area->horizontalScrollBar()->setValue(index * m_area->viewport()->width());
    // Before the first layout the bar has no range yet: the page is kept for it.
    if (m_current != index) {
        m_current = index;
        // Comes after m_current changes, because layoutPages enlarges only the current page.
        setZoom(1);
        placeControls();
        Q_EMIT currentIndexChanged(index);
    }
}

void ImageViewerPages::setImage(int index, QPixmap image)
{
    if (index < 0 || index >= m_images.size())
        return;
    m_images[index] = std::move(image);
    layoutPages();
}

void ImageViewerPages::setZoom(qreal zoom)
{
    zoom = std::clamp(zoom, 1.0, kMaxZoom);
    // At a limit nothing is laid out or signalled: + goes 1, 1.5, 2.25, 3.375, 4, and a further
    // press stops here.
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    layoutPages();
    Q_EMIT zoomChanged(m_zoom);
}

void ImageViewerPages::keyPressEvent(QKeyEvent *event)
{
    // On many keyboards plus shares its key with the equals sign, so it works without Shift.
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        setZoom(m_zoom * 1.5);
    else if (event->key() == Qt::Key_Minus)
        setZoom(m_zoom / 1.5);
    else
        QWidget::keyPressEvent(event);
}

void ImageViewerPages::restartControlsTimer()
{
    m_hide->stop();
    setControlsVisible(true);
    m_hide->start();
}

void ImageViewerPages::keepPage()
{
    // If the bar's range still lags behind, the value stops short: page 3 at width 1600 needs
    // 4800, and with a maximum of 2400 followScroll would read 1.5 and turn to page 2.
    m_relayout = true;
    m_area->horizontalScrollBar()->setValue(m_current * m_area->viewport()->width());
    m_relayout = false;
}

void ImageViewerPages::followScroll()
{
    if (m_relayout)
        return;
    const auto page = pageOf(m_area->horizontalScrollBar()->value(), m_area->viewport()->width());
    if (!page || *page == m_current)
        return;
    m_current = *page;
    setZoom(1);
    placeControls();
    Q_EMIT currentIndexChanged(m_current);
}

void ImageViewerPages::setControlsVisible(bool visible)
{
    const bool changed = visible != m_controlsVisible;
    m_controlsVisible = visible;
    placeControls();
    if (changed)
        Q_EMIT controlsVisibleChanged(visible);
}

void ImageViewerPages::resizeEvent(QResizeEvent *)
{
    m_area->setGeometry(rect());
    placeControls();
}

bool ImageViewerPages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
        // Each page fills the viewport; the remembered page stays in view across resizes.
        layoutPages();
        keepPage();
    }
    if (watched == m_area->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            setZoom(wheel->angleDelta().y() > 0 ? m_zoom * 1.25 : m_zoom / 1.25);
            // Taken here so that the area does not scroll as well; a wheel turn without Ctrl goes
            // on to it.
            return true;
        }
    }
    if (watched == m_area->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        setZoom(m_zoom > 1 ? 1 : 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ImageViewerPages::layoutPages()
{
    const QSize page = m_area->viewport()->size();
    m_strip->resize(page.width() * int(m_images.size()), page.height());
    // Labels are matched to m_images by their order among the strip's children, so they must not
    // be raised or reordered.
    const auto pages = m_strip->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < pages.size(); ++i) {
        pages[i]->setGeometry(i * page.width(), 0, page.width(), page.height());
        // A zoomed page shows the middle of its enlarged picture.
        QSize fit = i == m_current ? page * m_zoom : page;
        // Bounded in pixels: a 4x page of a large window would take hundreds of megabytes.
        constexpr qreal kMaxPixels = 16'000'000;
        // A 2000 by 1500 page at 4x is 48 million pixels; scaling both sides by the root of a
        // third brings it to 16 million.
        const qreal pixels = qreal(fit.width()) * fit.height();
        if (pixels > kMaxPixels)
            fit = fit * std::sqrt(kMaxPixels / pixels);
        // Scales from the stored picture, so repeated zooming adds no blur; a null picture leaves
        // its label as it is.
        if (!m_images[i].isNull())
            pages[i]->setPixmap(
                m_images[i].scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void ImageViewerPages::placeControls()
{
    const int y = (height() - 32) / 2;
    m_previous->setGeometry(24, y, 32, 32);
    m_next->setGeometry(width() - 56, y, 32, 32);
    m_previous->setVisible(m_controlsVisible && m_current > 0);
    m_next->setVisible(m_controlsVisible && m_current + 1 < m_images.size());
    m_previous->raise();
    m_next->raise();
}

} // namespace kelvara::chat_kit
