#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kelvara::meetings {

// A bordered card with rounded corners around its content, 24 px above and below. When the
// content asks for another height the card follows over 200 ms, clipping what does not fit yet
// (at once with the kit's animations off or while hidden).
class SectionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResizeMs = 200;
    static constexpr int kPadding = 24;

    explicit SectionCard(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The height the card stands at once its content is in.
    [[nodiscard]] int targetHeight() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int contentHeight() const;
    void follow(bool animated);

    QWidget *m_content;
    QVariantAnimation *m_resize;
    int m_height;
};

} // namespace kelvara::meetings
