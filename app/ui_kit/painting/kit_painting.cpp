#include "ui_kit/painting/kit_painting.h"

#include "ui_kit/theme/kit_fonts.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGlyphRun>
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

// Lays the text out in layout, which keeps the shaped lines for drawing.
Lines breakLines(QTextLayout &layout, const TextBlock &block, qreal maxWidth,
                 Qt::LayoutDirection direction = Qt::LeftToRight)
{
    Lines out;
    // The layout breaks only at line separators; the text's own positions stay the same.
    QString text = block.text;
    text.replace(u'\n', QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(fontOf(block.style));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line starts at the layout's left edge, as a text drawn from a point does.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction);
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

struct MeasureKey {
    QString text;
    TextStyle style;
    int maxLines;
    qreal maxWidth;
    friend bool operator==(const MeasureKey &, const MeasureKey &) = default;
    friend size_t qHash(const MeasureKey &key, size_t seed = 0)
    {
        const TextStyle &s = key.style;
        return qHashMulti(seed, key.text, s.family, s.size, s.weight, s.lineHeight, s.italic,
                          s.letterSpacing, key.maxLines, key.maxWidth);
    }
};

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
    // A layout asks every label of a page again when one of them changes: a text is broken
    // into lines once for each style and width.
    static QCache<MeasureKey, QSizeF> measured(4096);
    MeasureKey key{block.text, block.style, block.maxLines, maxWidth};
    key.style.color.reset(); // the colour does not change the size
    if (const QSizeF *size = measured.object(key))
        return *size;
    QTextLayout layout;
    const auto lines = breakLines(layout, block, maxWidth);
    const QSizeF size(std::ceil(lines.width),
                      qreal(lines.ranges.size() * std::size_t(block.style.lineHeight)));
    measured.insert(key, new QSizeF(size));
    return size;
}

void paintText(QPainter &painter, const QRectF &rect, const TextBlock &block)
{
    QTextLayout layout;
    layout.setCacheEnabled(true); // the glyphs stay shaped for drawing
    const auto lines = breakLines(layout, block, rect.width(), painter.layoutDirection());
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
        const bool elided = lines.cut && i + 1 == lines.ranges.size();
        QString text;
        if (elided)
            text = metrics.elidedText(block.text.mid(lines.ranges[i].first).simplified(),
                                      Qt::ElideRight, rect.width());
        qreal x = rect.left();
        if (block.alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
            if (!elided) {
                text = block.text.mid(lines.ranges[i].first, lines.ranges[i].second);
                if (text.endsWith(u'\n'))
                    text.chop(1);
            }
            const qreal width = metrics.horizontalAdvance(text);
            x += block.alignment & Qt::AlignHCenter ? (rect.width() - width) / 2
                                                    : rect.width() - width;
        }
        const qreal baseline = y + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        const QTextLine line = layout.lineAt(int(i));
        if (elided)
            painter.drawText(QPointF(x, baseline), text);
        else if (line.isValid())
            // The line's glyphs as the layout shaped them, rather than shaping its text again.
            for (const QGlyphRun &run : line.glyphRuns())
                painter.drawGlyphRun(QPointF(x - line.x(), baseline - line.y() - line.ascent()),
                                     run);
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
