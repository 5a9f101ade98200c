/*
 * Keeps the handset's top bar in step with the meeting, the devices and the app settings. The
 * constructor builds the lasting widgets; watches on the three holders and on the language then
 * lead to render, which reads the current states and sets title, recording time, glyphs and
 * visibility again. Taps leave the widgets alone: the camera switch adds an event to the device
 * holder and the layout toggle calls a callback, and the glyphs follow the new state. The holders
 * are kept by reference and must outlive the bar.
 */
#include "features/meeting_screen/ui/handset/compact_room_app_bar.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/bars/recording_indicator.h"
#include "features/meeting_screen/ui/handset/audio_output.h"
#include "features/meeting_screen/ui/handset/handset_controls.h"
#include "features/meeting_screen/ui/handset/meeting_continues_text.h"
#include "features/meeting_screen/ui/handset/participant_count_badge.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "platform/media/participant.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace glyphs = ui::KelvaraIcons;
using platform::media::TrackSource;

// The local camera's track, for the switch between the front and the back camera.
models::Handle<platform::media::LocalTrack> localCameraOf(const models::RoomNewState &state)
{
    // Each step may yield null: no local participant, no camera publication, or a track that isn't
    // a LocalTrack. The handle is then empty, and SwitchCamera is still sent with it.
    const auto local = currentLocalParticipant(state);
    const auto publication = local ? local->publicationBySource(TrackSource::Camera) : nullptr;
    auto track = publication
                     ? std::dynamic_pointer_cast<platform::media::LocalTrack>(publication->track)
                     : nullptr;
    return models::Handle<platform::media::LocalTrack>(std::move(track));
}

} // namespace

CompactRoomAppBar::CompactRoomAppBar(MeetingRoomHolder &meeting, HardwareHolder &hardware,
                                     core::AppConfigHolder &settings,
                                     std::function<void(core::RoomLayoutType)> changeRoomLayout,
                                     QString givenTitle, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_hardware(hardware)
    , m_settings(settings)
    , m_changeRoomLayout(std::move(changeRoomLayout))
    , m_given(std::move(givenTitle))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_continues(new MeetingContinuesText(this))
    , m_cameraSwitch(handsetButton(glyphs::cam_turn, u"compactCameraSwitch"_s, this))
    , m_layout(handsetButton(glyphs::gallery_extended, u"compactLayoutToggle"_s, this))
    , m_titleColumn(new QWidget(this))
{
    setObjectName(u"compactRoomAppBar"_s);
    m_title->setObjectName(u"compactRoomTitle"_s);
    m_title->setMaxLines(1);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    titleLine->addWidget(m_title, 1);
    titleLine->addWidget(new ParticipantCountBadge(meeting, this));
    // The title and the running time start as children of the bar; this column's layout moves them
    // into m_titleColumn.
    auto *column = new QVBoxLayout(m_titleColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(titleLine);
    column->addWidget(m_continues);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(m_titleColumn, 1);
    row->addWidget(new AudioOutputButton(hardware, this));
    row->addWidget(m_cameraSwitch);
    row->addWidget(m_layout);

    // The track is looked up at the tap, since the camera may be published or replaced after the
    // bar is built.
    m_cameraSwitch->setOnTap([this] {
        m_hardware.add(models::hardware_event::SwitchCamera{localCameraOf(m_meeting.state())});
    });
    m_layout->setOnTap([this] {
        // Gallery asks for speaker, and any other layout asks for gallery.
        if (m_changeRoomLayout)
            m_changeRoomLayout(m_settings.state().roomLayoutType == core::RoomLayoutType::gallery
                                   ? core::RoomLayoutType::speaker
                                   : core::RoomLayoutType::gallery);
    });
    meeting.watch(this, [this](const models::RoomNewState &) { render(); });
    hardware.watch(this, [this](const models::HardwareBlocState &) { render(); });
    settings.watch(this, [this](const core::AppConfigState &) { render(); });
    onLanguageChange(this, [this] { render(); });
}

void CompactRoomAppBar::addControl(QWidget *control)
{
    // The constructor installs a QHBoxLayout, which makes the cast valid. Inserting at the camera
    // switch's index keeps the order of the calls: A and then B stand as A, B, camera switch.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(row->indexOf(m_cameraSwitch), control);
}

void CompactRoomAppBar::render()
{
    const models::RoomNewState &state = m_meeting.state();
    const models::RoomMeta &meta = currentRoomMeta(state);
    QString title = roomDisplayTitle(state, languageOf(this));
    // The given title fills in for a main room without a title; a sub-room keeps its own display
    // title.
    if (!state.rooms.subRoom && meta.title.isEmpty() && !m_given.isEmpty())
        title = m_given;
    m_title->setText(title);
    // While the room records, its time takes the title's place.
    const std::optional<qint64> recordingFrom =
        meta.recording && meta.recordStartTS ? meta.recordStartTS : std::nullopt;
    // Render runs at many changes that have nothing to do with recording, so the timer is rebuilt
    // just when its start differs: nothing to 1000 creates it, 1000 again leaves it running, 5000
    // replaces it, and nothing removes it. A recording without a start time counts as none, and
    // the title stays.
    if (recordingFrom != m_recordingFrom) {
        m_recordingFrom = recordingFrom;
        // Deleting the widget also takes it out of the column's layout, and deleting null does
        // nothing, so the first recording needs no check.
        delete m_recording;
        m_recording = nullptr;
        if (recordingFrom) {
            m_recording = new MeetingTimerText(*recordingFrom, m_titleColumn);
            m_recording->setObjectName(u"compactRecordingTime"_s);
            static_cast<QVBoxLayout *>(m_titleColumn->layout())->insertWidget(0, m_recording);
        }
    }
    // Just the title is hidden, so the people count on the same line stays visible under the
    // recording time.
    m_title->setVisible(!m_recording);
    m_continues->setStart(meta.startTS);
    m_cameraSwitch->setVisible(!isListener(localParticipantMetaOf(state)));
    showGlyph(*m_cameraSwitch,
              m_hardware.state().cameraPosition == platform::media::CameraPosition::Front
                  ? glyphs::cam_turn
                  : glyphs::cam_turn_front);
    // The gallery glyph shows while another layout is on, so the button pictures where a tap
    // leads.
    showGlyph(*m_layout, m_settings.state().roomLayoutType == core::RoomLayoutType::gallery
                             ? glyphs::page_sidebar_right
                             : glyphs::gallery_extended);
}

} // namespace kelvara::room
