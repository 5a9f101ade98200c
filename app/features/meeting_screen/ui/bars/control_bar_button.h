#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

// How a bar button looks now; without a tap it is disabled.
struct ControlBarButtonLook {
    QString iconAsset{};
    QString label{}; // the hover label and the accessible name
    std::function<void()> onTap{};
    bool active = false;
    bool busy = false;
    bool labelEnabled = true;
};

// The bar's large inverted icon button with its hover label 4 px above.
[[nodiscard]] ui::PriorityButton *makeControlBarButton(const QString &name, QWidget *parent);
void showControlBarButton(ui::PriorityButton *button, const ControlBarButtonLook &look);

} // namespace kelvara::room
