#include "ui_kit/controls/lottie_view.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_fonts.h"

#include <QFile>
#include <QPainter>
#include <QVariantAnimation>

#include <rlottie.h>

namespace kelvara::ui {

namespace {
constexpr qint64 kMaxLottieBytes = 2 * 1024 * 1024; // our files are a few kilobytes
}

LottieView::LottieView(const QString &asset, int size, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(size, size);
    registerKitFonts(); // makes the embedded assets available
    QFile file(assetPath(asset));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLottieBytes) {
        qWarning("Cannot read animation %s", qUtf8Printable(asset));
        return;
    }
    const QByteArray json = file.readAll();
    m_animation =
        rlottie::Animation::loadFromData(json.toStdString(), asset.toStdString(), "", false);
    if (!m_animation) {
        qWarning("Broken animation %s", qUtf8Printable(asset));
        return;
    }
    m_frame = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
    render(0);
    m_clock = new QVariantAnimation(this);
    m_clock->setStartValue(0);
    m_clock->setEndValue(frameCount() - 1);
    m_clock->setDuration(int(m_animation->duration() * 1000));
    m_clock->setLoopCount(-1);
    connect(m_clock, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { render(v.toInt()); });
    m_clock->start();
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const
{
    return m_animation ? int(m_animation->totalFrame()) : 0;
}

void LottieView::setFrame(int frame)
{
    if (m_clock)
        m_clock->stop();
    render(frame);
}

void LottieView::render(int frame)
{
    if (!m_animation)
        return;
    m_frame.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_frame.bits()), size_t(m_frame.width()),
                             size_t(m_frame.height()), size_t(m_frame.bytesPerLine()));
    m_animation->renderSync(size_t(std::clamp(frame, 0, frameCount() - 1)), surface);
    update();
}

void LottieView::paintEvent(QPaintEvent *)
{
    if (m_frame.isNull())
        return;
    QPainter(this).drawImage(0, 0, m_frame);
}

} // namespace kelvara::ui
