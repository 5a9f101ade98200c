#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <map>
#include <optional>

class QStackedLayout;

namespace kelvara::room {

// The side panels stacked in one place, each kept alive while another shows (scroll
// positions, typed text and subscriptions survive a switch), at most one shown, clipped to a
// rounded rectangle. Participants and unique invites share one panel.
class SidePanelHost final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 32;

    explicit SidePanelHost(QWidget *parent = nullptr);

    // The panel of that drawer (uniqueInvites shows the participants panel).
    void setPanel(models::OpenDrawer drawer, QWidget *panel);
    [[nodiscard]] bool holds(models::OpenDrawer drawer) const;
    // The panel of the drawer, or none at all.
    void showDrawer(std::optional<models::OpenDrawer> drawer);
    [[nodiscard]] QWidget *shownPanel() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    std::map<models::OpenDrawer, QWidget *> m_panels;
};

} // namespace kelvara::room
