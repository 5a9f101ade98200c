#include "core/routing/slide_up_transition.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

QLabel *pictureOn(QWidget &host, const QPixmap &picture, const QString &name)
{
    auto *label = new QLabel(&host);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(host.rect());
    label->show();
    return label;
}

QVariantAnimation *slide(QObject *owner, qreal from, qreal to)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setDuration(kSlideUpMs);
    animation->setEasingCurve(slideUpCurve());
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

} // namespace

QEasingCurve slideUpCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1, 1));
    return curve;
}

void slideUpOver(QWidget &page, const QPixmap &before)
{
    QWidget *host = page.parentWidget();
    if (!host)
        return;
    QPointer<QLabel> under = pictureOn(*host, before, u"slideUnder"_s);
    under->stackUnder(&page);
    auto *animation = slide(&page, 1.0, 0.0);
    const auto place = [&page](const QVariant &offset) {
        page.move(0, qRound(offset.toReal() * page.height()));
    };
    QObject::connect(animation, &QVariantAnimation::valueChanged, &page, place);
    // Gone with the page too, should it leave half-way.
    QObject::connect(animation, &QObject::destroyed, under, [under] { delete under.data(); });
    place(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void slideDownAway(QWidget &host, const QPixmap &gone)
{
    QLabel *over = pictureOn(host, gone, u"slideAway"_s);
    over->raise();
    auto *animation = slide(over, 0.0, 1.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, over,
                     [over](const QVariant &offset) {
                         over->move(0, qRound(offset.toReal() * over->height()));
                     });
    QObject::connect(animation, &QAbstractAnimation::finished, over, &QObject::deleteLater);
    animation->start();
}

} // namespace kelvara::core
