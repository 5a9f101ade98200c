#pragma once

#include <QScrollBar>

namespace kelvara::ui {

// The kit's vertical scroll bar: a 4 px rounded thumb in the neutral outline colour on no
// track, shown only while there is something to scroll.
class SlimScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kWidth = 8;
    explicit SlimScrollBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {kWidth, 48}; }
    QRectF thumbRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace kelvara::ui
