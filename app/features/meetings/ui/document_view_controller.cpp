/*
 * Drives a QPdfView through its zoom factor and scroll bars and computes page positions itself.
 * pageRect() is the base: currentPage() and goToPage() both derive their answers from it. Two
 * animations change the view step by step, one for zoom and one for vertical scroll, and every
 * resulting change of the bars or the zoom is sent on as changed().
 */
#include "features/meetings/ui/document_view_controller.h"

#include "features/meetings/domain/document_zoom.h"

#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace kelvara::meetings {
namespace {

// Converts PDF points, 72 to the inch, to pixels: at 96 dots per inch the result is 1.333, so a
// page 300 points wide takes 400 pixels at zoom 1.
double pixelsPerPoint()
{
    // What QPdfView takes for its screen resolution.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
}

QVariantAnimation *animation(QObject *parent)
{
    auto *made = new QVariantAnimation(parent);
    made->setDuration(DocumentViewController::kAnimationMs);
    made->setEasingCurve(QEasingCurve::OutCubic);
    return made;
}

} // namespace

DocumentViewController::DocumentViewController(QPdfView *view)
    : QObject(view)
    , m_view(view)
    , m_zoom(animation(this))
    , m_scroll(animation(this))
{
    // Page positions are computed for pages stacked in one column and scaled by zoomFactor(), so
    // both modes must stay as set here.
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::Custom);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DocumentViewController::changed);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &DocumentViewController::changed);
    connect(view, &QPdfView::zoomFactorChanged, this, &DocumentViewController::changed);
    connect(m_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_view)
            m_view->verticalScrollBar()->setValue(value.toInt());
    });
}

std::optional<int> DocumentViewController::pageCount() const
{
    const QPdfDocument *document = m_view ? m_view->document() : nullptr;
    if (!document || document->status() != QPdfDocument::Status::Ready)
        return std::nullopt;
    return document->pageCount();
}

QRect DocumentViewController::pageRect(int page) const
{
    const QPdfDocument *document = m_view->document();
    if (!document)
        return {};
    // With margins of 6, spacing 3, pages of 400 by 800 pixels and a viewport 600 wide, the second
    // page starts at 6 + 800 + 3 = 809 and its left edge is (600 - 400) / 2 = 100. Scrolled down
    // by 500, its top is returned as 309. The loop runs through all pages because the widest one
    // sets the width for centring. An index outside the document gives an empty rectangle.
    const QMargins margins = m_view->documentMargins();
    const double scale = pixelsPerPoint() * m_view->zoomFactor();
    int widest = 0;
    int top = margins.top();
    QRect found;
    for (int index = 0; index < document->pageCount(); ++index) {
        const QSize size = (document->pagePointSize(index) * scale).toSize();
        widest = std::max(widest, size.width());
        if (index == page)
            found = QRect(QPoint(0, top), size);
        top += size.height() + m_view->pageSpacing();
    }
    const int width =
        std::max(widest + margins.left() + margins.right(), m_view->viewport()->width());
    found.moveLeft((width - found.width()) / 2);
    return found.translated(-m_view->horizontalScrollBar()->value(),
                            -m_view->verticalScrollBar()->value());
}

int DocumentViewController::currentPage() const
{
    const auto count = pageCount();
    if (!count || *count == 0)
        return 0;
    // A short last page may never reach the middle of the viewport, so the end of the scroll range
    // counts as the last page. A maximum of 0 means nothing scrolls, and the middle decides.
    const QScrollBar *bar = m_view->verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        return *count;
    // The page under the middle of the visible area, else the last one above it.
    const int middle = m_view->viewport()->height() / 2;
    int current = 1;
    for (int page = 0; page < *count; ++page)
        if (pageRect(page).top() <= middle)
            current = page + 1;
    return current;
}

double DocumentViewController::zoomFactor() const
{
    return m_view->zoomFactor();
}

void DocumentViewController::goToPage(int page)
{
    const auto count = pageCount();
    if (!count || page < 1 || page > *count)
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    // pageRect() is relative to the viewport, so adding the scroll value gives a document
    // position: scrolled to 500 with the page top at 309 and a margin of 6, the target is 803. The
    // clamp below matters for the last pages, which may not be able to reach the top.
    const int target = bar->value() + pageRect(page - 1).top() - m_view->documentMargins().top();
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(std::clamp(target, bar->minimum(), bar->maximum()));
    m_scroll->start();
}

void DocumentViewController::applyZoom(double factor, QPointF keep)
{
    QScrollBar *horizontal = m_view->horizontalScrollBar();
    QScrollBar *vertical = m_view->verticalScrollBar();
    const double before = m_view->zoomFactor();
    // Scrolled to 100 with keep at 200, the kept point lies at 300; doubling the zoom moves it to
    // 600, and scrolling to 600 - 200 = 400 puts it back under keep. It must be taken before
    // setZoomFactor(), and the bars set after it, because setValue() is limited to the bar's
    // current range.
    const QPointF kept(horizontal->value() + keep.x(), vertical->value() + keep.y());
    m_view->setZoomFactor(factor);
    const double ratio = factor / before;
    horizontal->setValue(int(kept.x() * ratio - keep.x()));
    vertical->setValue(int(kept.y() * ratio - keep.y()));
}

void DocumentViewController::zoomTo(double factor, QPointF keep, bool animated)
{
    factor = std::clamp(factor, kDocumentZoomStops[0], std::end(kDocumentZoomStops)[-1]);
    m_zoom->stop();
    // The previous handler holds the previous keep point. Left connected, it would run beside the
    // new one and pull the view towards both points at every step.
    m_zoom->disconnect(this);
    if (!animated) {
        applyZoom(factor, keep);
        return;
    }
    m_zoom->setStartValue(m_view->zoomFactor());
    m_zoom->setEndValue(factor);
    connect(m_zoom, &QVariantAnimation::valueChanged, this, [this, keep](const QVariant &value) {
        if (m_view)
            applyZoom(value.toDouble(), keep);
    });
    m_zoom->start();
}

void DocumentViewController::toggleZoom()
{
    const QRect visible = m_view->viewport()->rect();
    zoomTo(toggledDocumentZoom(m_view->zoomFactor()), QRectF(visible).center());
}

void DocumentViewController::showWholeFromTopLeft()
{
    // Zoom 0 asks for the smallest the viewer allows.
    zoomTo(0, {0, 0});
    // The zoom may still be animating here. With both bars at 0 and keep at the corner,
    // applyZoom() computes 0 for each further step, so the view stays at the top left.
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
}

} // namespace kelvara::meetings
