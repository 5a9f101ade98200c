#pragma once

#include "ui_kit/dialogs/adaptive_modal.h"

#include <QWidget>

namespace kelvara::ui {

// A modal sheet along the bottom of context's window: the content at full width (at most its
// window's height less 64), on a card with rounded top corners; taps above it reach the veil.
class BottomSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 16;
    static constexpr int kTopGap = 64;

    explicit BottomSheet(QWidget *content);
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRect cardRect() const;

    QWidget *m_content;
};

DialogVeil *showBottomSheet(QWidget *context, QWidget *content, std::function<void()> dismissed,
                            AdaptiveModalOptions options = {});

} // namespace kelvara::ui
