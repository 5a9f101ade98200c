#pragma once

#include <QPixmap>
#include <QWidget>

namespace kelvara::ui {
class SvgIconButton;
}

namespace kelvara::chat_kit {

class ImageViewerPages;

// The conversation's pictures over the whole conversation: paged and zoomable, closed by its
// button, Escape or a drag downwards.
class ChatGallery final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDismissDistance = 80;

    ChatGallery(QList<QPixmap> pictures, int openedAt, QWidget *parent);
    [[nodiscard]] ImageViewerPages *pages() const { return m_pages; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ImageViewerPages *m_pages;
    ui::SvgIconButton *m_close;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace kelvara::chat_kit
