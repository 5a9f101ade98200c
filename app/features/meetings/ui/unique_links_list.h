#pragma once

#include "features/meetings/state/unique_links_bloc.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::ui {
class LabeledCheckbox;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// What the selection menu of the links list was closed with.
enum class SelectedInvitesAction { copy, createTxt, remove };

// The links page's list of issued links, oldest first: a header that ticks them all and opens
// the menu of what to do with the ticked ones, then one card per link with its tick, code,
// expiry and copy. Hidden while there are none.
class UniqueLinksList final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // The codes given, as links on the clipboard.
        std::function<void(const QStringList &codes)> copy;
        std::function<void(SelectedInvitesAction)> chosen;
    };

    UniqueLinksList(std::shared_ptr<UniqueLinksBloc> links, Actions actions,
                    QWidget *parent = nullptr);

    [[nodiscard]] ui::PriorityButton *menuButton() const { return m_menuButton; }
    // The menu of the ticked links, as a dialog (a bottom sheet under the handset flag).
    void openMenu();

private:
    void render(const models::UniqueLinksBlocState &state);
    void renderRows(const QList<models::UniqueLinkEntity> &invites,
                    const QList<models::UniqueLinkEntity> &selected);

    std::shared_ptr<UniqueLinksBloc> m_links;
    Actions m_actions;
    ui::LabeledCheckbox *m_all;
    ui::PriorityButton *m_menuButton;
    QVBoxLayout *m_rows;
    std::optional<std::pair<QList<models::UniqueLinkEntity>, QList<models::UniqueLinkEntity>>>
        m_shown;
};

} // namespace kelvara::meetings
