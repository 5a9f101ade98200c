/*
 * Shows a picker on a layer that covers the whole window, and runs its opening and closing from
 * one animation whose progress goes from 0 to 1 and back. A tap flips the open flag and the
 * direction of the animation, and each new value moves, scales and fades the picker. The layer is
 * created on opening and deleted once the closing run has finished, so reopening during that run
 * reuses it and turns the movement round from where it stands.
 */
#include "features/meeting_screen/ui/reactions/reactions_menu_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "features/meeting_screen/ui/reactions/reactions_menu.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kAbove = 8;

QEasingCurve bezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, {1, 1});
    return curve;
}

// The full-window layer under the picker: a tap on it closes the picker.
class TapCatcher final : public QWidget {
public:
    // The layer filters the window's events so that it can follow each resize and keep covering
    // the whole window.
    TapCatcher(QWidget *window, std::function<void()> tapped)
        : QWidget(window)
        , m_tapped(std::move(tapped))
    {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A press the picker does not accept is passed up to this layer, so the position is
        // checked: only a press outside every child closes.
        if (childAt(event->position().toPoint()) == nullptr)
            m_tapped();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        // Returning false lets the window handle its own events as usual.
        return false;
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

ReactionsMenuButton::ReactionsMenuButton(std::function<void(models::ReactionType)> chosen,
                                         QWidget *parent)
    : QWidget(parent)
    , m_chosen(std::move(chosen))
    , m_button(makeControlBarButton(u"reactions"_s, this))
    , m_animation(new QVariantAnimation(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { place(value.toReal()); });
    // Runs at the end of both directions; the flag tells them apart. Deleting here, not in
    // close(), leaves the picker up while it fades and keeps the layer alive through its own mouse
    // handler.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_open && m_overlay)
            delete m_overlay.data();
    });
    onLanguageChange(this, [this] { applyLabel(); });
}

ReactionsMenuButton::~ReactionsMenuButton()
{
    // The layer is a child of the window, not of this widget, and its callback points back here,
    // so it must not outlive the button.
    delete m_overlay.data();
}

void ReactionsMenuButton::applyLabel()
{
    showControlBarButton(m_button,
                         {.iconAsset = u"assets/new_icons/size20/ic_face_circle_smile.svg"_s,
                          .label = textsOf<MeetingScreenTexts>(this).reactions,
                          .onTap = [this] { toggle(); },
                          .active = m_open,
                          .labelEnabled = !m_open});
}

void ReactionsMenuButton::toggle(QWidget *anchor)
{
    // The anchor is taken only on opening, so the closing tap cannot make the picker jump to
    // another place.
    if (!m_open)
        m_anchor = anchor;
    m_open ? close() : open();
}

void ReactionsMenuButton::open()
{
    m_open = true;
    if (!m_overlay) {
        m_overlay = new TapCatcher(window(), [this] { close(); });
        m_overlay->setObjectName(u"reactionsMenuLayer"_s);
        m_picker = new ReactionsMenu(m_chosen, m_overlay);
        m_picker->setGraphicsEffect(new QGraphicsOpacityEffect(m_picker));
        m_overlay->show();
        m_overlay->raise();
        m_picker->show();
    }
    m_animation->setDirection(QAbstractAnimation::Forward);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    // valueChanged comes only when the value differs. After an earlier close it already stands at
    // 0, so a fresh picker needs this call to get its first place.
    place(m_animation->currentValue().toReal());
    applyLabel();
}

void ReactionsMenuButton::close()
{
    m_open = false;
    m_animation->setDirection(QAbstractAnimation::Backward);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    applyLabel();
}

void ReactionsMenuButton::place(qreal progress)
{
    if (!m_picker)
        return;
    static const QEasingCurve fade = bezier({0.42, 0}, {0.58, 1});
    static const QEasingCurve grow = bezier({0.175, 0.885}, {0.32, 1.275});
    static_cast<QGraphicsOpacityEffect *>(m_picker->graphicsEffect())
        ->setOpacity(fade.valueForProgress(progress));
    // Scale runs from 0.85 to 1, slightly passing 1 on the way because the curve overshoots. A 400
    // px wide hint starts 340 px wide.
    const qreal scale = 0.85 + 0.15 * grow.valueForProgress(progress);
    const QSize full = m_picker->sizeHint();
    const QSize size(qRound(full.width() * scale), qRound(full.height() * scale));
    const QWidget *over = m_anchor ? m_anchor.data() : m_button;
    // Window coordinates serve as layer coordinates because the layer starts at the window's
    // corner. mapTo needs an anchor inside this window. A 40 px wide button at (500, 700) gives
    // (520, 692), the picker's bottom centre.
    const QPoint anchor = over->mapTo(window(), QPoint(over->width() / 2, 0)) - QPoint(0, kAbove);
    m_picker->setGeometry(QRect(anchor - QPoint(size.width() / 2, size.height()), size));
}

} // namespace kelvara::room
