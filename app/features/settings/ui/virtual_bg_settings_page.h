#pragma once

#include "core/settings/app_config_enums.h"
#include "features/settings/ui/settings_services.h"

#include <QHash>
#include <QWidget>

class QGridLayout;

namespace kelvara::platform::media {
class VideoView;
}

namespace kelvara::settings {

class BackgroundTile;
struct SettingsTexts;

// The camera's picture over the chosen background and the grid of options: none, blur, add
// (not for a guest), the uploads under way and the backgrounds. Its preview camera opens only
// while the page is shown, and only when the meeting's own camera is off.
class VirtualBgSettingsPage final : public QWidget {
    Q_OBJECT
public:
    VirtualBgSettingsPage(const SettingsServices &services, core::SettingsFrom origin,
                          const SettingsTexts &texts, QWidget *parent = nullptr);
    ~VirtualBgSettingsPage() override;

    [[nodiscard]] platform::media::VideoView *preview() const { return m_video; }
    [[nodiscard]] QList<BackgroundTile *> tiles() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPreview();
    void showOverlays(const models::VirtualBackgroundState &state);
    void showGrid(const models::VirtualBackgroundState &state);
    [[nodiscard]] QWidget *makeUploadFailure(const Failure &failure);
    [[nodiscard]] QWidget *makeCameraAccess();
    [[nodiscard]] bool isWide() const;

    SettingsServices m_services;
    core::SettingsFrom m_origin;
    const SettingsTexts &m_texts;
    std::shared_ptr<VirtualBgPreviewHolder> m_previewHolder;
    QWidget *m_previewArea;
    platform::media::VideoView *m_video;
    QWidget *m_cameraAccess;
    QWidget *m_loading;
    QWidget *m_failure = nullptr;
    QWidget *m_grid;
    QGridLayout *m_cells;
    QStringList m_shownKeys;
    QString m_shownSelection;
    int m_shownColumns = 0;
    bool m_guest = false;
    QHash<qint64, QImage> m_pictures;
};

} // namespace kelvara::settings
