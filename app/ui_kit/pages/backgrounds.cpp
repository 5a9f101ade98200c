#include "ui_kit/pages/backgrounds.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_fonts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

namespace kelvara::ui {

QImage readImageLimited(const QString &path, int megabytes)
{
    registerKitFonts(); // also makes the embedded assets available
    QImageReader reader(path);
    reader.setAllocationLimit(megabytes);
    QImage image = reader.read();
    if (image.isNull())
        qWarning("Could not read image %s: %s", qUtf8Printable(path),
                 qUtf8Printable(reader.errorString()));
    return image;
}

AppBackground::AppBackground(bool enabled, QWidget *parent)
    : QWidget(parent)
    , m_enabled(enabled)
{
    m_letPictureGo.setSingleShot(true);
    m_letPictureGo.setInterval(kKeepPictureAfterResize);
    connect(&m_letPictureGo, &QTimer::timeout, this, [this] { m_picture = QPixmap(); });
}

namespace {

// The picture covering size, centred and cut at the edges.
QPixmap coverOf(const QPixmap &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    const QPixmap resized = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return resized.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
                        size.width(), size.height());
}

} // namespace

void AppBackground::paintEvent(QPaintEvent *event)
{
    if (!m_enabled)
        return;
    // Everything above repaints through this one (tiles 30 times a second): scale once per
    // size, then only copy.
    if (m_coverSize != size()) {
        m_coverSize = size();
        if (m_picture.isNull())
            m_picture = QPixmap::fromImage(
                readImageLimited(assetPath(QString::fromLatin1(kBuiltInPicture))));
        m_pictureCover = coverOf(m_picture, size());
        m_letPictureGo.start();
    }
    if (m_pictureCover.isNull())
        return;
    QPainter p(this);
    // Rectangle by rectangle: tiles far apart repaint together, and their bounding rectangle
    // would copy most of the window.
    for (const QRect &dirty : event->region())
        p.drawPixmap(dirty, m_pictureCover, dirty);
}

LoadingOverlay::LoadingOverlay(QWidget *parent)
    : QWidget(parent)
    , m_spinner(new LoadingSpinner(36, std::nullopt, 2.5, this))
{
}

void LoadingOverlay::resizeEvent(QResizeEvent *)
{
    m_spinner->move((width() - 36) / 2, (height() - 36) / 2);
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor veil = appColorsOf(this).backgroundMuted;
    veil.setAlphaF(float(veil.alphaF() * 0.54));
    p.fillRect(rect(), veil);
}

LoadingOverlayStack::LoadingOverlayStack(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    m_content->setParent(this);
}

void LoadingOverlayStack::setLoading(bool loading)
{
    if (loading && !m_overlay) {
        m_overlay = new LoadingOverlay(this);
        m_overlay->setGeometry(rect());
        m_overlay->show();
    } else if (!loading && m_overlay) {
        delete m_overlay;
        m_overlay = nullptr;
    }
}

void LoadingOverlayStack::resizeEvent(QResizeEvent *)
{
    m_content->setGeometry(rect());
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

} // namespace kelvara::ui
