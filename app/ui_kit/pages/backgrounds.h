#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace kelvara::ui {

class LoadingSpinner;

// The application background behind a screen: on the desktop program always the built-in
// dark picture, drawn to cover the area.
class AppBackground final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kBuiltInPicture = "assets/background/desktop/dark/new_bg_1.png";
    // The decoded picture (megabytes at its full size) is kept only while the size changes:
    // this long after the last change only the cover at the widget's size stays.
    static constexpr std::chrono::milliseconds kKeepPictureAfterResize{2000};
    explicit AppBackground(bool enabled = true, QWidget *parent = nullptr);
    bool isEnabledBackground() const { return m_enabled; }
    [[nodiscard]] bool holdsDecodedPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_enabled;
    QPixmap m_picture; // decoded again at the next size change once let go
    QTimer m_letPictureGo;
    QPixmap m_pictureCover; // scaled to the widget's size
    QSize m_coverSize;
};

// Dims what lies under it (backgroundMuted at 0.54) with a 36 px spinner in the middle.
class LoadingOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget *parent = nullptr);
    LoadingSpinner *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override {} // swallows taps on what lies beneath

private:
    LoadingSpinner *m_spinner;
};

// Lays a LoadingOverlay over its content while loading; none exists otherwise.
class LoadingOverlayStack final : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlayStack(QWidget *content, QWidget *parent = nullptr);
    void setLoading(bool loading);
    LoadingOverlay *overlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_content;
    LoadingOverlay *m_overlay = nullptr;
};

// Decodes an image with an allocation limit, so a hostile file can't exhaust memory.
QImage readImageLimited(const QString &path, int megabytes = 64);

} // namespace kelvara::ui
