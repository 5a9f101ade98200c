/*
 * Fills a popup menu with the moderation actions for one participant and sends the chosen one.
 * refresh() reads the current metadata, stores the resulting entries in m_entries and gives the
 * panel one item per entry, whose value is the entry's index. choose() turns that index back into
 * an action, asks first for a kick or a ban, and send() hands the event to the moderation holder.
 * m_entries and the panel's items must therefore be replaced together, and not while the menu is
 * open.
 */
#include "features/participants/ui/moderation/participant_row_menu.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/moderation/moderation_target.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using Label = MenuEntryLabel;
using Action = ParticipantMenuAction;

QString textOf(const QObject *context, Label label)
{
    // The text is copied into the panel by refresh(), so a language switch shows at the next
    // refresh. The switch has no default, which lets a compiler warn about a label without a text.
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(context);
    switch (label) {
    case Label::participant:
        return texts.participantRole;
    case Label::moderator:
        return texts.moderatorRole;
    case Label::listener:
        return texts.listenerRole;
    case Label::speaker:
        return texts.speakerRole;
    case Label::forbidMicrophone:
        return texts.forbidMicrophone;
    case Label::allowMicrophone:
        return texts.allowMicrophone;
    case Label::forbidCamera:
        return texts.forbidCamera;
    case Label::allowCamera:
        return texts.allowCamera;
    case Label::forbidPresentation:
        return texts.forbidPresentation;
    case Label::allowPresentation:
        return texts.allowPresentation;
    case Label::remove:
        return texts.removeParticipant;
    case Label::block:
        return texts.block;
    }
    return {};
}

std::optional<QString> iconOf(Label label)
{
    if (label == Label::remove)
        return u"assets/new_icons/size24/ic_trash.svg"_s;
    if (label == Label::block)
        return u"assets/new_icons/size24/ic_block.svg"_s;
    return std::nullopt;
}

// The tile's menu parts its entries: roles, then the permissions, then the removals.
int groupOf(Label label)
{
    // The numbers are only compared for being different. A label not named here counts as a
    // permission, so a new role or removal must be listed to land in its own group.
    switch (label) {
    case Label::participant:
    case Label::moderator:
    case Label::listener:
    case Label::speaker:
        return 0;
    case Label::remove:
    case Label::block:
        return 2;
    default:
        return 1;
    }
}

QWidget *makeAnchor(ParticipantMenuPlace place, int size)
{
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_ellipsis_vertical.svg"_s, {}, size);
    // The callback outlives this call, so it holds its own copy of place.
    icon->setTintFrom([place](const QWidget *w) {
        return place == ParticipantMenuPlace::tile ? ui::appUiColorsOf(w).fixedLight
                                                   : ui::appUiColorsOf(w).iconPrimary;
    });
    return icon;
}

} // namespace

ParticipantRowMenu::ParticipantRowMenu(models::ParticipantWithMeta participant,
                                       ParticipantRowMenuServices services, QWidget *parent,
                                       ParticipantMenuPlace place)
    : QWidget(parent)
    , m_target(std::move(participant))
    , m_services(services)
    , m_place(place)
    , m_panel(new ui::PopupMenuPanel(
          [this](bool) { return makeAnchor(m_place, m_iconSize); }, {},
          [this](const QVariant &value) { choose(value.toInt()); },
          {.menuWidth = place == ParticipantMenuPlace::tile ? 269 : 240, .dividers = false}, this))
{
    setObjectName(place == ParticipantMenuPlace::tile ? u"tileParticipantMenu"_s
                                                      : u"participantRowMenu"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    // The entries are those of the moment it opens.
    m_panel->installEventFilter(this);
    // A first filling, so that entries() and the panel have contents before the menu is ever
    // opened.
    refresh();
}

QList<ParticipantMenuEntry> ParticipantRowMenu::entries() const
{
    return m_entries;
}

bool ParticipantRowMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the panel does, so the fresh entries are in place when the
    // panel reacts to it. An open panel is left alone: replacing its items could change what an
    // index means between showing and choosing.
    if (watched == m_panel && !m_panel->isOpen()) {
        const auto type = event->type();
        const bool opening = type == QEvent::MouseButtonRelease ||
                             (type == QEvent::KeyPress &&
                              (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter ||
                               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space));
        if (opening)
            refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void ParticipantRowMenu::refresh()
{
    // When the participant is gone or its metadata cannot be read, the last known metadata stays
    // in use.
    if (m_target.participant)
        if (const auto meta = readParticipantMeta(*m_target.participant.get()))
            m_target.participantMeta = *meta;
    m_roomMeta = currentRoomMeta(m_services.meeting->state());
    m_entries = participantMenuEntries(m_roomMeta.roomType, m_target.participantMeta);
    std::vector<ui::MenuEntry> shown;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Label label = m_entries[i].label;
        // Groups 0, 0, 1, 2 get a separator before the third and the fourth entry; i > 0 keeps one
        // from standing above the first.
        if (m_place == ParticipantMenuPlace::tile && i > 0 &&
            groupOf(m_entries[i - 1].label) != groupOf(label))
            shown.emplace_back(ui::MenuHeaderEntry{[] {
                auto *separator = new ui::ListDivider;
                separator->setObjectName(u"participantMenuSeparator"_s);
                return separator;
            }});
        // The value is the position in m_entries, not in shown, where separators shift the later
        // items.
        shown.emplace_back(ui::MenuActionItem{i, textOf(this, label), std::nullopt, iconOf(label)});
    }
    m_panel->setEntries(std::move(shown));
}

void ParticipantRowMenu::setIconSize(int size)
{
    // exchange() returns the old size, so the anchor is rebuilt only on a real change, and by then
    // makeAnchor() gets the new size.
    if (std::exchange(m_iconSize, size) != size)
        m_panel->rebuildAnchor();
}

void ParticipantRowMenu::choose(int index)
{
    // An index outside the current entries is ignored.
    if (index < 0 || index >= m_entries.size())
        return;
    // Action and name are copied before any question opens, as m_entries may be refilled while it
    // waits; the answer then still applies to the action that was asked about.
    const Action action = m_entries[index].action;
    const QString name = m_target.participantMeta.displayName;
    // The question belongs to a veil over the window and can outlast this row's menu; if the menu
    // is gone by then, a yes sends nothing.
    auto sendIfYes = [menu = QPointer(this), action] {
        if (menu)
            menu->send(action);
    };
    // Only these two wait for an answer. The window is the host, so the veil is not confined to
    // the row.
    if (action == Action::kick)
        openRemoveParticipantDialog(window(), name, sendIfYes);
    else if (action == Action::ban)
        openBanParticipantDialog(window(), name, sendIfYes);
    else
        send(action);
}

void ParticipantRowMenu::send(ParticipantMenuAction action)
{
    const models::RoomNewState &state = m_services.meeting->state();
    // The participant's room is looked up at the moment of sending, which may be well after the
    // menu was filled if a question was open. When no target is found, an empty room id is passed
    // on.
    const auto target = moderationTargetOf(meetingRoomsOf(state), m_target.participant.get());
    const auto event =
        menuActionEvent(action, m_target, m_roomMeta, target ? target->roomId : QString());
    // Nothing is sent when the action yields no event or there is no moderation holder. The
    // meeting holder, in contrast, is used unchecked here and in refresh(), so it must be set.
    if (event && m_services.moderation)
        m_services.moderation->add(*event);
}

} // namespace kelvara::room
