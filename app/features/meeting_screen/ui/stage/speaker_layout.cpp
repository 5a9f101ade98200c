/*
 * Splits the tracks into one main track and a strip, and lays the strip out as a scrolling column
 * or row depending on the stage's width. showTracks() takes the split from speakerArrangement(),
 * shows the main tile and stores the strip's tracks. place() then sets the geometry and asks
 * m_stripTiles for just the tracks whose slots are in or near sight. Resizing and scrolling run
 * place() again on the stored tracks, so m_strip can change without a new showTracks().
 */
#include "features/meeting_screen/ui/stage/speaker_layout.h"

#include "features/meeting_screen/domain/stage_layout_rules.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace kelvara::room {

// Say A has a camera and a screen share, and B a camera. With A's screen as the main track the
// strip is A's camera and B's; with A's camera as the main one it is B's alone, since neither the
// main track nor a screen share of the main participant goes into the strip. No speaker and no
// tracks gives an empty arrangement.
SpeakerArrangement speakerArrangement(const QList<models::ParticipantTrack> &tracks,
                                      const std::optional<models::ParticipantTrack> &speaker)
{
    SpeakerArrangement arrangement;
    arrangement.main =
        speaker ? speaker : (tracks.isEmpty() ? std::nullopt : std::optional(tracks.first()));
    if (!arrangement.main)
        return arrangement;
    const QString mainKey = tileNameOf(*arrangement.main);
    const auto owner = arrangement.main->participant.get();
    const QString identity = owner ? owner->identity : QString();
    const bool sharing = owner && isScreenShareOn(*owner);
    for (const models::ParticipantTrack &track : tracks) {
        const bool same = track.participant && track.participant->identity == identity;
        if (!same || (sharing && !track.isScreenShare && tileNameOf(track) != mainKey))
            arrangement.strip.append(track);
    }
    return arrangement;
}

DesktopSpeakerLayout::DesktopSpeakerLayout(const StageTileHooks &hooks, QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_mainArea(new QWidget(this))
    , m_stripArea(new QWidget)
    , m_mainTiles({.zoomable = true, .overlay = true}, hooks, m_mainArea)
    , m_stripTiles({.overlay = true}, hooks, m_stripArea)
{
    setObjectName(u"stageSpeaker"_s);
    // The large tile's place, so that its tile keeps the track's name.
    m_mainArea->setObjectName(u"largeTile"_s);
    m_scroll->setObjectName(u"tileGrid"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the strip area, which was made without a parent.
    m_scroll->setWidget(m_stripArea);
    // place() sizes the strip area for the whole list, including slots that have no tile, so that
    // the scroll bar spans all of it. A resizable widget would be fitted by the scroll area
    // instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stripArea->setAutoFillBackground(false);
    // Only the strip's tiles in sight exist; scrolling builds the ones coming in.
    for (QScrollBar *bar : {m_scroll->verticalScrollBar(), m_scroll->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { place(); });
}

DesktopSpeakerLayout::~DesktopSpeakerLayout() = default;

void DesktopSpeakerLayout::showTracks(const QList<models::ParticipantTrack> &tracks,
                                      const std::optional<models::ParticipantTrack> &speaker)
{
    const SpeakerArrangement arrangement = speakerArrangement(tracks, speaker);
    const QList<StageTile *> main = m_mainTiles.show(
        arrangement.main ? QList{*arrangement.main} : QList<models::ParticipantTrack>{});
    // value(0) gives null for an empty list, which hides the main area and makes place() skip the
    // tile.
    m_main = main.value(0);
    m_mainArea->setVisible(m_main != nullptr);
    if (m_main)
        m_main->show();
    m_stripTracks = arrangement.strip;
    place();
}

void DesktopSpeakerLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void DesktopSpeakerLayout::place()
{
    const bool sideBySide = width() >= kSideBySideWidth;
    const bool strip = !m_stripTracks.isEmpty();
    m_scroll->setVisible(strip);
    const int count = int(m_stripTracks.size());
    // One slot is a tile and the gap after it; the last gap is taken off the length. Five tiles in
    // a column with a gap of 12 give a step of 220 and a length of 1088. The lower bound turns an
    // empty strip into 0 rather than a negative length.
    const int step = (sideBySide ? kStripTileHeight : kStripTileWidth) + kGridGap;
    const int length = std::max(0, count * step - kGridGap);
    if (sideBySide) {
        const int mainWidth = strip ? width() - kStripTileWidth - kGridGap : width();
        m_mainArea->setGeometry(0, 0, std::max(1, mainWidth), height());
        m_scroll->setGeometry(width() - kStripTileWidth, 0, kStripTileWidth, height());
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_stripArea->resize(kStripTileWidth, length);
    } else {
        const int mainHeight = strip ? height() - kStripTileHeight - kGridGap : height();
        m_mainArea->setGeometry(0, 0, width(), std::max(1, mainHeight));
        m_scroll->setGeometry(0, height() - kStripTileHeight, width(), kStripTileHeight);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_stripArea->resize(length, kStripTileHeight);
    }

    if (m_main)
        m_main->setGeometry(m_mainArea->rect());

    // The slots in sight, and one either side so that a scroll finds its next tile ready.
    const QScrollBar *bar =
        sideBySide ? m_scroll->verticalScrollBar() : m_scroll->horizontalScrollBar();
    const int seen = sideBySide ? m_scroll->height() : m_scroll->width();
    // With a step of 220, a column 600 high scrolled to 500 and twenty tracks, this gives slots 1
    // to 6. An empty strip gives a last of -1, and so a count of 0 below.
    const int first = std::max(0, bar->value() / step - 1);
    const int last = std::min(count - 1, (bar->value() + seen) / step + 1);
    m_strip = m_stripTiles.show(m_stripTracks.mid(first, std::max(0, last - first + 1)));
    for (int i = 0; i < int(m_strip.size()); ++i) {
        // The slot comes from the place in the full list, not in m_strip, so a tile keeps its
        // position while the built range moves.
        const int at = (first + i) * step;
        m_strip[i]->setGeometry(sideBySide ? QRect(0, at, kStripTileWidth, kStripTileHeight)
                                           : QRect(at, 0, kStripTileWidth, kStripTileHeight));
        m_strip[i]->show();
    }
}

} // namespace kelvara::room
