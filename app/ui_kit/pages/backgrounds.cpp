#include "ui_kit/pages/backgrounds.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_fonts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QImageReader>
#include <QPainter>
#include <QVariantAnimation>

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
    , m_crossFade(new QVariantAnimation(this))
{
    m_crossFade->setDuration(300);
    m_crossFade->setStartValue(0.0);
    m_crossFade->setEndValue(1.0);
    connect(m_crossFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fade = v.toReal();
        update();
    });
    if (m_enabled)
        m_picture =
            QPixmap::fromImage(readImageLimited(assetPath(QString::fromLatin1(kBuiltInPicture))));
}

void AppBackground::setPicture(const QString &asset)
{
    if (!m_enabled)
        return;
    m_previous = m_picture;
    m_picture = QPixmap::fromImage(readImageLimited(assetPath(asset)));
    m_fade = 0;
    m_crossFade->start();
}

void AppBackground::paintEvent(QPaintEvent *)
{
    if (!m_enabled)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    auto cover = [&](const QPixmap &pm, qreal opacity) {
        if (pm.isNull())
            return;
        const QSizeF scaled = QSizeF(pm.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                            scaled.width(), scaled.height());
        p.setOpacity(opacity);
        p.drawPixmap(target, pm, pm.rect());
    };
    if (m_fade < 1)
        cover(m_previous, 1 - m_fade);
    cover(m_picture, m_fade);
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
