/*
 * Builds the On-The-Go mode: large controls, the speaker's avatar view and the sheet that explains
 * the mode. The controls and the view watch the meeting and hardware holders and fill themselves
 * from that state in their render methods. Taps add events to the holders or call the callbacks in
 * Services, so a tile changes its face when the state comes back changed, not at the tap itself.
 * The speaker view opens the sheet by itself after it is first shown.
 */
#include "features/meeting_screen/ui/handset/on_the_go.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/handset/participant_video_view.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "platform/media/participant.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/bottom_sheet.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
namespace hardware_event = models::hardware_event;
namespace glyphs = ui::KelvaraIcons;
using platform::media::TrackSource;

// The notice's picture, drawn in its own colours.
class NoticeIllustration final : public QWidget {
public:
    explicit NoticeIllustration(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"onTheGoIllustration"_s);
        setFixedSize(240, 160);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ui::paintSvg(painter, u"assets/illustrations/on_the_go.svg"_s, rect(), std::nullopt);
    }
};

constexpr int kTileRadius = 16;
constexpr int kAvatarBox = 150;

// True needs a local participant, a microphone publication and that publication unmuted; if one of
// them is missing, the microphone tile shows its off face.
bool localMicrophoneLive(const models::RoomNewState &state)
{
    const auto local = currentLocalParticipant(state);
    const auto publication = local ? local->publicationBySource(TrackSource::Microphone) : nullptr;
    return publication && !publication->muted;
}

// Takes the text as a pointer to a member of HandsetTexts, not as a ready string, because
// localizeText binds the label to the entry in the table. The label wraps to at most four lines.
ui::KitLabel *centredText(QString HandsetTexts::*text, ui::KitLabel::StyleOf style, QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, std::move(style), [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; },
        parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaxLines(4);
    localizeText(label, &ui::KitLabel::setText, text);
    return label;
}

} // namespace

OnTheGoToggleTile::OnTheGoToggleTile(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_icon(new ui::SvgIcon({}, {}, 48, this))
    , m_label(new ui::KitLabel(
          {},
          [](const QWidget *w) {
              // The label is a fifth larger than the theme's headline: a size of 16, for example,
              // becomes 19.2. It is worked out from the widget's theme inside the callback, so no
              // size is fixed here.
              const ui::TextStyle headline = ui::appTextStylesOf(w).medium16;
              return headline.withSize(headline.size * 1.2);
          },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
{
    setObjectName(name);
    setMinimumHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setMaxLines(2);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(8);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
}

// Sets the whole look and behaviour of the tile at once, replacing what the previous call left.
// The caller passes both faces and the state picks one. An empty tap disables the tile: the cursor
// goes back to the arrow, paintEvent takes the disabled fill and mouseReleaseEvent ignores clicks.
void OnTheGoToggleTile::show(bool on, const Face &off, const Face &onFace,
                             std::function<void()> tap)
{
    m_on = on;
    const Face &face = on ? onFace : off;
    m_icon->setAsset(face.glyph.asset());
    m_label->setText(face.label);
    m_tap = std::move(tap);
    setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void OnTheGoToggleTile::paintEvent(QPaintEvent *)
{
    const auto &colours = ui::appUiColorsOf(this);
    // The missing tap is tested first, so a disabled tile looks disabled even while it is on, such
    // as a live microphone whose user may not share audio.
    ui::fillRoundedRect(*this, kTileRadius,
                        !m_tap ? colours.disabledFill
                        : m_on ? colours.fillSecondary
                               : colours.fieldFill);
}

// Acts on release and only inside the tile, so a press can be taken back by sliding off before
// letting go.
void OnTheGoToggleTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_tap();
}

OnTheGoControls::OnTheGoControls(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_hand(new OnTheGoToggleTile(u"onTheGoHand"_s, this))
    , m_audio(new OnTheGoToggleTile(u"onTheGoAudio"_s, this))
    , m_microphone(new OnTheGoToggleTile(u"onTheGoMicrophone"_s, this))
{
    setObjectName(u"onTheGoControls"_s);
    MeetingRoomHolder *meeting = m_services.meeting;
    HardwareHolder *hardware = m_services.hardware;
    auto *end = new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                       ui::PriorityButtonStyle::danger, this);
    end->setObjectName(u"onTheGoEnd"_s);
    end->setIconGlyph(glyphs::phone_down);
    localizeText(end, &ui::PriorityButton::setLabel, &HandsetTexts::end);
    // The sound comes back before the page goes: a later meeting starts with it.
    end->setOnTap([this, hardware] {
        hardware->add(hardware_event::ToggleAudioOutputMute{false});
        // The room is looked up at the moment of the tap, not when the button is built, so the id
        // belongs to the state the meeting is in then.
        const QString roomId = mainRoomIdOf(m_services.meeting->state());
        if (m_services.leaveMeeting)
            m_services.leaveMeeting(roomId);
    });
    auto *disable = new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                           ui::PriorityButtonStyle::secondary, this);
    disable->setObjectName(u"disableOnTheGo"_s);
    disable->setButtonWidth(-1);
    disable->setFixedHeight(56);
    disable->setCornerRadius(16);
    localizeText(disable, &ui::PriorityButton::setLabel, &HandsetTexts::disableOnTheGo);
    // The sound is switched on here as well, since the audio tile that could unmute it belongs to
    // these controls. The false is the wanted mute state, so a tap while the sound is already on
    // asks for no change.
    disable->setOnTap([meeting, hardware] {
        hardware->add(hardware_event::ToggleAudioOutputMute{false});
        meeting->add(event::ToggleOnTheGo{});
    });

    auto *pair = new QHBoxLayout;
    pair->setSpacing(8);
    pair->addWidget(m_hand);
    pair->addWidget(m_audio);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addLayout(pair);
    column->addSpacing(8);
    column->addWidget(m_microphone);
    column->addSpacing(40);
    column->addWidget(end, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(disable);

    // All three watches lead to the same render, because the tiles mix both sources: the
    // microphone tile reads the meeting, the audio tile the hardware. The language needs its own
    // hook since render copies the tile labels out of the texts as plain strings.
    meeting->watch(this, [this](const models::RoomNewState &) { render(); });
    hardware->watch(this, [this](const models::HardwareBlocState &) { render(); });
    onLanguageChange(this, [this] { render(); });
}

// Fills the three tiles anew from the current state. Their tap handlers are replaced too, so what
// a handler captures is as old as the last render. The hand counts as raised as long as its
// timestamp is set, whatever the value.
void OnTheGoControls::render()
{
    const auto &texts = textsOf<HandsetTexts>(this);
    const models::RoomNewState &state = m_services.meeting->state();
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    MeetingRoomHolder *meeting = m_services.meeting;
    HardwareHolder *hardware = m_services.hardware;
    m_hand->show(meta.handRaisedTS.has_value(), {glyphs::hand_off, texts.handLowered},
                 {glyphs::hand, texts.handRaised},
                 [meeting] { meeting->add(event::ToggleRaiseHand{}); });
    // The tile is on while sound is heard, the reverse of the stored flag. With muted false it
    // shows the audio output face, and a tap without chooseAudio sends true, which mutes; with
    // muted true it sends false.
    const bool muted = hardware->state().isAudioOutputMuted;
    m_audio->show(!muted, {glyphs::sound_volume_off, texts.audioMuted},
                  {glyphs::sound_volume, texts.audioOutput}, [this, hardware, muted] {
                      if (m_services.chooseAudio)
                          m_services.chooseAudio();
                      else
                          hardware->add(hardware_event::ToggleAudioOutputMute{!muted});
                  });
    // The tap is passed only if the user's meta allows sharing audio; otherwise the empty function
    // disables the tile.
    m_microphone->show(
        localMicrophoneLive(state), {glyphs::mic_off, texts.microphoneOff},
        {glyphs::mic, texts.microphoneOn},
        canShareAudio(meta) ? std::function<void()>([meeting, hardware] {
            // Read at the tap, so a device chosen since the last render is used. With no device
            // selected, a default-made MediaDevice goes into the event.
            const auto input = hardware->state().selectedAudioInput;
            meeting->add(event::SelectAudioInput{input.value_or(platform::media::MediaDevice{})});
        })
                            : std::function<void()>());
}

OnTheGoSpeakerView::OnTheGoSpeakerView(MeetingRoomHolder &meeting, HardwareHolder &hardware,
                                       QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_hardware(hardware)
    , m_view(new ParticipantVideoView(false, this))
    , m_name(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
{
    setObjectName(u"onTheGoSpeakerView"_s);
    // The border's width is added on both sides, so the 150 px box keeps its size inside the
    // border.
    m_view->setFixedSize(kAvatarBox + 2 * ParticipantVideoView::kBorderWidth,
                         kAvatarBox + 2 * ParticipantVideoView::kBorderWidth);
    m_name->setAlignment(Qt::AlignHCenter);
    auto *column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(m_view, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(m_name);
    column->addStretch();
    meeting.watch(
        this, [](const models::RoomNewState &state) { return state.tiles.activeSpeakerTrack; },
        [this](const auto &) { render(); });
    hardware.watch(
        this, [](const models::HardwareBlocState &state) { return state.isAudioOutputMuted; },
        [this](bool) { render(); });
}

// Without an active speaker both widgets are hidden and the rest is skipped, as there is no track
// to read. A speaker with an empty display name keeps the avatar but gets no name line.
void OnTheGoSpeakerView::render()
{
    const auto &speaker = m_meeting.state().tiles.activeSpeakerTrack;
    m_view->setVisible(speaker.has_value());
    m_name->setVisible(speaker && !speaker->participantMeta.displayName.isEmpty());
    if (!speaker)
        return;
    m_view->showTrack(*speaker, m_meeting.state());
    // The muted sound shows no speaking; otherwise the view lights its own border.
    m_view->setBorder(m_hardware.state().isAudioOutputMuted ? std::optional<QColor>(Qt::transparent)
                                                            : std::nullopt);
    m_name->setText(speaker->participantMeta.displayName);
}

// Show events can come again, for instance when the page is hidden and shown, so the flag lets the
// first one through and stops the rest. The flag lives as long as this view: MeetingStage makes a
// new view on entering the mode again, and the notice then opens again.
void OnTheGoSpeakerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_told, true))
        return;
    // The zero timer opens the sheet from the event loop, after the show event has been handled.
    // With this as the timer's context, nothing opens if the view is destroyed before that.
    QTimer::singleShot(0, this, [this] { showOnTheGoNotice(this); });
}

void showOnTheGoNotice(QWidget *context)
{
    auto *notice = new QWidget;
    notice->setObjectName(u"onTheGoNotice"_s);
    auto *column = new QVBoxLayout(notice);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addSpacing(24);
    column->addWidget(centredText(
        &HandsetTexts::onTheGoEnabledTitle,
        [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; }, notice));
    column->addSpacing(14);
    column->addWidget(centredText(
        &HandsetTexts::onTheGoEnabledText,
        [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; }, notice));
    column->addSpacing(40);
    column->addWidget(new NoticeIllustration(notice), 0, Qt::AlignHCenter);
    column->addSpacing(40);
    auto *thanks = new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                          ui::PriorityButtonStyle::primary, notice);
    localizeText(thanks, &ui::PriorityButton::setLabel, &HandsetTexts::thankYou);
    thanks->setObjectName(u"onTheGoThanks"_s);
    thanks->setButtonWidth(-1);
    column->addWidget(thanks);
    column->addSpacing(32);
    // The sheet wants its close callback before the veil exists, so the callback and the
    // assignment below share this holder. Closing does nothing while it is empty or once the veil
    // is destroyed, so the button and the sheet can both call it.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    thanks->setOnTap(close);
    *veil = ui::showBottomSheet(context, notice, close);
}

} // namespace kelvara::room
