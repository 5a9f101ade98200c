/*
 * Draws one participant from two sources: the entry and context given to show(), and the metadata
 * and device states that ParticipantLiveState follows. render() gathers both into
 * ParticipantRowFacts, lets participantRowControls decide what is shown, and applies the result to
 * the widgets. It runs after show(), on live changes and on a language change, so it must be
 * repeatable on the same widgets. Presses go out through the service callbacks with current(),
 * which pairs the entry's participant with the live metadata.
 */
#include "features/participants/ui/panel/participant_panel_row.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/participant_live_state.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/text/text_runs.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

ui::SvgIcon *markIcon(const QString &asset, QWidget *parent)
{
    auto *icon = new ui::SvgIcon(asset, {}, 24, parent);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

// The icon is left empty because showButton() sets it on render. The tooltip is attached empty
// here, since showButton() looks it up among the button's children and only changes its message.
ui::SvgIconButton *mediaButton(const QString &name, QWidget *parent)
{
    auto *button = new ui::SvgIconButton({}, 24, {}, parent);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    ui::HintTooltip::attach(button, {});
    return button;
}

} // namespace

ParticipantPanelRow::ParticipantPanelRow(const ParticipantRowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_live(new ParticipantLiveState(this))
    , m_avatar(new ui::UserAvatar({}, 20, false, this))
    , m_name(ui::makeHighlightedText({}, {}, 1, this))
    , m_broadcaster(
          markIcon(u"assets/new_icons/size24/ic_antenna_radiowaves_left_and_right.svg"_s, this))
    , m_recorder(markIcon(u"assets/new_icons/size24/ic_circle_dot.svg"_s, this))
    , m_giveTheFloor(
          localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                              ui::PriorityButtonStyle::primaryInvert, this),
                       &ui::PriorityButton::setLabel, &ParticipantsTexts::giveTheFloor))
    , m_hand(markIcon(u"assets/new_icons/size20/ic_hand.svg"_s, this))
    , m_screenShare(mediaButton(u"rowScreenShare"_s, this))
    , m_microphone(mediaButton(u"rowMicrophone"_s, this))
    , m_camera(mediaButton(u"rowCamera"_s, this))
{
    m_broadcaster->setObjectName(u"broadcasterMark"_s);
    m_recorder->setObjectName(u"recorderMark"_s);
    m_hand->setObjectName(u"handMark"_s);
    m_giveTheFloor->setObjectName(u"giveTheFloor"_s);
    m_giveTheFloor->setOnTap([this] {
        // current() is evaluated at the press, so the handler gets the metadata of that moment and
        // not that of construction.
        if (m_services.act)
            m_services.act(RowAction::giveTheFloor, current());
    });
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents); // a tap on the name is the row's
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_avatar);
    row->addSpacing(4); // 16 px beside the avatar and the name
    row->addWidget(m_name, 1, Qt::AlignVCenter);
    row->addSpacing(4);
    // This is the order from left to right. Hidden controls take no room in the layout, and the
    // moderation menu is appended behind them later by render().
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_broadcaster, m_recorder, m_giveTheFloor, m_hand,
                                          m_screenShare, m_microphone, m_camera})
        row->addWidget(control, 0, Qt::AlignVCenter);
    setFixedHeight(kHeight);
    connect(m_live, &ParticipantLiveState::metaChanged, this, [this] { render(); });
    connect(m_live, &ParticipantLiveState::sourcesChanged, this, [this] { render(); });
    onLanguageChange(this, [this] { render(); });
}

ParticipantPanelRow::~ParticipantPanelRow() = default;

void ParticipantPanelRow::show(const models::ParticipantWithMeta &entry,
                               const ParticipantRowContext &context)
{
    m_entry = entry;
    m_context = context;
    // An entry without a participant has no identity to be named by and keeps the previous object
    // name.
    if (entry.participant)
        setObjectName(u"participantRow:"_s + entry.participant->identity);
    // The list's metadata is as new as the participant's own events: a rename reaches both.
    m_live->follow(context.room, entry.participant.get(), entry.participantMeta);
    // Comes after follow(), because render() reads the metadata and device states from m_live and
    // not from m_entry.
    render();
}

models::ParticipantWithMeta ParticipantPanelRow::current() const
{
    // m_entry's own metadata may be older than the participant's latest events, so the live one is
    // put in its place.
    return {m_entry.participant, m_live->meta()};
}

QString ParticipantPanelRow::shownName() const
{
    QString text;
    for (const auto &run : m_name->runs())
        text += run.text;
    return text;
}

void ParticipantPanelRow::render()
{
    const models::ParticipantMeta &meta = m_live->meta();
    // Without a participant the identity is empty. The emptiness checks below keep such a row from
    // matching a local, owner, broadcaster or recorder id that is empty too, which would otherwise
    // mark it as the user's own or the owner's.
    const QString identity = m_entry.participant ? m_entry.participant->identity : QString();
    const ParticipantRowFacts facts{
        .ownRow = !identity.isEmpty() && identity == m_context.localIdentity,
        .targetIsOwner = !identity.isEmpty() && identity == m_context.ownerId,
        .localIsOwner = m_context.localIsOwner,
        .localIsModerator = m_context.moderatorFlag,
        .targetIsModerator = isModerator(meta),
        .broadcastEnabled = m_context.broadcastEnabled,
        .webinar = m_context.webinar,
        .holdsAudio = canShareAudio(meta),
        .holdsVideo = canShareVideo(meta),
        .microphoneOn = m_live->microphoneOn(),
        .cameraOn = m_live->cameraOn(),
        .screenShareOn = m_live->screenShareOn(),
        .handRaised = meta.handRaisedTS.has_value()};
    m_controls = participantRowControls(facts);

    m_avatar->setName(meta.displayName);
    m_avatar->setImageUrl(meta.avatarUrl);
    m_name->setRuns(ui::highlightRuns(meta.displayName, m_context.search));
    // An unset optional equals no string, so with no broadcaster the mark stays hidden; the same
    // holds for the recorder.
    m_broadcaster->setVisible(!identity.isEmpty() && m_context.broadcasterId == identity);
    m_recorder->setVisible(!identity.isEmpty() && m_context.recorderId == identity);
    m_giveTheFloor->setVisible(m_controls.giveTheFloor);
    m_hand->setVisible(m_controls.handIcon);
    // The give-the-floor button stands in place of the three media buttons, never beside them. The
    // microphone and camera buttons are still updated while hidden.
    const bool media = !m_controls.giveTheFloor;
    m_screenShare->setVisible(media && m_controls.screenShare.has_value());
    if (m_controls.screenShare)
        showButton(m_screenShare, *m_controls.screenShare);
    // Microphone and camera have a decision for any participant, while the screen-share button is
    // optional and hidden when there is none.
    m_microphone->setVisible(media);
    showButton(m_microphone, m_controls.microphone);
    m_camera->setVisible(media);
    showButton(m_camera, m_controls.camera);

    // The menu is made again for another participant or state, so it never acts on an old one
    // (the row may have been handed another participant).
    const bool wantsMenu = m_controls.canModerate && m_services.makeRowMenu;
    // A menu is kept while identity and metadata are both unchanged, so device changes alone don't
    // destroy it. The pointer is cleared at once because the next test relies on it to decide
    // whether a new menu is due.
    if (m_menu && (!wantsMenu || m_menuMeta != meta || m_menuIdentity != identity)) {
        delete m_menu;
        m_menu = nullptr;
    }
    if (wantsMenu && !m_menu) {
        // The factory may return null; the row then has no menu, and the next render asks again.
        m_menu = m_services.makeRowMenu(current(), this);
        m_menuMeta = meta;
        m_menuIdentity = identity;
        if (m_menu)
            layout()->addWidget(m_menu);
    }
    // The hand cursor goes with the conditions mouseReleaseEvent() checks: the user moderates, the
    // row is someone else's and a card handler exists.
    setCursor(facts.ownRow || !m_context.moderatorFlag || !m_services.openParticipantCard
                  ? Qt::ArrowCursor
                  : Qt::PointingHandCursor);
}

void ParticipantPanelRow::showButton(ui::SvgIconButton *button, const RowButton &decided)
{
    // The tap handler is replaced on each render, so it must be emptied when there is no action,
    // or the button would go on doing what it did before.
    button->setAsset(decided.icon);
    if (decided.action == RowAction::none) {
        button->setOnTap({});
    } else {
        // The action is captured by value because the next render overwrites m_controls, while the
        // participant is read only at the press.
        button->setOnTap([this, action = decided.action] {
            if (m_services.act)
                m_services.act(action, current());
        });
    }
    // The text is looked up in the widget's present language, and a language change renders again,
    // so the tooltip needs no localization of its own.
    if (auto *hint = button->findChild<ui::HintTooltip *>())
        hint->setMessage(rowTooltipText(decided.tooltip, languageOf(this)));
}

void ParticipantPanelRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool own =
        m_entry.participant && m_entry.participant->identity == m_context.localIdentity;
    // A release counts only inside the row, so dragging off it before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !own &&
        m_context.moderatorFlag && m_services.openParticipantCard)
        m_services.openParticipantCard(current());
    QWidget::mouseReleaseEvent(event);
}

} // namespace kelvara::room
