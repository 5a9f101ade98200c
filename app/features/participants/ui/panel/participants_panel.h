#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "features/participants/ui/panel/participant_panel_row.h"
#include "features/participants/ui/panel/share_panel_request.h"

#include <QWidget>

class QLineEdit;
class QStackedWidget;

namespace kelvara::ui {
class AppTextButton;
class AppTextField;
class KitLabel;
class SvgIconButton;
class UnderlineTabBar;
} // namespace kelvara::ui

namespace kelvara::room {

class InvitationLinksTab;
class ParticipantsTabBody;
class SubRoomParticipantsList;

// The participants side panel ("participantsPanel"): a header with the title and count, search
// mode (each keystroke searches), and, for a moderator outside sub-rooms, the "Active" and
// "Invitations" tabs; the participants in their sections, or those of the sub-room the user is
// in. It follows the meeting holder while its drawer is open and acts through the meeting's and
// the moderation holder's events.
class ParticipantsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        ModeratorHolder *moderation = nullptr;     // none: no moderation
        HardwareHolder *hardware = nullptr;        // the microphone the own row switches
        core::AppConfigHolder *settings = nullptr; // camera quality
        QString mainUrl{};
        std::function<QWidget *(const QString &roomId, QWidget *parent)> makeUniqueLinks{};
        MakeSharePanel makeSharePanel{}; // none: the links in plain blocks
        std::function<QWidget *(const models::ParticipantWithMeta &, QWidget *parent)>
            makeRowMenu{};
        std::function<void(const models::ParticipantWithMeta &)> openParticipantCard{};
    };

    explicit ParticipantsPanel(Services services, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] ParticipantsTabBody *body() const { return m_body; }
    [[nodiscard]] ui::UnderlineTabBar *tabs() const { return m_tabs; }
    [[nodiscard]] QString title() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render(const models::RoomNewState &state);
    void applyHeader(const models::RoomNewState &state);
    void setSearchMode(bool on);
    void selectTab(int index);
    void act(RowAction action, const models::ParticipantWithMeta &entry);
    void moderate(models::ModeratorEvent event);

    Services m_services;
    bool m_searchMode = false;
    bool m_moderatorTabs = false;
    int m_tab = 0;
    int m_initialTab = 0;
    ui::KitLabel *m_title;
    ui::SvgIconButton *m_searchButton;
    ui::SvgIconButton *m_close;
    ui::AppTextButton *m_leaveSearch;
    ui::AppTextField *m_search;
    ui::SvgIconButton *m_clearSearch;
    QWidget *m_tabsBox;
    ui::UnderlineTabBar *m_tabs;
    QStackedWidget *m_pages;
    ParticipantsTabBody *m_body;
    InvitationLinksTab *m_invitations;
    SubRoomParticipantsList *m_subRoom;
    QWidget *m_topGap;
};

} // namespace kelvara::room
