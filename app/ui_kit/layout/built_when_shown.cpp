/*
 * Keeps an empty layout until the first show event, then runs the builder and adds its widget.
 */
#include "ui_kit/layout/built_when_shown.h"

#include <QVBoxLayout>

namespace kelvara::ui {

BuiltWhenShown::BuiltWhenShown(std::function<QWidget *()> build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
}

void BuiltWhenShown::showEvent(QShowEvent *event)
{
    if (!m_content && m_build) {
        // Emptied before the call, so a nested show event cannot build twice.
        m_content = std::exchange(m_build, {})();
        layout()->addWidget(m_content);
    }
    QWidget::showEvent(event);
}

} // namespace kelvara::ui
