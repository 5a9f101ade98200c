/*
 * Turns the meeting state into five counted sections and the two screens around them, the
 * scrolling list and the nothing-found notice. The constructor builds the widgets once, with the
 * sections hidden; show() then decides on each call what is visible, hands the lists to their rows
 * and stores counts and failure. The titles and the failure text are drawn from those stored
 * values, so a language change can redraw them without a new state. The section order is shared by
 * several arrays and the Section enum, and must stay the same in all of them.
 */
#include "features/participants/ui/panel/participants_tab_body.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/session_room_admin.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/panel/banned_section_row.h"
#include "features/participants/ui/panel/participants_section.h"
#include "features/participants/ui/panel/waiting_room_row.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kRowSpacing = 8;

// Stays in the tab for its whole life; show() just switches it with the scroll area.
QWidget *makeNothingFound(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(u"nothingFound"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 148, 24, 0);
    column->setSpacing(0);
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, {}, 24, box);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    // Takes a pointer to the text's member rather than a string, so localizeText is told which
    // text to show, not its wording in one language. The flag picks the title or the secondary
    // look.
    const auto text = [box](QString ParticipantsTexts::*shown, bool title) {
        auto *label = localizeText(new ui::KitLabel(
                                       {},
                                       [title](const QWidget *w) {
                                           return title ? ui::appTextStylesOf(w).medium18
                                                        : ui::appTextStylesOf(w).regular16;
                                       },
                                       [title](const QWidget *w) {
                                           return title ? ui::appUiColorsOf(w).textPrimary
                                                        : ui::appUiColorsOf(w).textSecondary;
                                       },
                                       box),
                                   &ui::KitLabel::setText, shown);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    };
    column->addWidget(text(&ParticipantsTexts::nothingFound, true));
    column->addSpacing(8);
    column->addWidget(text(&ParticipantsTexts::noUserFound, false));
    column->addStretch(1);
    return box;
}

// The enum's order is the index into m_sections and m_counts, and into the local arrays of rows,
// visibility and titles: waitingRoom is 2 in all of them. Moving a value means moving it in each
// array too.
int indexOf(ParticipantsTabBody::Section which)
{
    return int(which);
}

} // namespace

// The services are moved into m_services first, so everything below, the callbacks included, reads
// the member and not the emptied parameter.
ParticipantsTabBody::ParticipantsTabBody(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_scroll(new QScrollArea(this))
    , m_nothingFound(makeNothingFound(this))
{
    setObjectName(u"participantsTabBody"_s);
    auto *content = new QWidget;
    content->setObjectName(u"participantSections"_s);
    m_raisedHand = std::make_unique<ParticipantRowList>(m_services.rows, nullptr);
    m_moderators = std::make_unique<ParticipantRowList>(m_services.rows, nullptr);
    m_participants = std::make_unique<ParticipantRowList>(m_services.rows, nullptr);
    // Both callbacks read m_waiting by index, so the keys given to these rows must match that list
    // in length and order. The cast in the second holds because the first builds nothing but
    // WaitingRoomRow.
    m_waitingRows = new ui::LazyKeyedRows(
        WaitingRoomRow::kHeight, kRowSpacing,
        [this](int index, QWidget *parent) {
            auto *row =
                new WaitingRoomRow(m_services.acceptWaiting, m_services.rejectWaiting, parent);
            row->show(m_waiting[index]);
            return row;
        },
        [this](QWidget *row, int index) {
            static_cast<WaitingRoomRow *>(row)->show(m_waiting[index]);
        });
    // Same contract as the waiting rows, with m_banned as the list; these rows also take the
    // search text, which makes it part of what they display.
    m_bannedRows = new ui::LazyKeyedRows(
        BannedSectionRow::kHeight, kRowSpacing,
        [this](int index, QWidget *parent) {
            auto *row = new BannedSectionRow(m_services.unban, m_services.dialogHost, parent);
            row->show(m_banned[index], m_bannedSearch);
            return row;
        },
        [this](QWidget *row, int index) {
            static_cast<BannedSectionRow *>(row)->show(m_banned[index], m_bannedSearch);
        });
    // Created without a parent; it gets one when the waiting room's section puts it in its header
    // layout below.
    m_addAll = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                                   ui::PriorityButtonStyle::primaryInvert),
                            &ui::PriorityButton::setLabel, &ParticipantsTexts::addAllWaiting);
    m_addAll->setObjectName(u"acceptAll"_s);
    // The check is needed because calling an empty std::function throws; without a callback the
    // tap does nothing.
    m_addAll->setOnTap([this] {
        if (m_services.acceptAllWaiting)
            m_services.acceptAllWaiting();
    });

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(0);
    // Listed from top to bottom as they appear in the column, which is also the order of the
    // Section enum.
    const std::array<std::pair<ui::LazyKeyedRows *, const char *>, 5> rows{{
        {m_raisedHand->rows(), "raisedHand"},
        {m_moderators->rows(), "moderators"},
        {m_waitingRows, "waitingRoom"},
        {m_participants->rows(), "participants"},
        {m_bannedRows, "banned"},
    }};
    // Index 2 is the waiting room, the one section with a control at the end of its header. All
    // start hidden, so nothing with an unset title appears before the first show().
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto *section =
            new ParticipantsSection(rows[i].first, i == 2 ? m_addAll : nullptr, content);
        section->setObjectName(u"participantsSection:"_s + QLatin1String(rows[i].second));
        section->hide();
        column->addWidget(section);
        m_sections[i] = section;
    }
    // Where the banned are listed: why the list did not load, and another try.
    m_banListFailureBox = new QWidget(content);
    m_banListFailureBox->setObjectName(u"banListFailure"_s);
    auto *failureRow = new QHBoxLayout(m_banListFailureBox);
    failureRow->setContentsMargins(0, 16, 0, 16);
    failureRow->setSpacing(12);
    m_banListFailureText = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, m_banListFailureBox);
    m_banListFailureText->setMaxLines(3);
    auto *retry = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                                      ui::PriorityButtonStyle::primaryInvert,
                                                      m_banListFailureBox),
                               &ui::PriorityButton::setLabel, &ui::KitTexts::retry);
    retry->setObjectName(u"banListRetry"_s);
    retry->setOnTap([this] {
        if (m_services.retryBanList)
            m_services.retryBanList();
    });
    failureRow->addWidget(m_banListFailureText, 1);
    failureRow->addWidget(retry, 0, Qt::AlignVCenter);
    m_banListFailureBox->hide();
    column->addWidget(m_banListFailureBox);
    // Takes up the spare height, so a few short sections stay at the top of the view instead of
    // spreading over it.
    column->addStretch(1);

    m_scroll->setObjectName(u"participantsScroll"_s);
    m_scroll->setWidget(content);
    // The content follows the viewport's width; with the horizontal bar off, anything wider could
    // not be scrolled to.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns the background fill on for the widget it
    // receives; set earlier, this would be undone and the content would paint over what lies
    // behind.
    content->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_scroll);
    stack->addWidget(m_nothingFound);
    m_nothingFound->hide();
    // Both texts are put together in code from a localized part and stored data, so they are
    // rebuilt here from m_counts and m_banListFailure.
    onLanguageChange(this, [this] {
        applyTitles();
        applyBanListFailure();
    });
}

ParticipantsTabBody::~ParticipantsTabBody() = default;

ParticipantsSection *ParticipantsTabBody::section(Section which) const
{
    return m_sections[std::size_t(indexOf(which))];
}

// Looks through raised hands, moderators and participants in that order and returns the first
// match, or null when none has a row for the identity. Waiting and banned people are not searched,
// as their rows are of other types.
ParticipantPanelRow *ParticipantsTabBody::rowOf(const QString &identity) const
{
    for (const auto *list : {m_raisedHand.get(), m_moderators.get(), m_participants.get()})
        if (auto *row = list->rowOf(identity))
            return row;
    return nullptr;
}

// Visibility and counts come from the full lists, while the rows get them just when the
// participants drawer is open. Counts and failure are stored before the apply methods at the end
// read them.
void ParticipantsTabBody::show(const models::RoomNewState &state,
                               const QList<models::BannedUserEntity> &banned,
                               const ParticipantRowContext &context,
                               const std::optional<Failure> &banListFailure)
{
    const bool panelOpen = state.view.openDrawer == models::OpenDrawer::participants;
    const QString search = state.view.participantSearchText.value_or(QString());
    const bool allEmpty = state.lists.moderatorsParticipantsListTile.isEmpty() &&
                          state.lists.waitingParticipantsListTile.isEmpty() &&
                          state.lists.handRaisedParticipantsListTile.isEmpty() &&
                          state.lists.activeParticipantsListTile.isEmpty() && banned.isEmpty();
    // An empty result counts as nothing found just when there was a search text: with no text and
    // no people the scroll area stays, its sections hidden.
    const bool nothingFound = allEmpty && !search.isEmpty();
    m_nothingFound->setVisible(nothingFound);
    m_scroll->setVisible(!nothingFound);

    // The titles count while no rows are built (the panel open on the invitations).
    static const QList<models::ParticipantWithMeta> none;
    // Returns a reference to avoid copying the list; the empty list is static, so the reference
    // stays valid after the lambda returns.
    const auto rowsOf = [&](const QList<models::ParticipantWithMeta> &list) -> const auto & {
        return panelOpen ? list : none;
    };
    m_raisedHand->show(rowsOf(state.lists.handRaisedParticipantsListTile), context);
    m_moderators->show(rowsOf(state.lists.moderatorsParticipantsListTile), context);
    m_participants->show(rowsOf(state.lists.activeParticipantsListTile), context);
    showWaiting(rowsOf(state.lists.waitingParticipantsListTile));
    showBanned(panelOpen ? banned : QList<models::BannedUserEntity>{}, search);

    // Taken from the state and not from the rows: with the drawer closed and 7 active participants
    // there are no rows, yet the title still says 7.
    m_counts = {state.lists.handRaisedParticipantsListTile.size(),
                state.lists.moderatorsParticipantsListTile.size(),
                state.lists.waitingParticipantsListTile.size(),
                state.lists.activeParticipantsListTile.size(), banned.size()};
    const bool moderator = context.moderatorFlag;
    // Two sections need more than a count. With 3 people waiting, the waiting room shows if the
    // room has one and the user is a moderator; the banned need a moderator as well.
    const std::array<bool, 5> shown{m_counts[0] > 0, m_counts[1] > 0,
                                    m_counts[2] > 0 && currentRoomMeta(state).hasWaitingRoom &&
                                        moderator,
                                    m_counts[3] > 0, moderator && m_counts[4] > 0};
    for (std::size_t i = 0; i < shown.size(); ++i)
        m_sections[i]->setVisible(shown[i]);
    // Dropped for anyone but a moderator, so the box with its retry button stays hidden from them.
    m_banListFailure = moderator ? banListFailure : std::nullopt;
    applyBanListFailure();
    applyTitles();
}

// With no failure the old text is left in the label, which does not matter because the box is
// hidden.
void ParticipantsTabBody::applyBanListFailure()
{
    if (m_banListFailure)
        m_banListFailureText->setText(failureMessage(*m_banListFailure, languageOf(this)));
    m_banListFailureBox->setVisible(m_banListFailure.has_value());
}

// An unchanged list returns early and leaves the rows alone. A closed drawer passes an empty list,
// so reopening it counts as a change and fills the rows again.
void ParticipantsTabBody::showWaiting(const QList<models::ParticipantWithMeta> &waiting)
{
    if (waiting == m_waiting)
        return;
    // Stored before setKeys(), since the row callbacks read m_waiting by index and would otherwise
    // meet the old list under new keys.
    m_waiting = waiting;
    QStringList keys;
    for (const auto &entry : waiting)
        keys.append(identityOf(entry));
    m_waitingRows->setKeys(std::move(keys));
}

// The search text is compared too: going from "a" to "an" may find the same people, but their rows
// still have to be shown with the new text.
void ParticipantsTabBody::showBanned(const QList<models::BannedUserEntity> &banned,
                                     const QString &search)
{
    if (banned == m_banned && search == m_bannedSearch)
        return;
    m_banned = banned;
    m_bannedSearch = search;
    QStringList keys;
    for (const auto &entry : banned)
        keys.append(entry.userId);
    m_bannedRows->setKeys(std::move(keys));
}

// Adds just the number and the closing bracket, so the localized text has to bring the opening
// one: a text ending in "(" with a count of 4 ends in "(4)". Before the first show() the counts
// are zero.
void ParticipantsTabBody::applyTitles()
{
    static constexpr std::array<QString ParticipantsTexts::*, 5> titles{
        &ParticipantsTexts::raisedHandSection,  &ParticipantsTexts::moderatorsSection,
        &ParticipantsTexts::waitingRoomSection, &ParticipantsTexts::meetingParticipantsSection,
        &ParticipantsTexts::bannedSection,
    };
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(this);
    for (std::size_t i = 0; i < titles.size(); ++i)
        m_sections[i]->setTitle(texts.*titles[i] + QString::number(m_counts[i]) + u')');
}

} // namespace kelvara::room
