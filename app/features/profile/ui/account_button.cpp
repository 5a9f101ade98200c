#include "features/profile/ui/account_button.h"

#include "features/profile/ui/account_panel.h"
#include "features/profile/ui/scale_fade_effect.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
constexpr int kCardWidth = 380;

QEasingCurve cubic(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

class CardSurface final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::appUiColorsOf(this).cardBackground);
        painter.drawRoundedRect(QRectF(rect()), 32, 32);
    }
};
} // namespace

AccountButton::AccountButton(UserHolder &users, AccountActions actions, QWidget *parent)
    : ui::KitControl(parent)
    , m_users(users)
    , m_actions(std::move(actions))
{
    setObjectName(u"accountButton"_s);
    setFixedSize(kSide, kSide);
    // The avatar fills the disc but for the 2 px of the ring.
    auto *avatar = new CurrentUserAvatar(users, kSide - 4, {}, this);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar->move(2, 2);
    setOnTap([this] {
        if (m_popup)
            closePopup();
        else
            openPopup();
    });
}

QPainterPath AccountButton::focusRingShape() const
{
    return ui::focusRingRect(QRectF(rect()), width() / 2.0);
}

void AccountButton::setGuest(bool guest)
{
    m_guest = guest;
}

QColor AccountButton::ringColor() const
{
    return (states().hovered || m_popup) ? ui::appColorsOf(this).accentViolet
                                         : ui::appColorsOf(this).backgroundMuted;
}

void AccountButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ringColor());
    painter.drawEllipse(QRectF(rect()));
}

void AccountButton::openPopup()
{
    if (!isVisible())
        return;
    QWidget *content = nullptr;
    if (m_guest)
        content = new GuestNameEditor(m_users, m_actions.guestNameRule);
    else
        content = new AccountPanel(m_users, m_actions, [this] { closePopup(); });
    m_popup = new AccountPopup(window(), this, content);
    connect(m_popup, &AccountPopup::outsideClicked, this, &AccountButton::closePopup);
    connect(m_popup, &AccountPopup::closed, this, [this] { update(); });
    update();
}

void AccountButton::closePopup()
{
    if (m_popup)
        m_popup->playOut();
    m_popup = nullptr;
    update();
}

AccountPopup::AccountPopup(QWidget *window, QWidget *button, QWidget *content)
    : QWidget(window)
    , m_button(button)
    , m_card(new CardSurface(this))
    , m_effect(new ScaleFadeEffect(m_card))
    , m_motion(new QVariantAnimation(this))
    , m_trap(ui::FocusTrap::install(this, {[this] { Q_EMIT outsideClicked(); }}))
{
    setObjectName(u"accountPopup"_s);
    m_card->setObjectName(u"accountCard"_s);
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    m_card->setFixedWidth(kCardWidth);
    m_card->setGraphicsEffect(m_effect);
    // One linear clock: the card fades in ease-in-out and grows from 0.85 with an overshoot.
    m_motion->setDuration(200);
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(1.0);
    const QEasingCurve fadeCurve = cubic({0.42, 0}, {0.58, 1});
    const QEasingCurve growCurve = cubic({0.175, 0.885}, {0.32, 1.275});
    const auto present = [this, fadeCurve, growCurve](qreal t) {
        m_effect->setOpacity(fadeCurve.valueForProgress(t));
        m_effect->setScale(0.85 + 0.15 * growCurve.valueForProgress(t));
    };
    present(0);
    connect(m_motion, &QVariantAnimation::valueChanged, this,
            [present](const QVariant &value) { present(value.toReal()); });
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            Q_EMIT closed();
            deleteLater();
        }
    });
    window->installEventFilter(this);
    setGeometry(window->rect());
    place();
    show();
    raise();
    m_motion->start();
    m_trap->enter();
}

void AccountPopup::place()
{
    if (!m_button)
        return;
    m_card->adjustSize();
    const QPoint buttonTopLeft = m_button->mapTo(parentWidget(), QPoint(0, 0));
    m_card->move(buttonTopLeft.x(), buttonTopLeft.y() - 12 - m_card->height());
}

void AccountPopup::playOut()
{
    if (m_closing)
        return;
    m_closing = true;
    m_trap->release();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_motion->stop();
    m_motion->setDirection(QAbstractAnimation::Backward);
    m_motion->setCurrentTime(m_motion->duration());
    m_motion->start();
}

void AccountPopup::finishAnimations()
{
    if (m_motion->state() == QAbstractAnimation::Running)
        m_motion->setCurrentTime(
            m_motion->direction() == QAbstractAnimation::Forward ? m_motion->duration() : 0);
}

void AccountPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        Q_EMIT outsideClicked();
}

bool AccountPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return false;
}

} // namespace kelvara::profile
