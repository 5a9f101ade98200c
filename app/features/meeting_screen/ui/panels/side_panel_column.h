#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace kelvara::room {

class SidePanelHost;

// The column right of the stage around the side-panel host: 428 wide (the panels with 32 to
// their right and 16 below) while a panel the host holds is asked for, else 0. Its width moves
// in 200 ms; the panels stay on its left edge, clipped, and the one shown stays while the
// column closes.
class SidePanelColumn final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenWidth = 428;
    static constexpr int kRightPadding = 32;
    static constexpr int kBottomPadding = 16;
    static constexpr int kTransitionMs = 200;

    explicit SidePanelColumn(QWidget *parent = nullptr);

    // Where the panels go; each takes the column's width.
    [[nodiscard]] SidePanelHost *host() const { return m_panels; }
    void showDrawer(std::optional<models::OpenDrawer> drawer);
    [[nodiscard]] bool isOpen() const { return m_open.has_value(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_host;
    SidePanelHost *m_panels;
    std::optional<models::OpenDrawer> m_open;
    QVariantAnimation *m_transition;
};

} // namespace kelvara::room
