#pragma once

#include "features/meeting_screen/ui/stage/stage_tiles.h"

#include <QWidget>

#include <optional>

class QScrollArea;

namespace kelvara::room {

// The main track large and the others in a strip: a column beside it on a wide stage, a row
// under it on a narrow one.
class DesktopSpeakerLayout final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 800;
    static constexpr int kStripTileWidth = 332;
    static constexpr int kStripTileHeight = 208;

    DesktopSpeakerLayout(const StageTileHooks &hooks, QWidget *parent = nullptr);
    ~DesktopSpeakerLayout() override;
    void showTracks(const QList<models::ParticipantTrack> &tracks,
                    const std::optional<models::ParticipantTrack> &speaker);

    [[nodiscard]] StageTile *mainTile() const { return m_main; }
    // The strip's tiles built: those in sight and one either side.
    [[nodiscard]] const QList<StageTile *> &stripTiles() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QScrollArea *m_scroll;
    QWidget *m_mainArea;
    QWidget *m_stripArea;
    StageTileSet m_mainTiles;
    StageTileSet m_stripTiles;
    StageTile *m_main = nullptr;
    QList<models::ParticipantTrack> m_stripTracks;
    QList<StageTile *> m_strip;
};

// The main track (the speaker, else the first) and the strip's in list order: everyone else's,
// and the main participant's camera while its screen share is the main one.
struct SpeakerArrangement {
    std::optional<models::ParticipantTrack> main;
    QList<models::ParticipantTrack> strip;
};
[[nodiscard]] SpeakerArrangement
speakerArrangement(const QList<models::ParticipantTrack> &tracks,
                   const std::optional<models::ParticipantTrack> &speaker);

} // namespace kelvara::room
