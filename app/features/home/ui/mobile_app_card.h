#pragma once

#include <QWidget>

namespace kelvara::home {

// What the "Mobile app" button shows: the download code of the mobile app in a rounded box,
// with a cross that closes the popup it is in.
class MobileAppCard final : public QWidget {
public:
    static constexpr auto kCodeAsset = "assets/qr_codes/mobile_download.svg";

    explicit MobileAppCard(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {320, 320}; }
    [[nodiscard]] QRect codeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kelvara::home
