#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/participants/domain/participant_row_controls.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class PriorityButton;
class RunsText;
class SvgIcon;
class SvgIconButton;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantLiveState;

// What every row of a list reads of the meeting, worked out once per state.
struct ParticipantRowContext {
    platform::media::MediaRoom *room = nullptr; // whose events the rows follow
    QString localIdentity;
    QString ownerId;
    std::optional<QString> broadcasterId;
    std::optional<QString> recorderId;
    bool localIsOwner = false;
    bool moderatorFlag = false; // the local user moderates (the list's flag)
    bool broadcastEnabled = false;
    bool webinar = false;
    QString search; // highlighted in the names
    friend bool operator==(const ParticipantRowContext &, const ParticipantRowContext &) = default;
};

struct ParticipantRowServices {
    // A press on one of the row's controls, with the participant as the row knows it now.
    std::function<void(RowAction, const models::ParticipantWithMeta &)> act;
    // The moderation menu of a row the user may moderate; none: no menu.
    std::function<QWidget *(const models::ParticipantWithMeta &, QWidget *parent)> makeRowMenu;
    // A tap on a remote participant's row while the user moderates; none: rows not tappable.
    std::function<void(const models::ParticipantWithMeta &)> openParticipantCard;
};

// One participant of the panel's lists: avatar, name with the search highlighted, broadcaster
// and recorder marks, and the hand, screen-share, microphone and camera buttons that follow the
// participant's own events; for someone the user may moderate they act on that person, and the
// row menu comes last. Named "participantRow:<identity>".
class ParticipantPanelRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    ParticipantPanelRow(const ParticipantRowServices &services, QWidget *parent = nullptr);
    ~ParticipantPanelRow() override;

    void show(const models::ParticipantWithMeta &entry, const ParticipantRowContext &context);

    [[nodiscard]] const ParticipantRowControls &controls() const { return m_controls; }
    [[nodiscard]] QString shownName() const;
    // The name's runs as drawn, the highlighted ones marked.
    [[nodiscard]] ui::RunsText *name() const { return m_name; }
    [[nodiscard]] ui::SvgIconButton *screenShareButton() const { return m_screenShare; }
    [[nodiscard]] QWidget *menu() const { return m_menu; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();
    [[nodiscard]] models::ParticipantWithMeta current() const;
    void showButton(ui::SvgIconButton *button, const RowButton &decided);

    ParticipantRowServices m_services;
    ParticipantLiveState *m_live;
    models::ParticipantWithMeta m_entry;
    ParticipantRowContext m_context;
    ParticipantRowControls m_controls;
    ui::UserAvatar *m_avatar;
    ui::RunsText *m_name;
    ui::SvgIcon *m_broadcaster;
    ui::SvgIcon *m_recorder;
    ui::PriorityButton *m_giveTheFloor;
    ui::SvgIcon *m_hand;
    ui::SvgIconButton *m_screenShare;
    ui::SvgIconButton *m_microphone;
    ui::SvgIconButton *m_camera;
    QWidget *m_menu = nullptr;
    models::ParticipantMeta m_menuMeta; // what the menu was made with
    QString m_menuIdentity;
};

} // namespace kelvara::room
