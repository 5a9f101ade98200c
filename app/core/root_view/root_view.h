#pragma once

#include <QPointer>
#include <QWidget>

namespace kelvara::core {

// The application frame: the router's pages fill it; the banner layer and the alert column
// lie above every page. The alert column is 411 wide, 16 from the top and left edges; both
// layers are only as large as their cards, so the page keeps the input elsewhere.
class RootView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int alertColumnWidth = 411;
    static constexpr int alertColumnInset = 16;

    explicit RootView(QWidget *pages, QWidget *parent = nullptr);

    // Layers drawn over the pages; each is owned by the root view once set.
    void setBannerLayer(QWidget *layer);
    void setAlertColumn(QWidget *column);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeLayers();

    QPointer<QWidget> m_pages;
    QPointer<QWidget> m_banners;
    QPointer<QWidget> m_alerts;
};

} // namespace kelvara::core
