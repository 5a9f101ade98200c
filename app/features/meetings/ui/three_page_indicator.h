#pragma once

#include <QObject>

class QScrollBar;

namespace kelvara::ui {
class PageDotsIndicator;
}

namespace kelvara::meetings {

// The page (0, 1 or 2) of a three-page strip for a scroll position; 0 before it can scroll.
int threePageIndex(double pixels, double maxScrollExtent);

// Moves the dots as the strip scrolls; the current page changes only when the index does.
class ThreePageIndicatorLink final : public QObject {
    Q_OBJECT
public:
    ThreePageIndicatorLink(QScrollBar *bar, ui::PageDotsIndicator *dots);
    int currentIndex() const { return m_current; }

Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    void follow();

    QScrollBar *m_bar;
    ui::PageDotsIndicator *m_dots;
    int m_current = 0;
};

} // namespace kelvara::meetings
