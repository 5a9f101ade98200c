#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>

class QPdfView;
class QVariantAnimation;

namespace kelvara::meetings {

// The one controller a document view's buttons, gesture and link areas act through. The view
// shows all pages one under another at a custom zoom; where a page lies is worked out as
// QPdfView 6.4 lays it out (margins, spacing, centred), since it does not say.
class DocumentViewController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit DocumentViewController(QPdfView *view);

    // From 1; 0 while the document shows no page.
    [[nodiscard]] int currentPage() const;
    // None until the document is ready.
    [[nodiscard]] std::optional<int> pageCount() const;
    [[nodiscard]] double zoomFactor() const;
    // Where a page (from 0) is drawn, in the viewport's coordinates.
    [[nodiscard]] QRect pageRect(int page) const;

    // Scrolls so that the page (from 1) starts at the top, animated.
    void goToPage(int page);
    // Zooms about a point of the viewport, kept in place; animated unless told otherwise.
    void zoomTo(double factor, QPointF keep, bool animated = true);
    // The double-click gesture: the next zoom stop, about the centre of the visible area.
    void toggleZoom();
    // Top left of the document at the smallest zoom the viewer allows.
    void showWholeFromTopLeft();

Q_SIGNALS:
    // The page, the count, the zoom or the scroll position changed.
    void changed();

private:
    void applyZoom(double factor, QPointF keep);

    QPointer<QPdfView> m_view;
    QVariantAnimation *m_zoom;
    QVariantAnimation *m_scroll;
};

} // namespace kelvara::meetings
