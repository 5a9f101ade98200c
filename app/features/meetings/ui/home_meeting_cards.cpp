/*
 * Draws two kinds of tappable home card, with child labels over a hand-painted background. In the
 * picture card, entering and leaving call shadeTo, the animation writes m_shade on each step and
 * asks for a repaint, and paintEvent turns m_shade into gradient stops. The flat card has no
 * animation of its own: its background and label colours are resolved from its control states.
 */
#include "features/meetings/ui/home_meeting_cards.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

constexpr int kCardRadius = 24;
constexpr int kShadeMs = 200;

// The labels let the pointer through, so the card under them gets taps made on its text too.
ui::KitLabel *cardText(ui::KitLabel::StyleOf style, ui::KitLabel::ColourOf colour, QWidget *parent)
{
    auto *label = new ui::KitLabel({}, std::move(style), std::move(colour), parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

qreal mix(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

} // namespace

NewVideoMeetingCard::NewVideoMeetingCard(QWidget *parent)
    : KitControl(parent)
    , m_picture(ui::assetPath(u"assets/illustrations/zq_uikit_quick_meeting.png"_s))
    , m_shadeAnimation(new QVariantAnimation(this))
{
    setObjectName(u"quickMeetingEntry"_s);
    setMinimumHeight(360);
    m_shadeAnimation->setDuration(kShadeMs);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // One cubic segment from (0, 0) to (1, 1): a slow start with no slowing at the end.
    curve.addCubicBezierSegment({0.42, 0}, {1, 1}, {1, 1});
    m_shadeAnimation->setEasingCurve(curve);
    connect(m_shadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shade = v.toReal();
        update();
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(8);
    // Takes up the spare height, so the texts sit at the foot, where the gradient is darkest.
    column->addStretch();
    const auto white = [](const QWidget *) { return QColor(Qt::white); };
    auto *title =
        cardText([](const QWidget *w) { return ui::appTextStylesOf(w).medium24; }, white, this);
    auto *subtitle =
        cardText([](const QWidget *w) { return ui::appTextStylesOf(w).regular16; }, white, this);
    localizeText(title, &ui::KitLabel::setText, &CreateMeetingTexts::newVideoMeeting);
    localizeText(subtitle, &ui::KitLabel::setText, &CreateMeetingTexts::newVideoMeetingHint);
    column->addWidget(title);
    column->addWidget(subtitle);
}

// Jumps to the end of a running change: setting the time to the full duration delivers the end
// value through valueChanged, so m_shade lands on the target, and the animation stops. An idle
// card is left as it is.
void NewVideoMeetingCard::finishAnimations()
{
    if (m_shadeAnimation->state() == QAbstractAnimation::Running)
        m_shadeAnimation->setCurrentTime(kShadeMs);
}

void NewVideoMeetingCard::shadeTo(qreal target)
{
    m_shadeAnimation->stop();
    // Begins at the shade shown now, so a pointer that leaves at 0.3 takes it from 0.3 back to 0
    // without a jump.
    m_shadeAnimation->setStartValue(m_shade);
    m_shadeAnimation->setEndValue(target);
    m_shadeAnimation->start();
}

void NewVideoMeetingCard::enterEvent(QEnterEvent *event)
{
    KitControl::enterEvent(event);
    shadeTo(1);
}

void NewVideoMeetingCard::leaveEvent(QEvent *event)
{
    KitControl::leaveEvent(event);
    shadeTo(0);
}

void NewVideoMeetingCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    painter.setClipPath(shape);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), ui::appColorsOf(this).deepPurple);
    } else {
        // Cover: fill the card, cut what sticks out evenly on both sides.
        const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The side that sticks out gets a negative offset: an 800 by 400 picture in a 400 by 360
        // card scales to 720 by 360 and starts at x -160, losing 160 px on each side to the clip.
        const QPoint at((width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
        painter.drawPixmap(QRect(at, scaled), m_picture);
    }
    QLinearGradient shade(0, 0, 0, height());
    // Hovering moves the start of the darkening down: in a card 360 px high it lies at about 80 px
    // at rest and about 186 px at full hover, so more of the picture shows.
    shade.setColorAt(mix(0.2232, 0.5169, m_shade), QColor(0, 0, 0, 0));
    shade.setColorAt(mix(1.0, 0.9975, m_shade), QColor(0, 0, 0, 255));
    painter.fillRect(rect(), shade);
}

MeetingTypeCard::MeetingTypeCard(QString title, QString subtitle, QWidget *parent)
    : KitControl(parent)
{
    setMinimumSize(280, 100);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(4);
    // Reads the card's states, not the label's, so the text colour changes together with the
    // background.
    const auto content = [this](const QWidget *) {
        return ui::resolveButtonContentColor(ui::PriorityButtonStyle::primaryInvert, this, false,
                                             states());
    };
    m_title =
        cardText([](const QWidget *w) { return ui::appTextStylesOf(w).medium18; }, content, this);
    m_subtitle =
        cardText([](const QWidget *w) { return ui::appTextStylesOf(w).regular14; }, content, this);
    column->addStretch();
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addStretch();
    setTexts(std::move(title), std::move(subtitle));
}

void MeetingTypeCard::setTexts(QString title, QString subtitle)
{
    m_title->setText(std::move(title));
    m_subtitle->setText(std::move(subtitle));
}

void MeetingTypeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::resolveButtonBackgroundColor(ui::PriorityButtonStyle::primaryInvert, this,
                                                      false, false, states()));
    painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
}

} // namespace kelvara::meetings
