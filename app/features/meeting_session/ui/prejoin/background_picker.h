#pragma once

#include "base/state/state_holder.h"
#include "models/room/room_prepare_values.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <qcorotask.h>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace kelvara::room {

class CameraPreview;

using VirtualBackgroundHolder =
    StateHolder<models::VirtualBackgroundState, models::VirtualBackgroundEvent,
                models::VirtualBackgroundEffect>;
using VirtualBgPreviewHolder =
    StateHolder<models::VirtualBgPreviewState, models::VirtualBgPreviewEvent>;

// The background picker until the full one comes: the own camera's picture, the listed
// backgrounds (own and shared) with the current choice ticked, upload and deletion of own
// ones, and the failures of the list and the uploads. Blur is offered only where the camera
// can be filtered. The preview is the picker's own and closes with it. It is the body of a
// modal page over the window (its title is the page's).
class BackgroundPicker final : public QWidget {
    Q_OBJECT
public:
    // The picture of a listed background for its tile (a null image when it has none).
    using Thumbnails = std::function<QCoro::Task<QImage>(core::BackgroundEntity)>;

    BackgroundPicker(VirtualBackgroundHolder &backgrounds,
                     std::shared_ptr<VirtualBgPreviewHolder> preview, bool canApplyEffects,
                     Thumbnails thumbnails = {}, QWidget *parent = nullptr);
    ~BackgroundPicker() override;
    BackgroundPicker(const BackgroundPicker &) = delete;
    BackgroundPicker &operator=(const BackgroundPicker &) = delete;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render(const models::VirtualBackgroundState &state);
    void renderList(const models::VirtualBackgroundState &state);
    void choose(int row);
    [[nodiscard]] QIcon tileOf(const core::BackgroundOption &option);
    QCoro::Task<> loadThumbnail(core::BackgroundEntity picture);
    void deleteCurrent();
    [[nodiscard]] const core::BackgroundEntity *ownAt(int row) const;

    VirtualBackgroundHolder &m_backgrounds;
    std::shared_ptr<VirtualBgPreviewHolder> m_preview;
    bool m_canApplyEffects;
    Thumbnails m_thumbnails;
    QHash<qint64, QImage> m_pictures; // by background id, once loaded
    QSet<qint64> m_asked;
    QList<core::BackgroundOption> m_options; // by row of the list
    bool m_renderingList = false;
    bool m_listStale = false; // asked to render again while rendering
    models::VirtualBackgroundState m_last;
    CameraPreview *m_camera;
    QListWidget *m_list;
    QPushButton *m_upload;
    QPushButton *m_delete;
    QLabel *m_notice; // the list's failure, the limit of own backgrounds
    QWidget *m_uploadFailure;
    QLabel *m_uploadFailureText;
};

} // namespace kelvara::room
