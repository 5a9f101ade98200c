/*
 * Lays out the meeting's tiles in two stacked views, a speaker view and a full-screen one, and
 * picks between them from each state. showState compares what would be drawn with what is drawn:
 * no difference is dropped, a mere change of order or speaker is held back for a while, and the
 * rest goes straight to arrange. arrange fills the speaker view and restarts the clock that the
 * next comparison uses. Taps change nothing here: they go out through m_setFullScreen, and the
 * view follows when a state comes back with the track.
 */
#include "features/room/ui/meeting_stage.h"

#include "core/texts/localization_scope.h"
#include "features/room/ui/meeting_tile.h"
#include "features/room/ui/meeting_tile_grid.h"
#include "ui_kit/controls/hover_hint.h"
#include "ui_kit/controls/priority_button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingStage::MeetingStage(
    std::function<void(std::optional<models::ParticipantTrack>)> setFullScreen,
    std::function<void(int)> capacityChanged, QWidget *parent)
    : QWidget(parent)
    , m_setFullScreen(std::move(setFullScreen))
    , m_views(new QStackedLayout(this))
    , m_speaker(new QWidget)
    , m_speakerLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_speaker))
    , m_large(new MeetingTile(MeetingTile::Naming::unnamed,
                              [this] { m_setFullScreen(m_large->track()); }))
    , m_grid(new MeetingTileGrid(
          [this](const models::ParticipantTrack &track) { m_setFullScreen(track); },
          std::move(capacityChanged)))
    , m_fullScreen(new QWidget)
    , m_fullScreenTile(new MeetingTile(
          MeetingTile::Naming::unnamed, [this] { m_setFullScreen(std::nullopt); }, m_fullScreen))
    , m_exitFullScreen(ui::PriorityButton::iconOnly(
          u"assets/new_icons/size24/ic_arrow_down_left_and_up_right.svg"_s,
          ui::PriorityButtonSize::medium, ui::PriorityButtonStyle::primaryInvert, m_fullScreen))
{
    setObjectName(u"meetingStage"_s);
    m_large->setObjectName(u"largeTile"_s);
    m_speakerLayout->setContentsMargins(0, 0, 0, 0);
    m_speakerLayout->setSpacing(MeetingTileGrid::kSpacing);
    m_speakerLayout->addWidget(m_large, 1);
    m_speakerLayout->addWidget(m_grid);
    m_views->addWidget(m_speaker);

    m_fullScreen->setObjectName(u"fullScreen"_s);
    m_exitFullScreen->setObjectName(u"exitFullScreen"_s);
    m_exitFullScreen->setOnTap([this] { m_setFullScreen(std::nullopt); });
    auto *hint = ui::HintTooltip::attach(m_exitFullScreen, {});
    onLanguageChange(this, [this, hint] {
        hint->setMessage(
            localized(this, u"Выйти из полноэкранного режима"_s, u"Exit full screen"_s));
    });
    auto *full = new QGridLayout(m_fullScreen);
    full->setContentsMargins(0, 0, 0, 0);
    full->addWidget(m_fullScreenTile, 0, 0);
    auto *corner = new QWidget(m_fullScreen);
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(12, 12, 12, 12);
    cornerLayout->addWidget(m_exitFullScreen);
    // This is the same grid cell as the tile, so the button lies over the video's top right corner
    // instead of taking room from it.
    full->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_views->addWidget(m_fullScreen);
    m_hold.setSingleShot(true);
    // The waiting arrangement is taken out before arrange runs, because arrange clears m_pending
    // itself.
    connect(&m_hold, &QTimer::timeout, this, [this] {
        if (m_pending)
            arrange(*std::exchange(m_pending, std::nullopt));
    });
}

namespace {

// What a tile shows, whatever its place: which tile, the name, the video.
QString shownOf(const models::ParticipantTrack &track)
{
    // A tile counts as showing video when its publication exists, is not muted and has a track, so
    // muting turns the final + into a - and counts as a change. A change that leaves this string
    // the same does not get the tiles set again.
    const auto *publication = track.publication.get();
    const bool video = publication && !publication->muted && publication->track;
    return tileNameOf(track) + QChar(u'\x1f') + track.participantMeta.displayName +
           (track.participant ? track.participant->name : QString()) + (video ? u"+"_s : u"-"_s);
}

QStringList shownOf(const QList<models::ParticipantTrack> &tracks)
{
    QStringList shown;
    shown.reserve(tracks.size());
    for (const models::ParticipantTrack &track : tracks)
        shown.append(shownOf(track));
    return shown;
}

} // namespace

void MeetingStage::showState(const models::RoomNewState &state)
{
    // Full screen skips the hold. The speaker view is still kept up behind it, so leaving full
    // screen finds it arranged.
    if (state.fullScreenTrack) {
        m_fullScreenTile->showTrack(*state.fullScreenTrack);
        // The button's parent is the corner widget, where its layout moved it; raising that keeps
        // the button above the tile.
        m_exitFullScreen->parentWidget()->raise();
        m_views->setCurrentWidget(m_fullScreen);
    } else {
        m_views->setCurrentWidget(m_speaker);
    }
    Arrangement next{state.participantTracks, state.activeSpeakerTrack,
                     state.visibleParticipantOnPageCount};
    // The first state and a changed page size go straight to arrange.
    if (m_shown && m_shown->perPage == next.perPage) {
        const QStringList shown = shownOf(m_shown->tracks);
        const QStringList coming = shownOf(next.tracks);
        const QString speaker = m_shown->speaker ? shownOf(*m_shown->speaker) : QString();
        const QString nextSpeaker = next.speaker ? shownOf(*next.speaker) : QString();
        // The comparison is with what is on screen, not with what is waiting: when the speaker
        // goes from A to B and back to A within the hold, the waiting B is dropped.
        if (shown == coming && speaker == nextSpeaker) {
            m_pending.reset(); // what is shown stands
            m_hold.stop();
            return;
        }
        QStringList sorted = shown;
        QStringList sortedComing = coming;
        // Sorted lists are equal when the same tiles show the same things in another order.
        // Somebody joining, leaving or being renamed makes them differ and is shown at once.
        sorted.sort();
        sortedComing.sort();
        const auto held = std::chrono::milliseconds(m_shownSince.elapsed());
        if (sorted == sortedComing && held < kSpeakerHold) {
            // The newest arrangement replaces a waiting one, and a running timer is left alone. A
            // change 300 ms after the last arrangement starts the timer with 700 ms; another at
            // 600 ms replaces the content and still appears at about 1000 ms.
            m_pending = std::move(next);
            if (!m_hold.isActive())
                m_hold.start(kSpeakerHold - held);
            return;
        }
    }
    arrange(std::move(next));
}

void MeetingStage::arrange(Arrangement arrangement)
{
    // An older arrangement still waiting must not overwrite this one later.
    m_hold.stop();
    m_pending.reset();
    const QList<models::ParticipantTrack> &tracks = arrangement.tracks;
    // Without an active speaker the first tile is shown large; with no tracks either, the large
    // tile is hidden.
    if (const auto &speaker = arrangement.speaker)
        m_large->showTrack(*speaker);
    else if (!tracks.isEmpty())
        m_large->showTrack(tracks.first());
    m_large->setVisible(arrangement.speaker || !tracks.isEmpty());
    // Alone, the large tile is the only one.
    m_grid->setVisible(tracks.size() > 1);
    m_grid->showTracks(tracks, arrangement.perPage);
    // The move comes after the last use of tracks, which refers into arrangement.
    m_shown = std::move(arrangement);
    m_shownSince.start();
}

void MeetingStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 800 puts the strip beside the large tile, 799 puts it below. The layout is
    // touched just when a resize crosses that limit.
    const bool sideBySide = width() >= kSideBySideWidth;
    const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_speakerLayout->direction() == direction)
        return;
    m_speakerLayout->setDirection(direction);
    m_grid->setOrientation(sideBySide ? Qt::Vertical : Qt::Horizontal);
}

} // namespace kelvara::room
