#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace kelvara::ui {

class PopupSurface;

// A choosable row of a menu: label, optional second line and leading icon.
struct MenuActionItem {
    QVariant value{};
    QString label{};
    std::optional<QString> secondLine{};
    std::optional<QString> leadingAsset{};
    std::optional<QString> leadingPicture{}; // drawn in its own colours (a flag)
    QString name{};                          // the row's object name; empty: "entry"
};
// A view in the menu; with a value the whole view is a choosable row.
struct MenuHeaderEntry {
    std::function<QWidget *()> makeView{};
    std::optional<QVariant> value{};
};
using MenuEntry = std::variant<MenuActionItem, MenuHeaderEntry>;

// Turns an anchor view into a menu button: a tap (or Enter and Space) opens the menu beside
// the anchor, growing from the corner that touches it; a choice is reported and the menu
// closes 150 ms later. Opened from the keyboard, the focus moves into the menu.
class PopupMenuPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenMs = 200;
    static constexpr int kCloseMs = 300;
    static constexpr int kCloseDelayMs = 150;
    struct Options {
        int menuWidth = 240;
        int horizontalOffset = 0;
        bool showCheckmark = false;
        bool dividers = true;
        bool preferAbove = false;
        bool enabled = true;
        std::optional<QVariant> selected{};
        // Set: the menu opens below the anchor at its bottom-left corner plus this shift,
        // growing from its own top-left corner, whatever the room beside the anchor.
        std::optional<QPoint> belowShift{};
    };
    PopupMenuPanel(std::function<QWidget *(bool open)> anchorBuilder,
                   std::vector<MenuEntry> entries, std::function<void(const QVariant &)> onSelected,
                   Options options, QWidget *parent = nullptr);
    void setEntries(std::vector<MenuEntry> entries); // empty closes an open menu
    // The ticked value from the next opening on.
    void setSelected(std::optional<QVariant> selected) { m_options.selected = std::move(selected); }
    bool isOpen() const { return m_open; }
    PopupSurface *menu() const;
    void tapAnchor();
    // Builds the anchor view again, after what it shows changed.
    void rebuildAnchor();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void insertMenu();
    void closeMenu();
    QWidget *makeMenuContent();

    std::function<QWidget *(bool)> m_anchorBuilder{};
    std::vector<MenuEntry> m_entries;
    std::function<void(const QVariant &)> m_onSelected{};
    Options m_options;
    QWidget *m_anchor = nullptr;
    QWidget *m_focusRing = nullptr;
    bool m_open = false;
    QPointer<PopupSurface> m_surface;
};

} // namespace kelvara::ui
