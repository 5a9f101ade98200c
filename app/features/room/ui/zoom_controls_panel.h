#pragma once

#include <QString>
#include <QWidget>

#include <functional>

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
// it is.
class ZoomControlsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ZoomControlsPanel(QWidget *parent = nullptr);

    void showControls(ZoomControls controls);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZoomControls m_controls;
    ui::SvgIconButton *m_magnifier;
    QWidget *m_bar;
    ui::SvgIconButton *m_reset;
    ui::KitLabel *m_level;
    ui::SvgIconButton *m_minus;
    ui::SvgIconButton *m_plus;
};

} // namespace kelvara::room
