#include "ui_kit/layout/pull_to_refresh.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/layout/drag_watch.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

constexpr int kDisc = 40;

// A round card that keeps the spinner readable over the rows.
class SpinnerDisc final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        fillRoundedRect(*this, kDisc / 2.0, appUiColorsOf(this).fillSecondary);
    }
};

} // namespace

PullToRefresh::PullToRefresh(QWidget *area, std::function<bool()> atTop,
                             std::function<void()> refresh)
    : QObject(area)
    , m_area(area)
    , m_atTop(std::move(atTop))
    , m_refresh(std::move(refresh))
    , m_indicator(new SpinnerDisc(area))
    , m_spinner(new LoadingSpinner(24, std::nullopt, 2.5, m_indicator))
{
    m_indicator->setObjectName(u"pullToRefresh"_s);
    m_indicator->setFixedSize(kDisc, kDisc);
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(m_indicator))->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_indicator->hide();
    new DragWatch(area, {.claims =
                             [this](QPoint travelled) {
                                 return travelled.y() > std::abs(travelled.x()) && m_atTop();
                             },
                         .moved = [this](QPoint travelled) { follow(std::max(0, travelled.y())); },
                         .released =
                             [this](QPoint) {
                                 const bool far = m_pulled >= kThreshold;
                                 follow(0);
                                 if (far)
                                     m_refresh();
                             }});
}

void PullToRefresh::follow(int pulled)
{
    m_pulled = pulled;
    if (pulled == 0) {
        m_indicator->hide();
        return;
    }
    // The disc comes down with the finger at half its pace, up to the threshold.
    const int travel = std::min(pulled, kThreshold) / 2;
    m_indicator->move((m_area->width() - kDisc) / 2, travel - kDisc / 2 + 8);
    m_spinner->setPhase(0.75 * std::min(1.0, double(pulled) / kThreshold));
    m_indicator->raise();
    m_indicator->show();
}

} // namespace kelvara::ui
