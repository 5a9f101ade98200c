#pragma once

#include <QObject>
#include <QPointer>
#include <Qt>

#include <optional>

class QScrollArea;
class QScrollBar;
class QVariantAnimation;
class QWidget;

namespace kelvara::ui {

// Brings a list's selected item to the start of its scroll area when the selection changes: once
// the new layout is in place, the area scrolls to it over 200 ms, ease-in-out, down a column or
// along a row. The same index given again leaves the scroll position to the user.
class ScrollIntoViewOnChange final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 200;

    explicit ScrollIntoViewOnChange(QScrollArea &area, Qt::Orientation along = Qt::Vertical);

    // The selection of the area's new contents: its index and the item's widget in the area.
    void update(int selectedIndex, QWidget *selectedItem);

private:
    void scrollTo(QWidget *item);
    [[nodiscard]] QScrollBar *bar() const;

    QScrollArea &m_area;
    Qt::Orientation m_along;
    QVariantAnimation *m_scroll;
    std::optional<int> m_selected;
};

} // namespace kelvara::ui
