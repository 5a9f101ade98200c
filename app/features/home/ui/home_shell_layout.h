#pragma once

#include "core/routing/route_table.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kelvara::home {

// The room the about block and the bottom actions stand in, which branch pages keep clear.
inline constexpr int kFootRoom = 88;

// The home's parts one over the other: the about block at the foot, the branch content with
// its indent, the top bar, the side menu along the left edge and the bottom-right actions.
class HomeShellLayout final : public QWidget {
    Q_OBJECT
public:
    struct Layers {
        QWidget *about = nullptr;
        QWidget *content = nullptr;
        QWidget *topBar = nullptr;
        QWidget *sideMenu = nullptr;
        QWidget *actions = nullptr;
    };
    explicit HomeShellLayout(Layers layers, QWidget *parent = nullptr);

    void setTab(core::HomeTab tab);
    void setSideMenuShown(bool shown);
    [[nodiscard]] bool isSideMenuShown() const { return m_sideMenuShown; }
    // The content's indent as drawn now (it moves over 200 ms).
    [[nodiscard]] QPoint contentIndent() const { return m_indent; }
    void finishAnimations();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void place();

    Layers m_layers;
    core::HomeTab m_tab = core::HomeTab::meetings;
    bool m_sideMenuShown = true;
    QPoint m_indent;
    QPoint m_target;
    bool m_placed = false;
    QPointer<QVariantAnimation> m_move;
};

} // namespace kelvara::home
