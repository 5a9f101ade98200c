/*
 * Paints a share source as a cropped, rounded thumbnail with its name below, and reports a tap
 * through a callback. The layout is worked out from the current size on each call: the name is
 * measured first, the picture gets the height that remains, and the name box starts under it.
 * Painting uses the same rectangles that the public getters return, and the setters only store a
 * changed value and ask for a repaint.
 */
#include "features/meeting_session/ui/capture_source_tile.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// The capturer names screens in English: a screen's name is the interface's, by its number.
QString shownName(const QWidget *tile, const platform::media::CaptureSource &source)
{
    // Ids count from 0 and names from 1, so "screen:0" is shown with number 1. An id without the
    // prefix or without a valid number after it keeps the capturer's name.
    const QString prefix = u"screen:"_s;
    bool numbered = false;
    const int number =
        source.id.startsWith(prefix) ? source.id.mid(prefix.size()).toInt(&numbered) : 0;
    if (source.kind != platform::media::CaptureSourceKind::Screen || !numbered)
        return source.name;
    return textsOf<MeetingSessionTexts>(tile).screenNumbered.arg(number + 1);
}

ui::TextBlock nameBlock(const QWidget *tile, const platform::media::CaptureSource &source)
{
    return {shownName(tile, source), ui::appTextStylesOf(tile).regular14,
            ui::appColorsOf(tile).textPrimary, Qt::AlignHCenter | Qt::AlignTop, 2};
}

// The part of an image that covers target's shape: centred, the rest cut away.
QRectF coveringSource(QSizeF image, QSizeF target)
{
    // The larger ratio fills both sides. An image of 1920x1080 in a 240x240 target gives a scale
    // of 240/1080, a visible part of 1080x1080 and a left offset of 420. Both image sides must be
    // above zero because they are divisors.
    const qreal scale = std::max(target.width() / image.width(), target.height() / image.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2),
            shown};
}

} // namespace

CaptureSourceTile::CaptureSourceTile(
    platform::media::CaptureSource source, bool selected,
    std::function<void(const platform::media::CaptureSource &)> select, QWidget *parent)
    : KitControl(parent)
    , m_source(std::move(source))
    , m_selected(selected)
{
    setObjectName(u"captureSourceTile"_s);
    // m_source is read at the time of the tap, so a source set later is the one reported.
    if (select)
        setOnTap([this, select = std::move(select)] { select(m_source); });
}

void CaptureSourceTile::setSource(platform::media::CaptureSource source)
{
    if (source == m_source)
        return;
    m_source = std::move(source);
    update();
}

void CaptureSourceTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QString CaptureSourceTile::shownName() const
{
    // The namespace is spelled out because the member hides the free function of the same name.
    return room::shownName(this, m_source);
}

qreal CaptureSourceTile::nameHeight() const
{
    // Depends on the width: a narrower tile may wrap the name to a second line, which takes height
    // from the picture.
    return ui::measureText(nameBlock(this, m_source), width()).height();
}

QRectF CaptureSourceTile::pictureRect() const
{
    // With a height of 180 and a name 20 high, 148 remain for the picture. A tile too low for both
    // gets a height of 0, not a negative one.
    return {0, 0, qreal(width()), std::max(0.0, height() - kNameGap - nameHeight())};
}

QRectF CaptureSourceTile::nameRect() const
{
    const QRectF picture = pictureRect();
    return {0, picture.bottom() + kNameGap, qreal(width()), nameHeight()};
}

QSize CaptureSourceTile::sizeHint() const
{
    return {240, 135 + kNameGap + 2 * ui::appTextStylesOf(this).regular14.lineHeight};
}

void CaptureSourceTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF picture = pictureRect();
    QPainterPath rounded;
    rounded.addRoundedRect(picture, kRadius, kRadius);
    if (!m_source.thumbnail.isNull() && !picture.isEmpty()) {
        // Save and restore confine the clip to the thumbnail; the name lies outside the picture
        // and would otherwise be cut away.
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(picture, m_source.thumbnail,
                          coveringSource(m_source.thumbnail.size(), picture.size()));
        painter.restore();
    }
    if (m_selected) {
        // Inside the picture, so the border keeps the rounded shape and is not cut at the edge.
        const qreal inset = kSelectedBorder / 2.0;
        painter.setPen(QPen(ui::appUiColorsOf(this).outlineAccent, kSelectedBorder));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(picture.adjusted(inset, inset, -inset, -inset), kRadius - inset,
                                kRadius - inset);
    }
    ui::paintText(painter, nameRect(), nameBlock(this, m_source));
}

} // namespace kelvara::room
