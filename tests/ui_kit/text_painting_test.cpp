#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {

constexpr QSize kCanvas{360, 96};

QImage canvas()
{
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A painter on an image guesses each text's direction; one on a widget takes the widget's.
void paintAsOnAWidget(QPainter &p)
{
    p.setLayoutDirection(Qt::LeftToRight);
}

// Each line drawn from its point on the style's fixed line height, as a painter draws a string.
QImage drawnLineByLine(const QStringList &lines, const TextStyle &style)
{
    registerKitFonts();
    QFont base;
    base.setFamilies({kDefaultFontFamily});
    const QFont font = style.font(base);
    const QFontMetricsF metrics(font);
    QImage image = canvas();
    QPainter p(&image);
    paintAsOnAWidget(p);
    p.setFont(font);
    p.setPen(Qt::black);
    qreal y = 0;
    for (const QString &line : lines) {
        p.drawText(QPointF(0, y + (style.lineHeight - metrics.height()) / 2 + metrics.ascent()),
                   line);
        y += style.lineHeight;
    }
    return image;
}

} // namespace

// The kit draws a laid-out line's own glyphs; they must land where the line's text would.
TEST(KitText, LinesLandWhereTheirTextWould)
{
    TextStyle style;
    style.size = 15;
    style.weight = 500;
    style.lineHeight = 24;
    const QStringList cases[] = {
        {u"Settings"_s},
        {u"Анимированные реакции"_s, u"Отключение анимации"_s},
        {u"מיקרופון של המחשב"_s},
        // Right-to-left first: in the order a string drawn in the window's direction has.
        {u"מיקרופון USB 2"_s, u"Second line"_s},
    };
    for (const QStringList &lines : cases) {
        QImage painted = canvas();
        {
            QPainter p(&painted);
            paintAsOnAWidget(p);
            paintText(p, QRectF(QPointF(), kCanvas), {lines.join(u'\n'), style, Qt::black});
        }
        EXPECT_EQ(painted, drawnLineByLine(lines, style)) << lines.join(u'|').toStdString();
    }
}
