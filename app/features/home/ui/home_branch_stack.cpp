#include "features/home/ui/home_branch_stack.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

// A still of the page left, drawn over the new page with a falling opacity.
class FadingPicture final : public QWidget {
public:
    FadingPicture(QPixmap picture, QWidget *parent)
        : QWidget(parent)
        , m_picture(std::move(picture))
    {
        setObjectName(u"branchFade"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1;
};

constexpr int fadeMs = 200;

} // namespace

HomeBranchStack::HomeBranchStack(const std::vector<QWidget *> &pages, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setObjectName(u"homeBranchStack"_s);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setParent(this);
        m_pages[i]->setVisible(i == 0);
    }
}

QWidget *HomeBranchStack::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[std::size_t(index)] : nullptr;
}

void HomeBranchStack::setCurrentIndex(int index)
{
    if (index == m_current || !page(index))
        return;
    QWidget *left = m_pages[std::size_t(m_current)];
    m_current = index;
    QWidget *shown = m_pages[std::size_t(index)];
    shown->setGeometry(rect());
    shown->show();
    shown->raise();
    startFade(left);
    // Hidden pages take no input and their animations stand still.
    left->hide();
}

void HomeBranchStack::replacePage(int index, QWidget *page)
{
    QWidget *old = this->page(index);
    if (!old || old == page)
        return;
    page->setParent(this);
    page->setGeometry(rect());
    page->setVisible(index == m_current);
    m_pages[std::size_t(index)] = page;
    old->hide();
    old->deleteLater();
}

QWidget *HomeBranchStack::fadingPicture() const
{
    return m_picture && m_picture->isVisible() ? m_picture.data() : nullptr;
}

void HomeBranchStack::finishFade()
{
    if (m_fade)
        m_fade->setCurrentTime(m_fade->duration());
}

void HomeBranchStack::startFade(QWidget *left)
{
    finishFade();
    if (!isVisible() || size().isEmpty())
        return;
    auto *picture = new FadingPicture(left->grab(), this);
    picture->setGeometry(rect());
    picture->show();
    picture->raise();
    m_picture = picture;
    auto *fade = new QVariantAnimation(picture);
    fade->setDuration(fadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, picture,
            [picture](const QVariant &value) { picture->setOpacity(value.toReal()); });
    connect(fade, &QVariantAnimation::finished, picture, [picture] {
        picture->hide();
        picture->deleteLater();
    });
    m_fade = fade;
    fade->start();
}

void HomeBranchStack::resizeEvent(QResizeEvent *)
{
    for (QWidget *page : m_pages)
        page->setGeometry(rect());
    if (m_picture)
        m_picture->setGeometry(rect());
}

} // namespace kelvara::home
