/*
 * Shows the participants of the session held by the details bloc and sends the user's requests
 * back to it. Searching and loading are left to the bloc: the search text and the button become
 * events, and render fills the widgets from the next state. m_shown is the one copy kept, and the
 * row callbacks read it by index, so it has to be set before the keys are handed to the row list.
 */
#include "features/meetings/ui/session_participants_panel.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_details_texts.h"
#include "features/meetings/domain/session_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::meeting_details_event;
// Used for the row widget and for the list that places the rows; the two have to agree.
constexpr int kRowHeight = 48;

// A participant's picture, name and role.
class ParticipantRow final : public QWidget {
public:
    explicit ParticipantRow(QWidget *parent)
        : QWidget(parent)
        , m_avatar(new ui::UserAvatar({}, 20))
        , m_name(new ui::KitLabel(
              {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
              [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
        , m_role(new ui::KitLabel(
              {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular12; },
              [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
    {
        setFixedHeight(kRowHeight);
        m_name->setMaxLines(1);
        m_name->setObjectName(u"participantName"_s);
        m_role->setMaxLines(1);
        m_role->setObjectName(u"participantRole"_s);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(m_name);
        texts->addWidget(m_role);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(8);
        row->addWidget(m_avatar);
        row->addLayout(texts, 1);
    }
    // Called for a new row and again when a row is refilled, so it sets every value, including an
    // empty picture URL for a person without one. It hides QWidget::show() for callers holding a
    // ParticipantRow pointer.
    void show(const models::RoomSessionParticipantEntity &user)
    {
        setObjectName(u"participant:"_s + user.userId);
        m_avatar->setName(user.displayName);
        m_avatar->setImageUrl(user.avatarUrl.value_or(QString()));
        m_name->setText(user.displayName);
        m_role->setText(participantRoleText(user.permissions, textsOf<MeetingDetailsTexts>(this)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ui::fillRoundedRect(*this, 12, ui::appUiColorsOf(this).fillSecondary);
    }

private:
    ui::UserAvatar *m_avatar;
    ui::KitLabel *m_name;
    ui::KitLabel *m_role;
};

} // namespace

SessionParticipantsPanel::SessionParticipantsPanel(std::shared_ptr<MeetingDetailsBloc> details,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_details(std::move(details))
    , m_search(new ui::AppTextField({}))
    , m_searching(new ui::LoadingSpinner(24))
    , m_noMatch(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
    , m_showAll(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                       ui::PriorityButtonStyle::secondary))
{
    setObjectName(u"sessionParticipants"_s);
    m_search->setObjectName(u"participantSearch"_s);
    auto *glyph = new ui::SvgIcon(ui::KelvaraIcons::search.asset(), {}, 24);
    glyph->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
    m_search->setPrefix(glyph);
    m_search->addTrailing(m_searching);
    m_searching->hide();
    m_noMatch->setObjectName(u"participantsNoMatch"_s);
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_showAll->setObjectName(u"participantsShowAll"_s);
    m_showAll->setOnTap([this] { pressShowAll(); });
    // The first callback makes a row for an index and the second refills a row with what now
    // stands at an index. Both look into m_shown at the time of the call rather than capturing a
    // person, so they follow the latest render.
    m_rows = new ui::LazyKeyedRows(
        kRowHeight, 8,
        [this](int index, QWidget *parent) -> QWidget * {
            auto *row = new ParticipantRow(parent);
            row->show(m_shown.at(index));
            return row;
        },
        [this](QWidget *row, int index) {
            static_cast<ParticipantRow *>(row)->show(m_shown.at(index));
        });
    m_rows->setObjectName(u"participantRows"_s);
    localizeText(m_search, &ui::AppTextField::setHint, &MeetingDetailsTexts::searchParticipant);
    localizeText(m_noMatch, &ui::KitLabel::setText, &MeetingDetailsTexts::noParticipantsMatch);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_search);
    column->addWidget(m_rows);
    column->addWidget(m_noMatch);
    column->addWidget(m_showAll, 0, Qt::AlignRight);
    column->addStretch();
    connect(m_search, &ui::AppTextField::textChanged, this,
            [this](const QString &text) { m_details->add(event::SearchParticipants{text}); });
    // Set up after the widgets, as render touches them all, among them m_rows, which gets its
    // value only in the constructor body.
    m_details->watch(this, [this](const models::MeetingDetailsState &s) { render(s); });
    // The button label and the roles are composed from state, so localizeText cannot refresh them
    // and a new language renders the same state again.
    onLanguageChange(this, [this] { render(m_details->state()); });
}

void SessionParticipantsPanel::render(const models::MeetingDetailsState &state)
{
    const auto &users = state.roomParticipants.users;
    // While collapsed only the first of the held users are shown; mid takes what there is when
    // fewer are held.
    m_shown =
        state.hideTotalParticipants ? users.mid(0, MeetingDetailsBloc::firstParticipants) : users;
    QStringList keys;
    for (const auto &user : m_shown)
        keys.append(user.userId);
    // A list may name one person twice: the rows are keyed by place then.
    keys.removeDuplicates();
    // For ids a, b, a the duplicates removed leave two keys for three people, so the keys become
    // 0, 1, 2. Every shown person then has a key of their own, and keys and m_shown keep the same
    // length, which the index lookup needs.
    if (keys.size() != m_shown.size()) {
        keys.clear();
        for (qsizetype i = 0; i < m_shown.size(); ++i)
            keys.append(QString::number(i));
    }
    m_rows->setKeys(keys);
    m_rows->setVisible(!users.isEmpty());
    m_noMatch->setVisible(users.isEmpty());
    m_searching->setVisible(isLoading(state.participantsSearchStatus));
    const int total = state.roomParticipants.total;
    // Compared with the total, not with the users held, so the button also appears when more
    // people are still to be fetched.
    m_showAll->setVisible(total > MeetingDetailsBloc::firstParticipants);
    const MeetingDetailsTexts &texts = textsOf<MeetingDetailsTexts>(this);
    m_showAll->setLabel(state.hideTotalParticipants ? texts.all + u' ' + QString::number(total)
                                                    : texts.collapse);
    m_showAll->setBusyState(state.hideTotalParticipants &&
                            isLoading(state.loadAllParticipantsStatus));
}

// Collapsed with 6 of 10 held, a press asks for all of them; with all 10 held it only toggles. An
// expanded list toggles whatever is held.
void SessionParticipantsPanel::pressShowAll()
{
    const models::MeetingDetailsState &state = m_details->state();
    if (state.hideTotalParticipants &&
        state.roomParticipants.total != state.roomParticipants.users.size())
        m_details->add(event::FetchRoomSessionAllParticipants{});
    else
        m_details->add(event::ToggleHideAllRoomParticipants{});
}

} // namespace kelvara::meetings
