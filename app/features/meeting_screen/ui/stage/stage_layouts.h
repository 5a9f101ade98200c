#pragma once

#include "features/meeting_screen/ui/stage/stage_tiles.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace kelvara::room {

class MeetingInvitationCard;

// One track over the whole stage; a tap or its collapse button leaves the full screen (the
// hooks' tap is that way out).
class DesktopFullScreenTile final : public QWidget {
    Q_OBJECT
public:
    DesktopFullScreenTile(StageTileHooks hooks, QWidget *parent = nullptr);
    void showTrack(const models::ParticipantTrack &track);
    [[nodiscard]] StageTile *tile() const { return m_tile; }

private:
    StageTileHooks m_hooks;
    StageTile *m_tile;
};

// The only one in the meeting, with the card that asks to invite others when it is shown.
class DesktopSoloLayout final : public QWidget {
    Q_OBJECT
public:
    DesktopSoloLayout(StageTileHooks hooks, QString mainUrl, QWidget *parent = nullptr);
    ~DesktopSoloLayout() override;
    // No invitation without a room id.
    void showTrack(const models::ParticipantTrack &track, std::optional<QString> invitationRoomId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    StageTileSet m_tiles;
    StageTile *m_tile = nullptr;
    MeetingInvitationCard *m_card;
    bool m_invites = false;
};

// Two tiles one over the other, the second track on top, each half the height at 290 by 171.
class DesktopPairLayout final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRatio = 290.0 / 171.0;

    DesktopPairLayout(StageTileHooks hooks, QWidget *parent = nullptr);
    ~DesktopPairLayout() override;
    void showTracks(const QList<models::ParticipantTrack> &tracks);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    StageTileSet m_tiles;
    QList<StageTile *> m_shown; // top first
};

} // namespace kelvara::room
