#pragma once

#include "base/language.h"

#include <QPointer>
#include <QWidget>

namespace kelvara {
class LocalizationScope;
}

namespace kelvara::core {

class AppConfigCubit;

// The application frame: the router's pages fill it; the banner layer and the alert column
// lie above every page and the popups of the window; the alert column lies above its dialogs
// too, the banner layer under the veil of a modal (a widget with kModalVeilProperty set,
// a sibling of the layers). The alert column
// is 411 wide, 16 from the top and left edges; both layers are only as large as their cards,
// so the page keeps the input elsewhere.
// It holds the window's localization scope: every widget of the window speaks its language.
class RootView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int alertColumnWidth = 411;
    static constexpr int alertColumnInset = 16;
    static constexpr const char *kModalVeilProperty = "kelvaraModalVeil";

    // Speaks `language` until it follows the settings.
    RootView(QWidget *pages, Language language, QWidget *parent = nullptr);
    ~RootView() override;

    // From now on the window speaks the settings' language and redraws on every change.
    void followSettings(AppConfigCubit &settings);

    // Layers drawn over the pages; each is owned by the root view once set.
    void setBannerLayer(QWidget *layer);
    void setAlertColumn(QWidget *column);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeLayers();
    // The layers are children of the window, so that they can lie over its popups.
    void hostLayers();
    void raiseLayersLater();

    LocalizationScope *m_localization = nullptr;
    QPointer<QWidget> m_pages;
    QPointer<QWidget> m_banners;
    QPointer<QWidget> m_alerts;
    QPointer<QWidget> m_host;
    bool m_raiseQueued = false;
};

} // namespace kelvara::core
