/*
 * Shows a card over a blurred still picture of the host. show() grabs the host, builds the popup,
 * hands it to a DialogVeil and starts the slide. The slide's progress is kept in m_slide, and
 * placeCard() turns it into a position for both animation steps and resizes. Closing goes through
 * the veil, which the popup finds as its parent.
 */
#include "features/home/ui/support_popup.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

constexpr int cardWidth = 400;
constexpr int edge = 32;
constexpr int radius = 32;
constexpr qreal blurRadius = 3;

// Qt applies a graphics effect to a scene item, so the picture passes through a temporary scene,
// which owns the item and, through it, the effect. A null picture comes back as it is.
QPixmap blurred(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    QGraphicsScene scene;
    auto *item = scene.addPixmap(picture);
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(blurRadius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    // Keeps the picture sharp on dense screens: 1600x1200 pixels at ratio 2 are painted as an
    // 800x600 area, the same units as the area below.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const QRectF area(QPointF(0, 0), picture.deviceIndependentSize());
    scene.render(&painter, area, area);
    painter.end();
    return QPixmap::fromImage(out);
}

// The card's face: rounded, in the raised background colour.
class PopupCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ui::fillRoundedRect(*this, radius, ui::appUiColorsOf(this).backgroundRaised);
    }
    void resizeEvent(QResizeEvent *) override
    {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        // Painting rounds only the card's own face; the mask also cuts its children, such as the
        // chat screen, at the corners.
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
};

QWidget *unavailableNote(QWidget *parent)
{
    auto *note = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, parent),
        &ui::KitLabel::setText, &HomeTexts::supportUnavailable);
    note->setObjectName(u"supportUnavailable"_s);
    note->setAlignment(Qt::AlignCenter);
    return note;
}

} // namespace

SupportPopup *SupportPopup::show(QWidget *host, const std::function<QWidget *()> &makeScreen)
{
    // The grab must come before the veil is shown, or the picture would include the popup itself.
    auto *popup = new SupportPopup(host->grab(), makeScreen);
    ui::DialogVeil::show(host, popup, [popup] { popup->close(); },
                         {.shade = ui::DialogVeil::Shade::clear, .fill = true});
    popup->m_slideIn->start();
    return popup;
}

SupportPopup::SupportPopup(const QPixmap &behind, const std::function<QWidget *()> &makeScreen)
    : m_behind(blurred(behind))
    , m_card(new PopupCard(this))
{
    setObjectName(u"supportPopup"_s);
    m_card->setObjectName(u"supportCard"_s);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    auto *title =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, m_card),
                     &ui::KitLabel::setText, &HomeTexts::onlineSupport);
    title->setObjectName(u"supportPopupTitle"_s);
    titleRow->addWidget(title, 1);
    auto *closeButton = ui::makeCloseIconButton([this] { close(); }, std::nullopt, m_card);
    closeButton->setObjectName(u"closeSupport"_s);
    titleRow->addWidget(closeButton);
    column->addLayout(titleRow);
    // An empty factory and one that returns null end the same way: the note fills the card and
    // screen() stays null.
    m_screen = makeScreen ? makeScreen() : nullptr;
    column->addWidget(m_screen ? m_screen : unavailableNote(m_card), 1);
    m_slideIn = new QVariantAnimation(this);
    m_slideIn->setDuration(250);
    m_slideIn->setStartValue(0.0);
    m_slideIn->setEndValue(1.0);
    m_slideIn->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slideIn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slide = value.toReal();
        placeCard();
    });
}

QRect SupportPopup::cardRect() const
{
    return m_card->geometry();
}

void SupportPopup::finishAnimations()
{
    // The last value sets m_slide to 1 and places the card. The animation isn't deleted when it
    // stops, so this may also be called after the slide has ended.
    m_slideIn->setCurrentTime(m_slideIn->duration());
}

void SupportPopup::close()
{
    // Does nothing while the popup isn't directly inside a veil.
    if (auto *veil = qobject_cast<ui::DialogVeil *>(parentWidget()))
        veil->dismiss();
}

// The card keeps 32 pixels from the edges and shrinks in a narrow window. At width 1000 it is 400
// wide and rests at x = 568; offscreen is 432, so slide 0 puts it at 1000, just out of sight, and
// 0.5 at 784. At width 300 it is 236 wide. The qMax calls keep tiny windows from giving negative
// sizes.
void SupportPopup::placeCard()
{
    const int width = qMin(cardWidth, qMax(0, this->width() - 2 * edge));
    const QRect inPlace(this->width() - edge - width, edge, width, qMax(0, height() - 2 * edge));
    const int offscreen = this->width() - inPlace.left();
    m_card->setGeometry(inPlace.translated(qRound((1 - m_slide) * offscreen), 0));
}

void SupportPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_behind);
    // The veil colour goes over the picture; the card is a child and is drawn on top of both.
    painter.fillRect(rect(), ui::appUiColorsOf(this).veil);
}

void SupportPopup::resizeEvent(QResizeEvent *)
{
    // m_slide is a fraction, so a resize in mid-slide keeps the card's progress.
    placeCard();
}

void SupportPopup::mousePressEvent(QMouseEvent *event)
{
    // The barrier closes the popup.
    if (!m_card->geometry().contains(event->position().toPoint()))
        close();
}

} // namespace kelvara::home
