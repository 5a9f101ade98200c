#pragma once

#include <QColor>
#include <QWidget>

namespace kelvara::ui {

// The desktop frame of a pop-up choice: a rounded card in the given background colour with a
// shadow as deep as the elevation, around content kept between 300 and 600 px wide (as tall
// as it asks). The content is not clipped to the card.
class DesktopDialogFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinContentWidth = 300;
    static constexpr int kMaxContentWidth = 600;

    DesktopDialogFrame(QWidget *content, QColor background, qreal elevation,
                       QWidget *parent = nullptr);
    [[nodiscard]] QWidget *content() const { return m_content; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_content;
    QColor m_background;
};

} // namespace kelvara::ui
