/*
 * Builds the page of one past meeting once, in the constructor, and afterwards shows, hides and
 * refills parts of it from the state of the details holder. Taps become events for that holder or
 * for the lists' one, or calls to the services; a new state comes back through watch and reaches
 * render. Two narrower watches chain the loading: a changed day fetches sessions, and a selected
 * session fetches its participants and recordings. The room is a copy taken at construction, and
 * the actions work on that copy.
 */
#include "features/meetings/ui/meeting_details_page.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_details_texts.h"
#include "features/meetings/domain/session_texts.h"
#include "features/meetings/ui/delete_meeting_question.h"
#include "features/meetings/ui/meeting_room_cards.h"
#include "features/meetings/ui/section_card.h"
#include "features/meetings/ui/session_participants_panel.h"
#include "features/meetings/ui/session_strip.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/dialogs/date_picker_dialog.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::meeting_details_event;
using models::MeetingDetailsState;

// How many sessions the page asks for when it opens, with no day chosen.
constexpr int kSessionsFirst = 10;
// How many sessions are asked for after a change of the day filter, which includes clearing it.
constexpr int kSessionsOfADay = 30;
constexpr int kParticipantsMaxWidth = 900;

// Makes an empty label whose text the caller sets or localizes. It has no parent yet: the layout
// it is added to gives it one.
ui::KitLabel *label(ui::KitLabel::StyleOf style, bool secondary = false)
{
    // Both branches are wrapped in ColourOf because two lambdas have unrelated types and the
    // conditional operator needs a common one.
    auto colour = secondary ? ui::KitLabel::ColourOf([](const QWidget *w) {
        return ui::appUiColorsOf(w).textSecondary;
    })
                            : ui::KitLabel::ColourOf([](const QWidget *w) {
                                  return ui::appUiColorsOf(w).textPrimary;
                              });
    return new ui::KitLabel({}, std::move(style), std::move(colour));
}

ui::TextStyle medium16(const QWidget *w)
{
    return ui::appTextStylesOf(w).medium16;
}

ui::TextStyle regular14(const QWidget *w)
{
    return ui::appTextStylesOf(w).regular14;
}

// An optional title over a card, 24 px in from the sides.
QWidget *sectionFrame(QString MeetingDetailsTexts::*title, QWidget *content, const char *name)
{
    auto *frame = new QWidget;
    frame->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(8);
    // title points to a member of the texts table, not to a string, so the heading can follow the
    // language. A null pointer leaves the heading out, as the overview section does.
    if (title) {
        auto *heading = label(medium16);
        localizeText(heading, &ui::KitLabel::setText, title);
        column->addWidget(heading);
    }
    column->addWidget(new SectionCard(content));
    return frame;
}

// The tooltip is given as a member of the texts table and bound through localizeText, so the
// button needs no text from render.
ui::SvgIconButton *actionButton(ui::IconGlyph glyph, QString MeetingDetailsTexts::*tooltip,
                                const char *name)
{
    auto *button = new ui::SvgIconButton(glyph.asset(), 24);
    button->setObjectName(QString::fromLatin1(name));
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    localizeText(button, &QWidget::setToolTip, tooltip);
    return button;
}

// The fixed height keeps room for the block while its content loads; the spinner sits in the
// middle of it.
QWidget *centredSpinner(int height)
{
    auto *holder = new QWidget;
    holder->setFixedHeight(height);
    (new QVBoxLayout(holder))->addWidget(new ui::LoadingSpinner(24), 0, Qt::AlignCenter);
    return holder;
}

// Midnight in local time, which is what this QDateTime constructor assumes. The filter holds a
// date with a time, while the picker gives a bare date.
QDateTime startOfDay(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

// The order matters: the widgets are built first, then the watches are set, then the first
// sessions are requested, because render touches nearly all the widgets without checking them for
// null. The services details, lists and now are used unchecked and must be set; connect, the two
// copy functions and openRecording may be left empty, and their buttons then do nothing.
MeetingDetailsPage::MeetingDetailsPage(models::RoomItemEntity room, Services services,
                                       QWidget *parent)
    : QWidget(parent)
    , m_room(std::move(room))
    , m_services(std::move(services))
{
    // Selecting no room in the lists' holder is all that "Back" does; the page does not close
    // itself.
    auto *back = new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                        ui::PriorityButtonStyle::secondary);
    back->setObjectName(u"detailsBack"_s);
    back->setIconGlyph(ui::KelvaraIcons::arrow_back);
    localizeText(back, &ui::PriorityButton::setLabel, &MeetingDetailsTexts::backToMeetings);
    back->setOnTap(
        [this] { m_services.lists->add(models::room_list_event::SelectRoomItem{std::nullopt}); });

    // The header and the sessions strip.
    auto *overview = new QWidget;
    auto *overviewColumn = new QVBoxLayout(overview);
    overviewColumn->setContentsMargins(0, 0, 0, 0);
    overviewColumn->setSpacing(24);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(makeHeader(), 1);
    headerRow->addWidget(makeActions(), 0, Qt::AlignTop);
    overviewColumn->addLayout(headerRow);
    // The spinner, the notice and the strip share one place in the column, and render leaves one
    // of the three visible at a time.
    m_sessionsLoading = new ui::LoadingSpinner(24);
    m_noSessions = label(regular14, true);
    m_noSessions->setObjectName(u"noSessions"_s);
    localizeText(m_noSessions, &ui::KitLabel::setText, &MeetingDetailsTexts::noSessionsOnDay);
    // A tap on a session only adds an event. The strip gets its new selection from render, and the
    // watch on selectedSession below starts the loads.
    m_strip = new SessionStrip([this](const models::RoomSessionEntity &session) {
        m_services.details->add(event::SelectSession{session});
    });
    overviewColumn->addWidget(m_sessionsLoading, 0, Qt::AlignHCenter);
    overviewColumn->addWidget(m_noSessions);
    overviewColumn->addWidget(m_strip);

    // The recordings take the first quarter of the materials.
    auto *materials = new QWidget;
    auto *materialsRow = new QHBoxLayout(materials);
    materialsRow->setContentsMargins(0, 0, 0, 0);
    m_recordings = new QWidget;
    m_recordings->setObjectName(u"recordings"_s);
    // Constructing the layout with the widget installs it there; renderRecordings later finds it
    // through m_recordings->layout().
    new QVBoxLayout(m_recordings);
    m_recordings->layout()->setContentsMargins(0, 0, 0, 0);
    materialsRow->addWidget(m_recordings, 1);
    materialsRow->addStretch(3);

    auto *participants = new QWidget;
    participants->setMaximumWidth(kParticipantsMaxWidth);
    auto *participantsColumn = new QVBoxLayout(participants);
    participantsColumn->setContentsMargins(0, 0, 0, 0);
    // The spinner and the content swap places in render, so the code panel is hidden too while the
    // participants load.
    m_participantsLoading = centredSpinner(100);
    m_participantsContent = new QWidget;
    auto *panels = new QHBoxLayout(m_participantsContent);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(24);
    m_participants = new SessionParticipantsPanel(m_services.details);
    // The stretches share the width 5 to 7. At the full 900 px, 24 go to the gap and 876 remain,
    // which gives 365 for the code panel and 511 for the participants, as long as their minimum
    // sizes allow it.
    panels->addWidget(makeCodePanel(), 5);
    panels->addWidget(m_participants, 7);
    participantsColumn->addWidget(m_participantsLoading);
    participantsColumn->addWidget(m_participantsContent);

    auto *column = new QWidget;
    auto *sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 16, 0, 24);
    sections->setSpacing(24);
    sections->addWidget(sectionFrame(nullptr, overview, "detailsOverview"));
    sections->addWidget(
        sectionFrame(&MeetingDetailsTexts::meetingMaterials, materials, "detailsMaterials"));
    // The frame is kept so that render can hide the title and the card together while no session
    // is selected.
    m_participantsFrame = sectionFrame(&MeetingDetailsTexts::participantsAndInvitations,
                                       participants, "detailsParticipants");
    sections->addWidget(m_participantsFrame);
    sections->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"detailsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    // This has to follow setWidget, which turns the background fill of the widget on. With both
    // fills off, the page's background shows behind the sections.
    column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 16, 0, 0);
    page->setSpacing(8);
    auto *backRow = new QHBoxLayout;
    backRow->setContentsMargins(24, 0, 24, 0);
    backRow->addWidget(back);
    backRow->addStretch();
    page->addLayout(backRow);
    page->addWidget(scroll, 1);

    MeetingDetailsBloc &details = *m_services.details;
    details.watch(this, [this](const MeetingDetailsState &s) { render(s); });
    // A newly chosen session brings its participants, then its recordings.
    details.watch(
        this, &MeetingDetailsState::selectedSession,
        [this](const std::optional<models::RoomSessionEntity> &session) {
            // The selection can also become empty, and then there is nothing to fetch.
            if (!session)
                return;
            // Offset 0 starts the list of participants anew for this session.
            m_services.details->add(
                event::FetchRoomSessionParticipants{0, MeetingDetailsBloc::firstParticipants});
            m_services.details->add(event::FetchRoomRecords{session->roomId, session->roomSid});
        });
    // Tells the first report of the date from later ones. It is shared because the callback is
    // copyable and its copies must see the same flag.
    auto dateSeen = std::make_shared<bool>(false);
    details.watch(this, &MeetingDetailsState::selectedFilterDate,
                  [this, dateSeen](const std::optional<QDateTime> &date) {
                      // std::exchange returns the old value and stores true, so the first report
                      // ends here and later ones go on to fetch. The first load is left to the
                      // request at the end of the constructor.
                      if (!std::exchange(*dateSeen, true))
                          return;
                      // With a date this brings the sessions of that day; with an empty one, after
                      // the chip is cleared, it asks without a day.
                      m_services.details->add(
                          event::FetchRoomSessions{m_room.roomId, 0, kSessionsOfADay, date});
                  });
    details.add(event::FetchRoomSessions{m_room.roomId, 0, kSessionsFirst, std::nullopt});
    // Some texts, such as the last call line, are put together in render and not bound by
    // localizeText, so a change of language has to render again.
    onLanguageChange(this, [this] { render(m_services.details->state()); });
}

// Makes the title and the lines below it. The chip stands for the chosen day, and render shows it
// in place of the last call and the webinar tag.
QWidget *MeetingDetailsPage::makeHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = label([](const QWidget *w) { return ui::appTextStylesOf(w).medium24; });
    title->setObjectName(u"detailsTitle"_s);
    title->setMaxLines(2);
    // The title is set here once; render does not touch it.
    title->setText(displayTitleOf(m_room));
    m_lastCall = label(regular14, true);
    m_lastCall->setObjectName(u"lastCall"_s);
    m_webinarTag = label(regular14, true);
    m_webinarTag->setObjectName(u"webinarTag"_s);
    localizeText(m_webinarTag, &ui::KitLabel::setText, &MeetingDetailsTexts::webinar);

    m_dateChip = new QWidget;
    m_dateChip->setObjectName(u"dateChip"_s);
    auto *chipRow = new QHBoxLayout(m_dateChip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(4);
    m_dateChipText = label(regular14);
    auto *clear = new ui::SvgIconButton(ui::KelvaraIcons::close.asset(), 20);
    clear->setObjectName(u"dateChipClear"_s);
    clear->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    // An event without a date clears the filter. The watch on selectedFilterDate then fetches the
    // sessions again.
    clear->setOnTap([this] { m_services.details->add(event::FilterSessionsByDate{}); });
    chipRow->addWidget(m_dateChipText);
    chipRow->addWidget(clear);
    chipRow->addStretch();

    column->addWidget(title);
    column->addWidget(m_dateChip);
    column->addWidget(m_lastCall);
    column->addWidget(m_webinarTag, 0, Qt::AlignLeft);
    return header;
}

// Makes the row of icon buttons. Connecting goes to a service, the date to the details holder, and
// the star and the deletion to the lists' holder.
QWidget *MeetingDetailsPage::makeActions()
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *connect = actionButton(ui::KelvaraIcons::phone_plus,
                                 &MeetingDetailsTexts::connectToMeeting, "detailsConnect");
    connect->setOnTap([this] {
        if (m_services.connect)
            m_services.connect(m_room);
    });
    auto *date = actionButton(ui::KelvaraIcons::calendar_date, &MeetingDetailsTexts::chooseDate,
                              "detailsDate");
    date->setOnTap([this] {
        // Today comes from the now service and is turned to local time first, since near midnight
        // the date in another zone can differ by a day.
        const QDate today = m_services.now().toLocalTime().date();
        const auto &chosen = m_services.details->state().selectedFilterDate;
        // The picker opens on the day already chosen, or on today, and offers days from 1 January
        // 2022 up to today. The answer comes through a callback, so the page is held by a QPointer
        // in case it is gone by then. An empty answer leaves the filter as it was.
        ui::pickDateRange(this, chosen ? chosen->date() : today, QDate(2022, 1, 1), today,
                          [page = QPointer(this)](std::optional<QDate> day) {
                              if (page && day)
                                  page->m_services.details->add(
                                      event::FilterSessionsByDate{startOfDay(*day)});
                          });
    });
    row->addWidget(connect);
    row->addWidget(date);
    // Only permanent rooms get a star, and an unknown flag counts as not permanent. For other
    // rooms m_star stays null, so code that uses it must check.
    if (m_room.isPermanent.value_or(false)) {
        m_star = actionButton(ui::KelvaraIcons::star_f,
                              m_room.isFavorite.value_or(false)
                                  ? &MeetingDetailsTexts::removeFromFavourites
                                  : &MeetingDetailsTexts::addToFavourites,
                              "detailsStar");
        // Captured by value for the tint. The tooltip above rests on the same flag of m_room, so
        // the two agree.
        const bool favourite = m_room.isFavorite.value_or(false);
        m_star->setTintFrom([favourite](const QWidget *w) {
            return favourite ? ui::appColorsOf(w).amber : ui::appUiColorsOf(w).iconSecondary;
        });
        m_star->setOnTap(
            [this] { m_services.lists->add(models::room_list_event::ToggleFavorite{m_room}); });
        row->addWidget(m_star);
    }
    auto *remove =
        actionButton(ui::KelvaraIcons::trash, &MeetingDetailsTexts::deleteMeeting, "detailsDelete");
    // The delete event is sent from the callback handed to the question, not by the tap itself.
    remove->setOnTap([this] {
        askToDeleteMeeting(this, [this] {
            m_services.lists->add(models::room_list_event::DeleteRoomItem{m_room});
        });
    });
    row->addWidget(remove);
    return actions;
}

QWidget *MeetingDetailsPage::makeCodePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"meetingCodePanel"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *title = label(medium16);
    localizeText(title, &ui::KitLabel::setText, &MeetingDetailsTexts::generalLink);
    // The field takes no input: a tap anywhere on it copies the code.
    auto *field = new ui::KitControl;
    field->setObjectName(u"meetingCodeField"_s);
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(16, 12, 16, 12);
    auto *code = label(regular14);
    code->setObjectName(u"meetingCode"_s);
    // The label lets mouse events through to the field below it, so a tap on the text counts as a
    // tap on the field. The glyph does the same.
    code->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The line joins a translated word with the room's id, so localizeText, which binds a single
    // text, does not fit. The label is the context, as the callback writes to it.
    onLanguageChange(code, [this, code] {
        code->setText(textsOf<MeetingDetailsTexts>(this).meetingCode + u": "_s + m_room.roomId);
    });
    auto *glyph = new ui::SvgIcon(ui::KelvaraIcons::copy_alt.asset(), {}, 20);
    glyph->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    fieldRow->addWidget(code, 1);
    fieldRow->addWidget(glyph);
    field->setOnTap([this] {
        if (m_services.copyMeetingCode)
            m_services.copyMeetingCode(this, m_room.roomId);
    });
    auto *copyLink = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                            ui::PriorityButtonStyle::primary);
    copyLink->setObjectName(u"copyMeetingLink"_s);
    copyLink->setButtonWidth(-1);
    localizeText(copyLink, &ui::PriorityButton::setLabel, &MeetingDetailsTexts::copyLink);
    copyLink->setOnTap([this] {
        if (m_services.copyRoomLink)
            m_services.copyRoomLink(this, m_room.roomId);
    });
    column->addWidget(title);
    column->addWidget(field);
    column->addWidget(copyLink);
    column->addStretch();
    return panel;
}

// Brings the whole page in line with one state. It can run at any time after construction and
// works from the given state alone, apart from the guard in renderRecordings. The three loads are
// judged by their own statuses, so one block can show a spinner while another already has its
// content.
void MeetingDetailsPage::render(const MeetingDetailsState &state)
{
    const MeetingDetailsTexts &texts = textsOf<MeetingDetailsTexts>(this);
    const bool filtered = state.selectedFilterDate.has_value();
    m_dateChip->setVisible(filtered);
    // Day, month and year with leading zeros: 5 March 2024 shows as 05.03.2024.
    if (filtered)
        m_dateChipText->setText(state.selectedFilterDate->toString(u"dd.MM.yyyy"_s));
    const auto &sessions = state.roomSessions.sessions;
    m_lastCall->setVisible(!filtered);
    // The first session in the list is taken as the last call, which relies on the order of the
    // list. The check for an empty list must come before first().
    m_lastCall->setText(
        sessions.isEmpty() ? QString() : lastCallText(sessions.first(), m_services.now(), texts));
    m_webinarTag->setVisible(!filtered && m_room.roomType == models::RoomType::webinar);

    // A load that has not begun counts as loading, so the page opens on the spinner and not on an
    // empty strip.
    const bool sessionsLoading =
        isInitial(state.roomSessionsStatus) || isLoading(state.roomSessionsStatus);
    // Only a load that succeeded may say there are no sessions; after any other ending the strip
    // is shown with whatever the state holds.
    const bool noSessions = isSucceeded(state.roomSessionsStatus) && sessions.isEmpty();
    m_sessionsLoading->setVisible(sessionsLoading);
    m_noSessions->setVisible(noSessions);
    m_strip->setVisible(!sessionsLoading && !noSessions);
    m_strip->setSessions(sessions, state.selectedSession);

    renderRecordings(state);
    m_participantsFrame->setVisible(state.selectedSession.has_value());
    const bool participantsLoading =
        isInitial(state.participantsStatus) || isLoading(state.participantsStatus);
    m_participantsLoading->setVisible(participantsLoading);
    m_participantsContent->setVisible(!participantsLoading);
}

// Rebuilds the recordings block from nothing, but only when its status or its records have
// changed. Other changes of the state, such as participants arriving, leave the rows as they are.
void MeetingDetailsPage::renderRecordings(const MeetingDetailsState &state)
{
    // The status is compared by its index, that is by which kind it is, without the data it may
    // carry. m_recordsShown starts empty, so the first call does build the block.
    auto shown = std::make_pair(state.roomRecordsStatus.index(), state.roomRecords);
    if (m_recordsShown == shown)
        return;
    m_recordsShown = std::move(shown);
    QLayout *column = m_recordings->layout();
    // takeAt hands over the layout item but not the widget in it, so both have to be deleted. The
    // widget goes through deleteLater, which keeps it alive until control is back in the event
    // loop, in case one of its handlers is still running.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *gone = item->widget())
            gone->deleteLater();
        delete item;
    }
    if (isInitial(state.roomRecordsStatus) || isLoading(state.roomRecordsStatus)) {
        column->addWidget(centredSpinner(100));
        return;
    }
    const MeetingDetailsTexts &texts = textsOf<MeetingDetailsTexts>(this);
    auto *title = label(medium16);
    title->setText(texts.recording);
    column->addWidget(title);
    const auto &records = state.roomRecords.records;
    if (records.isEmpty()) {
        auto *none = label(regular14, true);
        none->setObjectName(u"noRecordings"_s);
        none->setText(texts.noRecordings);
        column->addWidget(none);
        return;
    }
    // Object names count from 0 and the shown titles from 1: the row named "recording:0" carries
    // the number 1.
    for (qsizetype i = 0; i < records.size(); ++i) {
        const models::RoomRecordModel &record = records.at(i);
        auto *row = new QWidget;
        row->setObjectName(u"recording:"_s + QString::number(i));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 16, 0, 0);
        line->setSpacing(4);
        auto *lines = new QVBoxLayout;
        auto *name = label(regular14);
        name->setText(texts.recording + u' ' + QString::number(i + 1));
        lines->addWidget(name);
        // A recording without times gets no second line, so no empty label takes up space.
        if (const QString times = recordingTimesText(record); !times.isEmpty()) {
            auto *subtitle = label(regular14, true);
            subtitle->setObjectName(u"recordingTimes"_s);
            subtitle->setText(times);
            lines->addWidget(subtitle);
        }
        auto *download = new ui::SvgIconButton(ui::KelvaraIcons::download_alt.asset(), 24);
        download->setObjectName(u"recordingDownload"_s);
        download->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        // The address is copied into the handler, since the record belongs to a state that may be
        // replaced before the tap.
        download->setOnTap([this, address = record.recordUrl.value_or(QString())] {
            if (m_services.openRecording)
                m_services.openRecording(address);
        });
        line->addLayout(lines, 1);
        line->addWidget(download);
        column->addWidget(row);
    }
}

} // namespace kelvara::meetings
