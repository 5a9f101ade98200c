#pragma once

#include "ui_kit/controls/icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class AppSwitch;
class KitLabel;
class PriorityButton;
class SvgIcon;
} // namespace kelvara::ui

namespace kelvara::room {

// The round glyph button of the handset's bars; without a tap it is disabled.
[[nodiscard]] ui::PriorityButton *handsetButton(ui::IconGlyph glyph, const QString &name,
                                                QWidget *parent = nullptr);
void showGlyph(ui::PriorityButton &button, ui::IconGlyph glyph);

// A square tile of the pull-up menu: the glyph over its label; without a tap it does nothing.
class SheetMenuTile final : public QWidget {
    Q_OBJECT
public:
    SheetMenuTile(ui::IconGlyph glyph, QString label, std::function<void()> tap,
                  QWidget *parent = nullptr);
    void setEnabledTap(std::function<void()> tap);
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_tap;
    bool m_highlighted = false;
    ui::KitLabel *m_label;
};

// A row of the pull-up menu: glyph, label and, with a value, a switch showing it.
class SheetMenuRow final : public QWidget {
    Q_OBJECT
public:
    SheetMenuRow(ui::IconGlyph glyph, QString label, std::function<void()> tap,
                 std::optional<bool> switchValue = std::nullopt, QWidget *parent = nullptr);
    void setSwitchValue(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_tap;
    ui::KitLabel *m_label;
    ui::AppSwitch *m_switch = nullptr;
};

} // namespace kelvara::room
