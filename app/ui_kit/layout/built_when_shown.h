#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Holds the place of a widget that is built the first time the place is shown (a panel that is
// seldom opened costs nothing until then) and fills it from then on.
class BuiltWhenShown final : public QWidget {
public:
    explicit BuiltWhenShown(std::function<QWidget *()> build, QWidget *parent = nullptr);

    // Null until first shown.
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QWidget *()> m_build;
    QWidget *m_content = nullptr;
};

} // namespace kelvara::ui
