#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace kelvara {
class DelayTimer;
}

namespace kelvara::chat_kit {

// The page shown for a page controller position, or none while it reports no page.
std::optional<int> pageOf(double offset, double pageWidth);

// Full-screen pages of images, one per viewport, opened at the tapped image. The controls
// hide 5 s after opening; the viewer holds the key focus for its shortcuts. The shown page
// zooms from 1x to 4x (Ctrl and the wheel, a double click, + and -); a page turn resets it.
class ImageViewerPages final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlsHideMs = 5000;
    ImageViewerPages(QList<QPixmap> images, int openedIndex, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    bool controlsVisible() const { return m_controlsVisible; }
    void showPage(int index);
    // A picture that arrived after opening.
    void setImage(int index, QPixmap image);
    // Shows the controls and starts the 5 s again (a running countdown is dropped first).
    void restartControlsTimer();
    static constexpr qreal kMaxZoom = 4;
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);

Q_SIGNALS:
    void currentIndexChanged(int index);
    void controlsVisibleChanged(bool visible);
    void zoomChanged(qreal zoom);

protected:
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followScroll();
    void keepPage();
    void setControlsVisible(bool visible);
    void layoutPages();
    void placeControls();

    QList<QPixmap> m_images;
    int m_current;
    qreal m_zoom = 1;
    bool m_controlsVisible = true;
    bool m_relayout = false; // pages are being re-fitted: scroll moves are not page turns
    QScrollArea *m_area;
    QWidget *m_strip;
    QWidget *m_previous;
    QWidget *m_next;
    DelayTimer *m_hide;
};

} // namespace kelvara::chat_kit
