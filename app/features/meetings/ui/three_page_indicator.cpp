/*
 * Turns a scroll bar's position into one of three page numbers and passes it to the dots, on value
 * and range changes alike, as either can move the index.
 */
#include "features/meetings/ui/three_page_indicator.h"

#include "ui_kit/controls/lists/tab_bars.h"

#include <QScrollBar>

#include <cmath>

namespace kelvara::meetings {

int threePageIndex(double pixels, double maxScrollExtent)
{
    // A strip that cannot scroll would divide by zero.
    if (maxScrollExtent <= 0)
        return 0;
    // With an extent of 800, position 199 gives 0, 200 gives 1 and 600 gives 2; the clamp holds
    // positions beyond the ends within 0 to 2.
    return std::clamp(int(std::lround(pixels / maxScrollExtent * 2)), 0, 2);
}

ThreePageIndicatorLink::ThreePageIndicatorLink(QScrollBar *bar, ui::PageDotsIndicator *dots)
    : QObject(dots)
    , m_bar(bar)
    , m_dots(dots)
{
    connect(bar, &QScrollBar::valueChanged, this, &ThreePageIndicatorLink::follow);
    connect(bar, &QScrollBar::rangeChanged, this, &ThreePageIndicatorLink::follow);
    follow();
}

void ThreePageIndicatorLink::follow()
{
    const int index =
        threePageIndex(m_bar->value() - m_bar->minimum(), m_bar->maximum() - m_bar->minimum());
    if (index == m_current)
        return;
    m_current = index;
    m_dots->setCurrent(index);
    Q_EMIT currentIndexChanged(index);
}

} // namespace kelvara::meetings
