#pragma once

#include "platform/media/capture_source.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace kelvara::ui {
class PriorityButton;
class UnderlineTabBar;
} // namespace kelvara::ui

namespace kelvara::room {

// The choice of what to share: the screens on one tab, the windows on the other, each a tile;
// "Start the demonstration" shares the selected one.
class ScreenShareSourcePicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 2;

    ScreenShareSourcePicker(QList<platform::media::CaptureSource> sources,
                            std::function<void(const platform::media::CaptureSource &)> start,
                            QWidget *parent = nullptr);

    // Marks the tapped source as the selected one and shows the tiles again.
    void selectCaptureSource(const platform::media::CaptureSource &source);
    [[nodiscard]] const std::optional<platform::media::CaptureSource> &selected() const
    {
        return m_selected;
    }
    [[nodiscard]] ui::UnderlineTabBar *tabs() const { return m_tabs; }
    QSize sizeHint() const override;

private:
    void showTab(int index);
    void showTiles();

    QList<platform::media::CaptureSource> m_sources;
    std::function<void(const platform::media::CaptureSource &)> m_start;
    std::optional<platform::media::CaptureSource> m_selected;
    ui::UnderlineTabBar *m_tabs;
    QWidget *m_tiles;
    QGridLayout *m_grid;
    ui::PriorityButton *m_startButton;
};

} // namespace kelvara::room
