#pragma once

#include <QWidget>

namespace kelvara::home {

// What the "Mobile app" button shows until the download code is published: the app's name and
// where it will be found.
class MobileAppCard final : public QWidget {
public:
    explicit MobileAppCard(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {360, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kelvara::home
