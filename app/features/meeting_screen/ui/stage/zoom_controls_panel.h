#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace kelvara::ui {
class KitLabel;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::room {

// What the zoom controls show; an action left empty draws its button disabled.
struct ZoomControls {
    QString zoomText; // "175 %"
    bool zoomed = false;
    bool hidden = true;
    bool available = true;
    std::function<void()> zoomIn;        // the magnifier, while not zoomed
    std::function<void()> zoomInFurther; // the plus, while zoomed
    std::function<void()> zoomOut;
    std::function<void()> reset;
};

// A magnifier while the video is not zoomed; a bar with reset, the level, minus and plus while
// it is. The two cross-fade, centred on each other.
class ZoomControlsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 100;

    explicit ZoomControlsPanel(QWidget *parent = nullptr);

    void showControls(ZoomControls controls);
    // Keeps its bottom right corner there, in its parent, whatever its size.
    void anchorAt(QPoint bottomRight);
    [[nodiscard]] bool isSwitching() const;

private:
    void switchForms(qreal progress);
    void place();

    ui::SvgIconButton *m_magnifier;
    QWidget *m_single;
    QWidget *m_bar;
    ui::SvgIconButton *m_reset;
    ui::KitLabel *m_level;
    ui::SvgIconButton *m_minus;
    ui::SvgIconButton *m_plus;
    QGraphicsOpacityEffect *m_singleOpacity;
    QGraphicsOpacityEffect *m_barOpacity;
    QVariantAnimation *m_switch;
    std::optional<bool> m_zoomed; // the form shown, none before the first
    QPoint m_anchor;
};

} // namespace kelvara::room
