#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/panel/share_panel_request.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::room {

// The invitations tab of a moderator's participants panel: in a broadcast the link for
// participants and the one for viewers, else the one general link, each copied from its block.
// A room open only to invited signed-in users has its unique links' generator there instead
// (the tab names them only when none is handed in). A share panel handed in stands in place of
// each link block. All links are of the main room.
class InvitationLinksTab final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { uniqueLinks, broadcast, general };

    using MakeUniqueLinks = std::function<QWidget *(const QString &roomId, QWidget *parent)>;
    InvitationLinksTab(QString mainUrl, MakeUniqueLinks makeUniqueLinks = {},
                       MakeSharePanel makeSharePanel = {}, QWidget *parent = nullptr);

    void show(const models::RoomNewState &state);
    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    void rebuild();
    void addLinkBlock(QString ParticipantsTexts::*title, bool participants, const QString &name);

    QString m_mainUrl;
    MakeUniqueLinks m_makeUniqueLinks;
    MakeSharePanel m_makeSharePanel;
    QString m_roomId;
    Kind m_kind = Kind::general;
    bool m_built = false;
    QVBoxLayout *m_column;
};

} // namespace kelvara::room
