/*
 * Draws the compact participants view, a chooser and a count over one list, and the sheet that
 * picks the list. What the panel shows is worked out in render(), which the meeting watch, the
 * moderation watch and the language callback all call. A tap in the sheet does not touch the
 * panel: it sends SelectParticipantFilter to the meeting holder, and the panel follows when the
 * changed state comes back through the watch. The list body is replaced only when the filter in
 * effect changes, while label, count and chooser are set on every render.
 */
#include "features/participants/ui/handset/participants_filter_panel.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/domain/handset_participants_texts.h"
#include "features/participants/ui/handset/compact_participant_lists.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace glyphs = ui::KelvaraIcons;
using models::ParticipantFilter;

constexpr int kBoxRadius = 8;

// A rounded box that runs its action on a tap.
class TapBox final : public QWidget {
public:
    TapBox(std::function<void()> tap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_tap(std::move(tap))
    {
    }
    // An empty function turns the box into a plain, inert area: no fill, arrow cursor, releases
    // ignored. The repaint is needed because paintEvent() decides on the fill from m_tap.
    void setTap(std::function<void()> tap)
    {
        m_tap = std::move(tap);
        setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_tap)
            ui::fillRoundedRect(*this, kBoxRadius, ui::appUiColorsOf(this).fieldFill);
    }
    // Only a left release inside the box counts, so dragging off before letting go cancels the
    // tap.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_tap && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint()))
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

ui::KitLabel *entryLabel(const QString &text, QWidget *parent)
{
    auto *label = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setMaxLines(1);
    return label;
}

QString filterName(ParticipantFilter filter)
{
    switch (filter) {
    case ParticipantFilter::active:
        return u"active"_s;
    case ParticipantFilter::banned:
        return u"banned"_s;
    case ParticipantFilter::waitingRoom:
        return u"waitingRoom"_s;
    }
    return {};
}

} // namespace

ParticipantFilterSheet::ParticipantFilterSheet(
    QWidget *header, const QList<ParticipantFilterEntry> &entries,
    const std::function<void(std::optional<ParticipantFilterEntry>)> &answer, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"participantFilterSheet"_s);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 16, 16, 12);
    // Without a header the stretch takes its place and keeps the close button at the far edge.
    if (header)
        top->addWidget(header, 1);
    else
        top->addStretch();
    auto *close = new ui::SvgIconButton(u"assets/glyphs/close.svg"_s, 24, std::nullopt, this);
    close->setObjectName(u"closeFilterSheet"_s);
    // No value means closed without a choice. The handler keeps its own copy of answer, as the
    // reference parameter may not outlive the constructor.
    close->setOnTap([answer] { answer(std::nullopt); });
    top->addWidget(close, 0, Qt::AlignTop);
    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, ui::appUiColorsOf(this).divider);
    divider->setPalette(line);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(divider);
    for (const ParticipantFilterEntry &entry : entries) {
        auto *row = new TapBox([answer, entry] { answer(entry); }, this);
        row->setObjectName(u"filterEntry:"_s + filterName(entry.filter));
        row->setFixedHeight(52);
        auto *icon = new ui::SvgIcon(entry.glyph.asset(), {}, 24, row);
        icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 16, 0);
        line->setSpacing(16);
        line->addWidget(icon);
        line->addWidget(entryLabel(entry.label, row), 1);
        column->addWidget(row);
    }
}

ParticipantsFilterPanel::ParticipantsFilterPanel(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_label(entryLabel({}, nullptr))
    , m_chooser(new TapBox({}, this))
    , m_countLabel(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).accent; }, this))
{
    setObjectName(u"participantsFilterPanel"_s);
    // The offer is fixed when the view is made: the waiting room only while the room has one.
    m_entries = {{{}, glyphs::icon_participants, ParticipantFilter::active},
                 {{}, glyphs::lock, ParticipantFilter::banned}};
    // Without this entry a selected waitingRoom filter has no label of its own, and render() falls
    // back to the first entry's.
    if (currentRoomMeta(m_services.meeting->state()).hasWaitingRoom)
        m_entries.append({{}, glyphs::users, ParticipantFilter::waitingRoom});
    m_chooser->setObjectName(u"participantFilterChooser"_s);
    // m_label is initialised before m_chooser exists, so it is made without a parent and adopted
    // here.
    m_label->setParent(m_chooser);
    m_label->setObjectName(u"participantFilterLabel"_s);
    m_countLabel->setObjectName(u"participantFilterCount"_s);
    auto *arrow = new ui::SvgIcon(ui::KelvaraIcons::caret_down.asset(), {}, 24, m_chooser);
    arrow->setObjectName(u"participantFilterArrow"_s);
    arrow->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    auto *inside = new QHBoxLayout(m_chooser);
    inside->setContentsMargins(8, 8, 8, 8);
    inside->setSpacing(4);
    inside->addWidget(m_label, 1);
    inside->addWidget(arrow);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 0);
    header->setSpacing(12);
    header->addWidget(m_chooser);
    header->addWidget(m_countLabel);
    header->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    m_services.meeting->watch(this, [this](const models::RoomNewState &) { render(); });
    if (m_services.moderation)
        m_services.moderation->watch(this, [this](const models::ModeratorState &) { render(); });
    // The entries start with empty labels and get their texts here, so render() has to follow to
    // bring them into the chooser. A sheet opened later copies the labels as they are then.
    onLanguageChange(this, [this] {
        const auto &texts = textsOf<HandsetParticipantsTexts>(this);
        for (ParticipantFilterEntry &entry : m_entries)
            entry.label = entry.filter == ParticipantFilter::active   ? texts.active
                          : entry.filter == ParticipantFilter::banned ? texts.banned
                                                                      : texts.waitingRoom;
        render();
    });
}

QString ParticipantsFilterPanel::headerLabel() const
{
    return m_label->text();
}

// The size of the list a moderator has chosen, each read from its own source; without a moderation
// holder the banned count is 0.
int ParticipantsFilterPanel::countOf(ParticipantFilter filter) const
{
    const models::RoomNewState &state = m_services.meeting->state();
    switch (filter) {
    case ParticipantFilter::active:
        return int(state.lists.allParticipantsListTile.size());
    case ParticipantFilter::waitingRoom:
        return int(state.lists.waitingParticipantList.size());
    case ParticipantFilter::banned:
        return m_services.moderation ? int(m_services.moderation->state().bannedUsers.size()) : 0;
    }
    return 0;
}

// Makes the list without a parent; render() hands it to the layout, which adopts it. The banned
// case dereferences the moderation holder, which holds because render() passes anything but active
// only when m_moderating is set, and that needs the holder.
QWidget *ParticipantsFilterPanel::makeBody(ParticipantFilter filter) const
{
    switch (filter) {
    case ParticipantFilter::waitingRoom:
        return new WaitingRoomList(*m_services.meeting);
    case ParticipantFilter::banned:
        return new BannedUsersList(*m_services.moderation,
                                   currentRoomIdOf(m_services.meeting->state()));
    case ParticipantFilter::active:
        break;
    }
    return new ActiveParticipantsList(*m_services.meeting, m_services.openCard);
}

void ParticipantsFilterPanel::render()
{
    const models::RoomNewState &state = m_services.meeting->state();
    m_moderating = m_services.moderation && isModerator(localParticipantMetaOf(state));
    // Without moderator rights the selection kept in the state is ignored, not cleared, so it can
    // apply again once the user moderates.
    const ParticipantFilter filter =
        m_moderating ? state.view.selectedParticipantFilter : ParticipantFilter::active;
    const auto entry = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [filter](const auto &e) { return e.filter == filter; });
    m_label->setText(entry != m_entries.cend() ? entry->label : m_entries.first().label);
    // The 1 adds the user to the remote people: with 4 of them a non-moderator sees 5.
    m_count = m_moderating ? countOf(filter) : int(state.lists.remoteParticipantList.size()) + 1;
    m_countLabel->setText(QString::number(m_count));
    // The header knows the chooser only as a QWidget because TapBox is local to this file; the
    // cast holds since the constructor makes it a TapBox.
    static_cast<TapBox *>(m_chooser)->setTap(
        m_moderating ? std::function<void()>([this] { openFilterSheet(); })
                     : std::function<void()>());
    m_chooser->findChild<QWidget *>(u"participantFilterArrow"_s)->setVisible(m_moderating);
    // State changes that keep the filter stop here, so the list widget survives them. m_bodyFilter
    // starts empty and equals no filter, so the first render builds a body.
    if (m_bodyFilter == filter)
        return;
    m_bodyFilter = filter;
    // Deleting the old body also takes it out of the layout; on the first render it is null and
    // the delete does nothing.
    delete m_body;
    m_body = makeBody(filter);
    layout()->addWidget(m_body);
}

void ParticipantsFilterPanel::openFilterSheet()
{
    // The sheet's handler is made before the veil exists, so both share a holder that is filled
    // once the modal is shown. The QPointer in it turns null when the veil is destroyed, which
    // makes a later dismissal do nothing.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    MeetingRoomHolder *meeting = m_services.meeting;
    auto *sheet = new ParticipantFilterSheet(
        m_services.makeSheetHeader ? m_services.makeSheetHeader() : nullptr, m_entries,
        [veil, meeting](std::optional<ParticipantFilterEntry> chosen) {
            if (*veil)
                (*veil)->dismiss();
            // Closing answers without a value and leaves the selection as it was.
            if (chosen)
                meeting->add(models::meeting_room_event::SelectParticipantFilter{chosen->filter});
        });
    *veil = ui::showAdaptiveModal(this, sheet, [veil] {
        if (*veil)
            (*veil)->dismiss();
    });
}

} // namespace kelvara::room
