#pragma once

#include <QWidget>

namespace kelvara::ui {

// The rounded, outlined surface that holds the rows of dropdown lists and menus.
class OutlinedListFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

// The one-pixel line between such rows.
class ListDivider final : public QWidget {
public:
    ListDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace kelvara::ui
