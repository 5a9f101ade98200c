#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QScrollArea;
class QVariantAnimation;
class QWidget;

namespace kelvara::ui {

// Brings a list's selected item to the start of its scroll area when the selection changes: once
// the new layout is in place, the area scrolls to it over 200 ms, ease-in-out. The same index
// given again leaves the scroll position to the user.
class ScrollIntoViewOnChange final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 200;

    explicit ScrollIntoViewOnChange(QScrollArea &area);

    // The selection of the area's new contents: its index and the item's widget in the area.
    void update(int selectedIndex, QWidget *selectedItem);

private:
    void scrollTo(QWidget *item);

    QScrollArea &m_area;
    QVariantAnimation *m_scroll;
    std::optional<int> m_selected;
};

} // namespace kelvara::ui
