#pragma once

#include "models/room/in_meeting_values.h"

#include <QWidget>

#include <map>
#include <optional>

class QVariantAnimation;

namespace kelvara::room {

// The column right of the stage that holds the open side panel: 428 wide (the panel with 32
// to its right and 16 below) while a panel it holds is asked for, else 0. Its width moves in
// 200 ms; the panel stays on its left edge, clipped, and stays shown while the column closes.
class SidePanelColumn final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenWidth = 428;
    static constexpr int kRightPadding = 32;
    static constexpr int kBottomPadding = 16;
    static constexpr int kTransitionMs = 200;

    explicit SidePanelColumn(QWidget *parent = nullptr);

    // The panel shown for that drawer; it takes the column's width.
    void addPanel(models::OpenDrawer drawer, QWidget *panel);
    void showDrawer(std::optional<models::OpenDrawer> drawer);
    [[nodiscard]] bool isOpen() const { return m_open.has_value(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showOnly(std::optional<models::OpenDrawer> drawer);

    QWidget *m_host;
    std::map<models::OpenDrawer, QWidget *> m_panels;
    std::optional<models::OpenDrawer> m_open;
    QVariantAnimation *m_transition;
};

} // namespace kelvara::room
