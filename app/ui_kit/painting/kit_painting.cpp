#include "ui_kit/painting/kit_painting.h"

#include "ui_kit/theme/kit_fonts.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {

QSvgRenderer *rendererFor(const QString &asset)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(asset);
    if (it == cache.end()) {
        registerKitFonts();
        auto renderer = std::make_shared<QSvgRenderer>(assetPath(asset));
        if (!renderer->isValid())
            qWarning("Missing vector asset %s", qUtf8Printable(asset));
        it = cache.insert(asset, renderer);
    }
    return it.value()->isValid() ? it.value().get() : nullptr;
}

struct Lines {
    std::vector<std::pair<int, int>> ranges; // start, length
    qreal width = 0;
    bool cut = false;
};

QFont fontOf(const TextStyle &style)
{
    registerKitFonts();
    QFont base;
    base.setFamilies({kDefaultFontFamily});
    return style.font(base);
}

Lines breakLines(const TextBlock &block, qreal maxWidth)
{
    Lines out;
    // The layout breaks only at line separators; the text's own positions stay the same.
    QString text = block.text;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, fontOf(block.style));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        auto line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(maxWidth);
        if (block.maxLines > 0 && int(out.ranges.size()) == block.maxLines) {
            out.cut = true;
            break;
        }
        out.ranges.emplace_back(line.textStart(), line.textLength());
        out.width = std::max(out.width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (out.ranges.empty())
        out.ranges.emplace_back(0, 0);
    return out;
}

// A layout asks every label of a page again when one of them changes, and a label paints at the
// width it was measured at: a text is broken into lines once for each style and width.
Lines linesOf(const TextBlock &block, qreal maxWidth)
{
    static QCache<QString, Lines> broken(4096);
    const TextStyle &style = block.style;
    const QString key = block.text + u'\x1f' + style.family + u'|' + QString::number(style.size) +
                        u'|' + QString::number(style.weight) + u'|' +
                        QString::number(style.lineHeight) + u'|' + QString::number(style.italic) +
                        u'|' + QString::number(style.letterSpacing) + u'|' +
                        QString::number(block.maxLines) + u'|' + QString::number(maxWidth);
    if (const Lines *lines = broken.object(key))
        return *lines;
    auto lines = std::make_unique<Lines>(breakLines(block, maxWidth));
    Lines copy = *lines;
    broken.insert(key, lines.release());
    return copy;
}

} // namespace

QString assetPath(const QString &asset)
{
    return asset.startsWith(u':') ? asset : u":/"_s + asset;
}

void paintSvg(QPainter &painter, const QString &asset, const QRectF &rect,
              std::optional<QColor> tint)
{
    if (rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (rect.size() * dpr).toSize();
    // Icons over video repaint with every frame: each look is drawn from the SVG only once.
    static QCache<QString, QImage> drawn(qsizetype(16) * 1024 * 1024);
    const QString key = asset + u'|' + QString::number(pixels.width()) + u'x' +
                        QString::number(pixels.height()) + u'|' +
                        (tint ? QString::number(quint64(tint->rgba64()), 16) : QString());
    if (const QImage *image = drawn.object(key)) {
        painter.drawImage(rect, *image);
        return;
    }
    auto *renderer = rendererFor(asset);
    if (!renderer || pixels.isEmpty())
        return;
    auto image = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(dpr);
    image->fill(Qt::transparent);
    {
        QPainter p(image.get());
        p.setRenderHint(QPainter::Antialiasing);
        renderer->render(&p, QRectF(QPointF(), rect.size()));
        if (tint) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(), rect.size()), *tint);
        }
    }
    painter.drawImage(rect, *image);
    const auto bytes = qsizetype(image->sizeInBytes());
    drawn.insert(key, image.release(), bytes);
}

QSizeF measureText(const TextBlock &block, qreal maxWidth)
{
    const auto lines = linesOf(block, maxWidth);
    return {std::ceil(lines.width),
            qreal(lines.ranges.size() * std::size_t(block.style.lineHeight))};
}

void paintText(QPainter &painter, const QRectF &rect, const TextBlock &block)
{
    const auto lines = linesOf(block, rect.width());
    const QFont font = fontOf(block.style);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(block.color);
    const qreal lineHeight = block.style.lineHeight;
    const qreal total = lineHeight * qreal(lines.ranges.size());
    qreal y = rect.top();
    if (block.alignment & Qt::AlignVCenter)
        y += (rect.height() - total) / 2;
    else if (block.alignment & Qt::AlignBottom)
        y += rect.height() - total;
    for (std::size_t i = 0; i < lines.ranges.size(); ++i) {
        QString text = block.text.mid(lines.ranges[i].first, lines.ranges[i].second);
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (lines.cut && i + 1 == lines.ranges.size())
            text = metrics.elidedText(block.text.mid(lines.ranges[i].first).simplified(),
                                      Qt::ElideRight, rect.width());
        const qreal width = metrics.horizontalAdvance(text);
        qreal x = rect.left();
        if (block.alignment & Qt::AlignHCenter)
            x += (rect.width() - width) / 2;
        else if (block.alignment & Qt::AlignRight)
            x += rect.width() - width;
        const qreal baseline = y + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        painter.drawText(QPointF(x, baseline), text);
        y += lineHeight;
    }
    painter.restore();
}

void fillRoundedRect(QWidget &widget, qreal radius, const QColor &color)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(widget.rect()), radius, radius);
    painter.fillPath(shape, color);
}

} // namespace kelvara::ui
