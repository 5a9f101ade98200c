/*
 * Shows a room as a title, a grid of participant tiles and a Leave button. Room events lead to
 * rebuildTiles, which works out the wanted tiles and touches the grid only if they differ from
 * m_shown. The wake lock follows the page's show and hide events, with the destructor as a last
 * release. Leaving starts the disconnect as a detached task and then runs the callback once, so
 * the page may go away while the room is still disconnecting.
 */
#include "features/room/ui/room_page_stand_in.h"

#include "base/state/detach.h"
#include "core/texts/localization_scope.h"
#include "platform/media/media_room.h"
#include "platform/media/video_view.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::MediaRoom;
using platform::media::ParticipantPtr;

// Holds the room until its disconnect is over, whatever happens to the page.
QCoro::Task<> disconnectRoom(std::shared_ptr<MediaRoom> room)
{
    // The room is a parameter by value because it then lives in the coroutine's frame; a reference
    // could dangle once leave() has returned.
    co_await room->disconnect();
}

// The camera a tile shows: the first unmuted video with a track, else none.
std::shared_ptr<platform::media::MediaTrack> shownVideo(const ParticipantPtr &participant)
{
    // The order of the publications decides. With a muted video first and an unmuted one with a
    // track second, the second is returned. Null makes makeTile fall back to the name.
    for (const auto &publication : participant->publications)
        if (publication->kind == platform::media::TrackKind::Video && publication->track &&
            !publication->muted)
            return publication->track;
    return nullptr;
}

// Both kinds of tile get the object name "tile:" plus the identity, so a tile is found the same
// way with or without video. A participant without a name is labelled with the identity.
QWidget *makeTile(const ParticipantPtr &participant,
                  const std::shared_ptr<platform::media::MediaTrack> &video, QWidget *parent)
{
    if (video) {
        auto *view = new platform::media::VideoView(parent);
        view->setObjectName(u"tile:"_s + participant->identity);
        view->setCornerRadius(12);
        view->setTrack(video);
        return view;
    }
    auto *name = new ui::KitLabel(
        participant->name.isEmpty() ? participant->identity : participant->name,
        [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    name->setObjectName(u"tile:"_s + participant->identity);
    name->setAlignment(Qt::AlignCenter);
    return name;
}

// Speaker and quality updates come often and leave the tiles as they are.
bool changesTiles(const platform::media::RoomEvent &event)
{
    namespace media = platform::media;
    // This lists the events to ignore, so an event type added later leads to a rebuild by default.
    // That costs little, since rebuildTiles returns early when nothing differs.
    return !std::holds_alternative<media::ActiveSpeakersChanged>(event) &&
           !std::holds_alternative<media::ConnectionQualityChanged>(event) &&
           !std::holds_alternative<media::DataReceived>(event) &&
           !std::holds_alternative<media::ParticipantMetadataChanged>(event) &&
           !std::holds_alternative<media::RoomMetadataChanged>(event);
}

} // namespace

RoomPageStandIn::RoomPageStandIn(models::RoomPageArgs args,
                                 std::shared_ptr<platform::WakeLock> wakeLock,
                                 std::function<void()> left, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_wakeLock(std::move(wakeLock))
    , m_left(std::move(left))
    , m_tiles(new QWidget(this))
    , m_grid(new QGridLayout(m_tiles))
    , m_leave(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                     ui::PriorityButtonStyle::primary, this))
{
    setObjectName(u"roomPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto *title = new ui::KitLabel(
        m_args.title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    title->setObjectName(u"roomTitle"_s);
    column->addWidget(title);
    m_grid->setSpacing(12);
    column->addWidget(m_tiles, 1);
    m_leave->setObjectName(u"leave"_s);
    localizeText(m_leave, &ui::PriorityButton::setLabel, u"Выйти"_s, u"Leave"_s);
    m_leave->setOnTap([this] { leave(); });
    column->addWidget(m_leave, 0, Qt::AlignHCenter);
    // Without a room the page still works, with no tiles and no events. Passing this as the
    // context ends the connection when the page is destroyed.
    if (MediaRoom *room = m_args.room.get())
        connect(room, &MediaRoom::eventOccurred, this,
                [this](const platform::media::RoomEvent &event) {
                    if (changesTiles(event))
                        rebuildTiles();
                });
    // Participants already in the room are picked up here, without waiting for an event.
    rebuildTiles();
}

RoomPageStandIn::~RoomPageStandIn()
{
    // A hide during the base destructor no longer reaches this class's hideEvent, so a lock still
    // held has to be released here.
    if (m_wakeLock && m_wakeLock->isHeld())
        m_wakeLock->release();
}

QList<platform::media::VideoView *> RoomPageStandIn::videoTiles() const
{
    return m_tiles->findChildren<platform::media::VideoView *>();
}

void RoomPageStandIn::showEvent(QShowEvent *event)
{
    // Show events can also come from the window system, as when a minimised window is restored;
    // the isHeld test keeps a repeated one from acquiring twice.
    if (m_wakeLock && !m_wakeLock->isHeld())
        m_wakeLock->acquire();
    QWidget::showEvent(event);
}

void RoomPageStandIn::hideEvent(QHideEvent *event)
{
    if (m_wakeLock && m_wakeLock->isHeld())
        m_wakeLock->release();
    QWidget::hideEvent(event);
}

void RoomPageStandIn::rebuildTiles()
{
    MediaRoom *room = m_args.room.get();
    QList<ParticipantPtr> participants;
    if (room && room->localParticipant())
        participants.append(room->localParticipant());
    if (room)
        participants += room->remoteParticipants();
    QList<Tile> tiles;
    // Tiles compare by identity, track pointer and position in the list, so a muted camera, a
    // replaced track or a changed order all lead to a new grid.
    for (const ParticipantPtr &participant : participants)
        tiles.append({participant->identity, shownVideo(participant)});
    // Unchanged tiles keep their views, and the frames they are showing.
    if (tiles == m_shown)
        return;
    m_shown = tiles;
    // takeAt only detaches the item from the layout; the widget and the item both have to be
    // deleted by hand, the widget first because the item is what leads to it.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The grid is kept close to a square. Five participants give ceil(2.24) = 3 columns, so the
    // one at index 4 lands in row 1, column 1.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(participants.size())))));
    for (qsizetype i = 0; i < participants.size(); ++i)
        m_grid->addWidget(makeTile(participants.at(i), tiles.at(i).video, m_tiles),
                          int(i) / columns, int(i) % columns);
}

void RoomPageStandIn::leave()
{
    // m_left also serves as the mark that the page has not been left yet: once it is empty, a
    // second tap does nothing.
    if (!m_left)
        return;
    if (m_args.room)
        detach(disconnectRoom(m_args.room.shared()), u"Room page: leaving"_s);
    // The callback is moved out of the member before it runs. A nested leave() then finds it
    // empty, and the callable survives even if it destroys the page. Nothing of the page may be
    // used after this call.
    std::exchange(m_left, {})();
}

} // namespace kelvara::room
