#pragma once

#include "base/time/delay_timer.h"
#include "platform/media/capture_source.h"

#include <QHash>
#include <QWidget>

#include <qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;

namespace kelvara::platform::media {
class MediaEngine;
}
namespace kelvara::ui {
class DialogVeil;
class UnderlineTabBar;
} // namespace kelvara::ui

namespace kelvara::room {

class CaptureSourceTile;

// The choice of what to share, laid over the window: the screens on one tab, the windows on the
// other, as live tiles the engine refreshes every 3 s. Start answers the selected source (none
// without one); Cancel, the cross, Esc and a tap beside the card answer nothing. It answers
// once and then goes. Under the handset flag it is a bottom sheet of two columns.
class ScreenSharePicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefreshInterval{3000};
    static constexpr int kColumns = 3;
    static constexpr int kCellHeight = 220;
    static constexpr int kHandsetColumns = 2;
    static constexpr int kHandsetCellHeight = 140;
    using Answer = std::function<void(std::optional<platform::media::CaptureSource>)>;

    ScreenSharePicker(QWidget *window, std::shared_ptr<platform::media::MediaEngine> engine,
                      Answer answer);

    // Shows the other tab's sources; the shown kind again does nothing.
    void setScreenShareSourceKind(platform::media::CaptureSourceKind kind);
    void selectCaptureSource(const platform::media::CaptureSource &source);
    void startSelectedSource();
    void cancel();

    [[nodiscard]] const std::optional<platform::media::CaptureSource> &selected() const
    {
        return m_selected;
    }
    // The tiles shown, in grid order.
    [[nodiscard]] QList<CaptureSourceTile *> tiles() const;

private:
    void layOutAsDialog(const QString &title, QWidget *sources, QWidget *start,
                        QWidget *cancelButton);
    void layOutAsSheet(const QString &title, QWidget *sources, QWidget *start,
                       QWidget *cancelButton);
    void refreshCaptureSources();
    QCoro::Task<> load(int generation, platform::media::CaptureSourceKind kind);
    void put(const platform::media::CaptureSource &source);
    void rebuild();
    void answer(std::optional<platform::media::CaptureSource> source);

    std::shared_ptr<platform::media::MediaEngine> m_engine;
    Answer m_answer;
    int m_columns = kColumns;
    int m_cellHeight = kCellHeight;
    platform::media::CaptureSourceKind m_shownKind = platform::media::CaptureSourceKind::Screen;
    QList<platform::media::CaptureSource> m_sources; // in the order they came
    std::optional<platform::media::CaptureSource> m_selected;
    int m_generation = 0; // a listing asked for before the latest refresh is dropped
    DelayTimer m_updates;
    ui::DialogVeil *m_veil = nullptr;
    ui::UnderlineTabBar *m_tabs;
    QWidget *m_grid;
    QGridLayout *m_cells;
    QHash<QString, CaptureSourceTile *> m_tiles;
};

} // namespace kelvara::room
