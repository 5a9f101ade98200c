/*
 * Shows the form that plans a meeting or a broadcast and keeps it in step with a bloc. User
 * actions become events passed through send; the states the bloc reports come back to render,
 * which updates the widgets. The range, repeat days, type and addresses are thus owned by the
 * state, while the name, description and half-typed times stay in the widgets until submit reads
 * them. Rows of varying content are torn down and rebuilt, and remembered copies of what is on
 * show spare them when nothing there changed. Blocks left out by the setup are skipped by testing
 * their pointers.
 */
#include "features/meetings/ui/schedule_meeting_dialog.h"

#include "base/time/wall_clock.h"
#include "core/texts/email_address.h"
#include "core/texts/localized_texts.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/schedule_texts.h"
#include "features/meetings/domain/schedule_times.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/date_picker_dialog.h"
#include "ui_kit/text/input_formatters.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::schedule_meeting_event;
using models::DayOfWeek;
using models::MeetingRoomType;
using models::ScheduleMeetingType;

// Reach of the date pickers, counted from the earliest day they offer: today for the start, the
// start day for the end and for the repeat limit. From 1 March 2025 it ends on 26 November 2027.
constexpr int kPickAheadDays = 1000;
// Days from the start to the repeat limit proposed while none is chosen: a start on 10 June
// proposes 10 July.
constexpr int kDefaultRepeatDays = 30;

QString dateText(const QDateTime &at)
{
    return at.toString(u"dd.MM.yyyy"_s);
}
QString timeText(const QDateTime &at)
{
    return at.toString(u"HH:mm"_s);
}

// Style and colour are passed as functions of the widget rather than as values, so they come from
// the theme that applies to that label.
ui::KitLabel *label(QWidget *parent, bool heading = false)
{
    return new ui::KitLabel(
        {},
        [heading](const QWidget *w) {
            return heading ? ui::appTextStylesOf(w).medium18 : ui::appTextStylesOf(w).regular14;
        },
        [heading](const QWidget *w) {
            return heading ? ui::appColorsOf(w).textPrimary : ui::appColorsOf(w).textSecondary;
        },
        parent);
}

ui::KitLabel *errorLabel(QWidget *parent)
{
    return new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appColorsOf(w).errorRed; }, parent);
}

// The weekday's short name in the form's language, capitalised; 1 January 2024 was a Monday.
QString weekdayChipLabel(DayOfWeek day, Language language)
{
    // Any language other than Russian takes the English names.
    const QLocale locale(language == Language::ru ? QLocale::Russian : QLocale::English);
    // The enum's number serves as the day of the month, so it has to run from 1 for Monday to 7
    // for Sunday: 3 gives 3 January 2024, a Wednesday.
    const QString name = locale.toString(QDate(2024, 1, int(day)), u"ddd"_s);
    return name.left(1).toUpper() + name.mid(1);
}

std::vector<ui::DropdownItem> timeItems(const QStringList &options)
{
    std::vector<ui::DropdownItem> items;
    items.reserve(options.size());
    for (const QString &option : options)
        items.push_back({option, option});
    return items;
}

// An editable dropdown without chevron or check mark: a time can be picked from the list or typed
// freely. The list starts empty and is filled by renderRange once a range is known.
ui::AppDropdown *timeField(const QString &name, QWidget *parent)
{
    ui::AppDropdown::Options options;
    options.hint = u"--:--"_s;
    options.editable = true;
    options.showChevron = false;
    options.showCheckmark = false;
    options.formatter = [](const QString &before, const QString &after) {
        const auto edited = formatTimeText(before, after);
        // When the edit is refused the earlier text is returned, so the keystroke has no effect.
        return edited ? edited->text : before;
    };
    auto *field = new ui::AppDropdown({}, {}, options, parent);
    field->setObjectName(name);
    field->setFixedWidth(96);
    return field;
}

// Finds the line edit inside the dropdown by its object name. The result is null when there is no
// child of that name, so callers check it before use.
QLineEdit *editorOf(ui::AppDropdown *field)
{
    return field->findChild<QLineEdit *>(u"dropdownEditor"_s);
}

// What a time field shows: typed, or a time that is not one of its options.
QString timeTextOf(ui::AppDropdown *field)
{
    const QLineEdit *editor = editorOf(field);
    return editor ? editor->text() : field->boxText();
}

// Shows text in a time field whether or not it is one of the offered half hours.
void showTime(ui::AppDropdown *field, const QString &text)
{
    // The value goes first, then the editor is corrected if it shows something else, as for a time
    // such as 10:17 that is not on a half-hour list. QLineEdit::setText does not emit textEdited,
    // so this correction is not sent back to the bloc as if the user had typed it.
    field->setValue(text);
    if (QLineEdit *editor = editorOf(field); editor && editor->text() != text)
        editor->setText(text);
}

// The field is read-only: a tap opens a picker, and the text changes only when a state is
// rendered.
ui::AppTextField *dateField(const QString &name, std::function<void()> onTap, QWidget *parent)
{
    auto *field = new ui::AppTextField({.readOnly = true}, parent);
    field->setObjectName(name);
    field->setOnTap(std::move(onTap));
    field->setFixedWidth(150);
    return field;
}

// Empties a row rebuilt from the state; a control may be taken away from inside its own tap.
void clearRow(QLayout *row)
{
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // Stretches have no widget and go with their item.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater leaves the widget alive until control returns to the event loop; hiding
            // it keeps the old control from showing beside its replacement meanwhile.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// A check box with its label beside it, in the form's language.
std::pair<QWidget *, ui::LabeledCheckbox *>
checkRow(const QString &name, QString ScheduleTexts::*text, std::function<void()> onToggle)
{
    auto *row = new QWidget;
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *box = new ui::LabeledCheckbox(false, {}, row);
    box->setObjectName(name);
    // The new value is ignored because the events are toggles. The state decides what is checked,
    // and render writes it back to the box.
    box->setOnChanged([onToggle = std::move(onToggle)](bool) { onToggle(); });
    auto *caption = label(row, true);
    caption->setObjectName(name + u"Label"_s);
    localizeText(caption, &ui::KitLabel::setText, text);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(box);
    layout->addWidget(caption);
    layout->addStretch();
    return {row, box};
}

// Names a widget and returns it with its own type, so that it can be created and named in one
// expression, as the constructor's initialiser list needs.
template <class Field> Field *named(Field *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Builds the whole form first, then subscribes to the bloc and only then sends the first event.
// render uses the time fields, check boxes and repeat section without testing them, so they must
// exist before a state can arrive.
ScheduleMeetingDialog::ScheduleMeetingDialog(std::shared_ptr<ScheduleMeetingBloc> bloc,
                                             ScheduleSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
    , m_setup(std::move(setup))
    , m_title(named(new ui::KitLabel(
                        {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium28; },
                        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }),
                    u"scheduleTitle"_s))
    , m_subtitle(named(label(nullptr), u"scheduleSubtitle"_s))
    , m_name(named(new ui::AppTextField(
                       {.maxLength = 50,
                        .formatters = {ui::textFieldFormatterB(), ui::maxLengthFormatter(50)}}),
                   u"scheduleName"_s))
    , m_addDescription(named(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                                    ui::PriorityButtonStyle::secondary),
                             u"scheduleAddDescription"_s))
    , m_description(named(new ui::AppTextField({.minLines = 3,
                                                .maxLines = 5,
                                                .maxLength = 200,
                                                .formatters = {ui::maxLengthFormatter(200)}}),
                          u"scheduleDescription"_s))
    , m_submit(named(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                            ui::PriorityButtonStyle::primary),
                     u"scheduleSubmit"_s))
{
    setObjectName(u"ScheduleMeetingDialog"_s);
    m_name->setText(m_setup.initialName);
    m_description->hide();
    m_addDescription->setOnTap([this] { send(event::AddDescription{}); });
    connect(m_name, &ui::AppTextField::textChanged, this, [this] {
        // An edit withdraws the name error set by submit. The remembered text doubles as the flag
        // that an error is on show, so ordinary typing does not touch the error line.
        if (m_nameError) {
            m_nameError.reset();
            m_name->setErrorText(std::nullopt);
        }
    });
    auto [allDayRow, allDay] = checkRow(u"scheduleAllDay"_s, &ScheduleTexts::allDay,
                                        [this] { send(event::ToggleIsAllDay{}); });
    auto [repeatRow, repeat] = checkRow(u"scheduleRepeat"_s, &ScheduleTexts::repeat,
                                        [this] { send(event::ToggleIsRepeated{}); });
    m_allDay = allDay;
    m_repeat = repeat;
    m_submit->setButtonWidth(-1);
    m_submit->setOnTap([this] { submit(); });

    auto *body = m_body = new QWidget;
    body->setObjectName(u"scheduleBody"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(m_title);
    // A broadcast has no visible subtitle, yet renderTexts writes to the label for both kinds.
    // Giving it the body as parent lets it be destroyed with the form although no layout holds it.
    if (m_setup.kind != MeetingRoomType::broadcast) {
        column->addWidget(m_subtitle);
    } else {
        m_subtitle->setParent(body); // kept for its texts, never shown
        m_subtitle->hide();
    }
    column->addWidget(m_name);
    column->addWidget(m_addDescription, 0, Qt::AlignLeft);
    column->addWidget(m_description);
    column->addWidget(timeRow());
    auto *checks = new QHBoxLayout;
    checks->setSpacing(24);
    checks->addWidget(allDayRow);
    checks->addWidget(repeatRow);
    checks->addStretch();
    column->addLayout(checks);
    column->addWidget(repeatSection());
    // The feature flags and the sign-in are read once, while the form is built. A later change
    // does not add or remove these blocks in an open form.
    if (m_setup.isFeatureEnabled(u"planningParticipants"_s))
        column->addWidget(participantsBlock());
    if (m_setup.isSignedInWithZq)
        column->addWidget(typeBlock());
    // The waiting room switch is offered for kinds other than a broadcast and only with its
    // feature on; render tests the pointer before setting it.
    if (m_setup.kind != MeetingRoomType::broadcast && m_setup.isFeatureEnabled(u"waitingRoom"_s)) {
        auto *row = new QHBoxLayout;
        auto *text = named(label(body, true), u"scheduleWaitingRoomLabel"_s);
        localizeText(text, &ui::KitLabel::setText, &ScheduleTexts::waitingRoom);
        m_waitingRoom = named(new ui::AppSwitch(false, body), u"scheduleWaitingRoom"_s);
        m_waitingRoom->setOnChanged([this](bool) { send(event::ToggleWaitingRoom{}); });
        row->addWidget(text);
        row->addStretch();
        row->addWidget(m_waitingRoom);
        column->addLayout(row);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // The back button exists only when the setup supplies a handler, so its tap can call the
    // function without a check. With equal stretch it shares the row with the submit button;
    // otherwise submit has the whole row.
    if (m_setup.onBack) {
        auto *back = named(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                  ui::PriorityButtonStyle::secondary, body),
                           u"scheduleBack"_s);
        back->setButtonWidth(-1);
        localizeText(back, &ui::PriorityButton::setLabel, &ScheduleTexts::back);
        back->setOnTap([this] { m_setup.onBack(); });
        buttons->addWidget(back, 1);
    }
    buttons->addWidget(m_submit, 1);
    column->addLayout(buttons);
    column->addStretch();

    // The form is taller than a small window: it scrolls inside the popup.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"scheduleScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, because QScrollArea turns automatic background filling on for the
    // widget it is given. Set earlier, this would be undone and the body would paint over what
    // lies behind the popup.
    body->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setMaximumWidth(770);

    // The watch comes before InitDateTimeRange is sent, so that the state this event produces
    // reaches render.
    m_bloc->watch(this, [this](const models::ScheduleMeetingState &state) { render(state); });
    onLanguageChange(this, [this] {
        renderTexts();
        // The remembered values are dropped because the type radios, duration radios and day chips
        // carry translated captions: the state may be unchanged, yet they have to be built again
        // in the new language.
        m_typesShownFor.reset();
        m_durationShownFor.reset();
        m_daysShown = false;
        render(m_bloc->state());
    });
    send(event::InitDateTimeRange{});
}

QSize ScheduleMeetingDialog::sizeHint() const
{
    // As tall as the whole form: the frame around it shrinks it to the window and it scrolls.
    return m_body->sizeHint();
}

// Builds the start and end fields with the error line below them. The block has no parent until
// the constructor adds it to the body's layout.
QWidget *ScheduleMeetingDialog::timeRow()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = named(label(block, true), u"scheduleTimeHeading"_s);
    localizeText(heading, &ui::KitLabel::setText, &ScheduleTexts::timeAndDate);
    m_startTime = timeField(u"scheduleStartTime"_s, block);
    m_endTime = timeField(u"scheduleEndTime"_s, block);
    m_startDate = dateField(
        u"scheduleStartDate"_s, [this] { pickStartDate(); }, block);
    m_endDate = dateField(
        u"scheduleEndDate"_s, [this] { pickEndDate(); }, block);
    m_timeError = named(errorLabel(block), u"scheduleTimeError"_s);
    // Connects a time field by both routes, a choice from the list and typing, and turns either
    // into the same kind of event. makeEvent is captured by value because the connections outlive
    // this function.
    const auto wire = [this](ui::AppDropdown *field, auto makeEvent) {
        field->setOnChanged(
            [this, makeEvent](const QVariant &chosen) { send(makeEvent(chosen.toString())); });
        if (QLineEdit *editor = editorOf(field))
            // After the field's own formatting, which is connected first.
            connect(editor, &QLineEdit::textEdited, this,
                    [this, field, makeEvent] { send(makeEvent(timeTextOf(field))); });
    };
    wire(m_startTime, [](const QString &text) { return event::StartTimeChange{text}; });
    wire(m_endTime, [](const QString &text) { return event::EndTimeChange{text}; });
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_startTime);
    row->addWidget(m_startDate);
    auto *dash = label(block);
    dash->setText(u"—"_s);
    row->addWidget(dash);
    row->addWidget(m_endTime);
    row->addWidget(m_endDate);
    row->addStretch();
    column->addWidget(heading);
    column->addLayout(row);
    column->addWidget(m_timeError);
    return block;
}

// Builds the frame of the repeat settings. The day chips and the duration radios are left as empty
// rows, which renderRepeat fills and later rebuilds from the state.
QWidget *ScheduleMeetingDialog::repeatSection()
{
    m_repeatSection = new QWidget;
    m_repeatSection->setObjectName(u"scheduleRepeatSection"_s);
    auto *column = new QVBoxLayout(m_repeatSection);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_dayChips = new QHBoxLayout;
    m_dayChips->setSpacing(8);
    column->addLayout(m_dayChips);
    auto [weekdaysRow, weekdays] = checkRow(u"scheduleWeekdays"_s, &ScheduleTexts::repeatOnWeekdays,
                                            [this] { send(event::ToggleWeekdays{}); });
    m_weekdays = weekdays;
    weekdaysRow->setParent(m_repeatSection);
    column->addWidget(weekdaysRow);
    auto *duration = named(label(m_repeatSection), u"scheduleRepeatDuration"_s);
    localizeText(duration, &ui::KitLabel::setText, &ScheduleTexts::repeatDuration);
    column->addWidget(duration);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    column->addLayout(row);
    m_durationRadios = new QHBoxLayout;
    m_durationRadios->setSpacing(16);
    row->addLayout(m_durationRadios);
    m_untilDate = dateField(
        u"scheduleUntilDate"_s, [this] { pickUntilDate(); }, m_repeatSection);
    m_untilDate->setMaximumWidth(154);
    row->addWidget(m_untilDate);
    row->addStretch();
    return m_repeatSection;
}

QWidget *ScheduleMeetingDialog::participantsBlock()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = named(label(block, true), u"scheduleParticipantsHeading"_s);
    localizeText(heading, &ui::KitLabel::setText, &ScheduleTexts::participants);
    // Only a broadcast explains its participants. The tip starts empty, and its text is set by the
    // language callback, so it follows the form's language.
    if (m_setup.kind == MeetingRoomType::broadcast) {
        auto *tip = ui::HintTooltip::attach(heading, {});
        onLanguageChange(heading, [heading, tip] {
            tip->setMessage(textsOf<ScheduleTexts>(heading).broadcastParticipantsTip);
        });
    }
    m_emailChips = new QHBoxLayout;
    m_emailChips->setSpacing(8);
    m_email = named(new ui::AppTextField({.formatters = {ui::textFieldFormatterB()}}, block),
                    u"scheduleEmail"_s);
    // Focus and key events go to the inner line edit, not to the field around it, so the filter is
    // installed there.
    m_email->input()->installEventFilter(this);
    connect(m_email, &ui::AppTextField::submitted, this, [this] { commitEmail(); });
    column->addWidget(heading);
    column->addLayout(m_emailChips);
    column->addWidget(m_email);
    return block;
}

// Only the heading and an empty column are made here; renderTypes adds the radios, since they
// depend on the chosen type.
QWidget *ScheduleMeetingDialog::typeBlock()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *heading = named(label(block, true), u"scheduleTypeHeading"_s);
    localizeText(heading, &ui::KitLabel::setText, &ScheduleTexts::meetingType);
    column->addWidget(heading);
    m_typeRow = new QVBoxLayout;
    m_typeRow->setSpacing(4);
    column->addLayout(m_typeRow);
    return block;
}

void ScheduleMeetingDialog::pickStartDate()
{
    // The day is taken in local time: near midnight the UTC date can be a different one, which
    // would shift the first day on offer.
    const QDate today = wallClockNow().toLocalTime().date();
    const auto &range = m_bloc->state().dateTimeRange;
    ui::pickDateRange(this, range ? range->start.date() : today, today,
                      today.addDays(kPickAheadDays), [this](std::optional<QDate> day) {
                          // A picker closed without a choice gives no day, and then nothing is
                          // sent. A chosen day travels as local midnight, the time of day being a
                          // filler.
                          if (day)
                              send(event::ChangeStartDate{QDateTime(*day, QTime(0, 0))});
                      });
}

void ScheduleMeetingDialog::pickEndDate()
{
    const QDate today = wallClockNow().toLocalTime().date();
    const auto &range = m_bloc->state().dateTimeRange;
    // With a range known, the end cannot be picked before the start day, and the reach is counted
    // from there. Without one there is no lower bound, and the picker ends 365 days from today.
    const std::optional<QDate> start =
        range ? std::optional(range->start.date()) : std::optional<QDate>();
    ui::pickDateRange(this, range ? range->end.date() : today, start,
                      start ? start->addDays(kPickAheadDays) : today.addDays(365),
                      [this](std::optional<QDate> day) {
                          if (day)
                              send(event::ChangeEndDate{QDateTime(*day, QTime(0, 0))});
                      });
}

void ScheduleMeetingDialog::pickUntilDate()
{
    const models::ScheduleMeetingState &state = m_bloc->state();
    const QDate start = state.dateTimeRange ? state.dateTimeRange->start.date()
                                            : wallClockNow().toLocalTime().date();
    // repeatDuration is a variant: get_if yields null for a repeat without an end, and the picker
    // then opens on the proposed day instead of a stored one.
    const auto *until = std::get_if<models::repeat_duration::Until>(&state.repeatDuration);
    const QDate initial = until ? until->date.date() : start.addDays(kDefaultRepeatDays);
    ui::pickDateRange(this, initial, start, start.addDays(kPickAheadDays),
                      [this](std::optional<QDate> day) {
                          if (day)
                              send(event::SetRepeatDuration{
                                  models::repeat_duration::Until{QDateTime(*day, QTime(0, 0))}});
                      });
}

bool ScheduleMeetingDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_email && watched == m_email->input()) {
        // Leaving the field commits the address just as Enter does. If Enter already did so, the
        // text is empty by now and commitEmail returns at once.
        if (event->type() == QEvent::FocusOut)
            commitEmail();
        // In an empty field, Backspace or Delete takes away the last address in display order.
        // While there is text the keys only edit it, and with no addresses last() must not be
        // called, hence the check.
        if (event->type() == QEvent::KeyPress && m_email->text().isEmpty()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) &&
                !m_bloc->emailsInOrder().isEmpty())
                send(event::RemoveEmail{m_bloc->emailsInOrder().last()});
        }
    }
    // The event is passed on in every case, so the line edit still gets its own focus and key
    // handling.
    return QWidget::eventFilter(watched, event);
}

void ScheduleMeetingDialog::commitEmail()
{
    const QString email = m_email->text().trimmed();
    if (email.isEmpty())
        return;
    // Only a valid address that is not yet listed is sent, but the field is emptied in either
    // case. Surrounding spaces are trimmed before both checks.
    if (isValidEmail(email) && !m_bloc->state().participantsEmails.contains(email))
        send(event::AddEmail{email});
    m_email->setText({});
}

// Stops with an error under the name if it is blank, and no event is sent. Otherwise the event
// carries the times as the fields show them, not as the range holds them, so text typed a moment
// ago is what the bloc receives.
void ScheduleMeetingDialog::submit()
{
    const ScheduleTexts &texts = textsOf<ScheduleTexts>(this);
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_nameError = m_setup.kind == MeetingRoomType::broadcast ? texts.broadcastNameRequired
                                                                 : texts.nameRequired;
        m_name->setErrorText(m_nameError);
        return;
    }
    // The owner is asked for at the moment of submitting, not when the form is built.
    const ScheduleOwner owner = m_setup.owner();
    send(event::ScheduleMeeting{owner.userId, name, timeTextOf(m_startTime).trimmed(),
                                timeTextOf(m_endTime).trimmed(), m_setup.kind,
                                m_description->text().trimmed(), owner.email});
}

void ScheduleMeetingDialog::render(const models::ScheduleMeetingState &state)
{
    renderRange(state.dateTimeRange);
    // Only the step into all-day mode writes these times. It comes after renderRange, which would
    // otherwise put the times of a range that moved in the same state over them.
    if (state.isAllDay && !m_wasAllDay) {
        showTime(m_startTime, u"00:00"_s);
        showTime(m_endTime, u"23:59"_s);
    }
    m_wasAllDay = state.isAllDay;
    m_startTime->setEnabled(!state.isAllDay);
    m_endTime->setEnabled(!state.isAllDay);
    // There is one error line for two fields, and a start failure takes precedence: the end's
    // message appears once the start is in order.
    const std::optional<Failure> &failure =
        state.startTimeFailure ? state.startTimeFailure : state.endTimeFailure;
    m_timeError->setText(failure ? messageFor(*failure, localizedTextsOf(this)) : QString());
    m_timeError->setVisible(failure.has_value());
    m_allDay->setValue(state.isAllDay);
    m_repeat->setValue(state.isRepeated);
    m_addDescription->setVisible(!state.hasDescription);
    m_description->setVisible(state.hasDescription);
    if (m_waitingRoom)
        m_waitingRoom->setValue(state.hasWaitingRoom);
    renderTypes(state.scheduleMeetingType);
    renderRepeat(state);
    renderEmails();
    m_submit->setBusyState(isLoading(state.status));
    // The exchange stands last in the condition, so short-circuiting sets the flag only when a
    // success with a result is really there. Later states that still hold that success do not
    // report it again. The callback is also the last step, so nothing here touches the form after
    // it.
    if (std::holds_alternative<RequestSuccess>(state.status) && state.scheduledMeetingResult &&
        !std::exchange(m_reported, true))
        m_setup.onScheduled(*state.scheduledMeetingResult);
}

void ScheduleMeetingDialog::renderRange(const std::optional<models::DateTimeRange> &range)
{
    if (!range)
        return;
    const QDateTime now = wallClockNow().toLocalTime();
    // Compared before m_shownRange is overwritten, since afterwards nothing would seem to have
    // moved. With no range shown yet, both ends count as moved.
    const bool startMoved = !m_shownRange || m_shownRange->start != range->start;
    const bool endMoved = !m_shownRange || m_shownRange->end != range->end;
    m_shownRange = range;
    m_startDate->setText(dateText(range->start));
    m_endDate->setText(dateText(range->end));
    // New lists only when they change: setting them shows the chosen value again, over what
    // is being typed.
    QStringList startOptions = timeOptionsForDate(range->start.date(), now);
    QStringList endOptions = timeOptionsForDate(
        range->end.date(), now,
        range->end.date() != now.date() ? std::optional(range->start.time()) : std::nullopt);
    if (startOptions != m_startOptions)
        m_startTime->setItems(timeItems(m_startOptions = std::move(startOptions)));
    if (endOptions != m_endOptions)
        m_endTime->setItems(timeItems(m_endOptions = std::move(endOptions)));
    // Follows setItems, which shows the old choice again. An end that has not moved is left alone,
    // so a state caused by another control does not replace a half-typed time.
    if (startMoved)
        showTime(m_startTime, timeText(range->start));
    if (endMoved)
        showTime(m_endTime, timeText(range->end));
}

void ScheduleMeetingDialog::renderRepeat(const models::ScheduleMeetingState &state)
{
    m_repeatSection->setVisible(state.isRepeated);
    // Five distinct days with neither Saturday nor Sunday can only be Monday to Friday. Monday to
    // Thursday plus Saturday also makes five, but leaves the box unchecked.
    m_weekdays->setValue(state.repeatAt.size() == 5 &&
                         !state.repeatAt.contains(DayOfWeek::saturday) &&
                         !state.repeatAt.contains(DayOfWeek::sunday));
    // The flag is needed besides the comparison: an empty set of days could equal the remembered
    // one before any chip exists, and after a language change the same days need new names.
    if (!m_daysShown || state.repeatAt != m_shownDays) {
        m_daysShown = true;
        m_shownDays = state.repeatAt;
        clearRow(m_dayChips);
        for (int d = int(DayOfWeek::monday); d <= int(DayOfWeek::sunday); ++d) {
            const auto day = DayOfWeek(d);
            auto *chip = new ui::RemovableChip(weekdayChipLabel(day, languageOf(this)),
                                               state.repeatAt.contains(day), {}, m_repeatSection);
            chip->setObjectName(u"scheduleDay:"_s + QString::number(d));
            chip->setOnTap([this, day] { send(event::ToggleRepeatingDay{day}); });
            m_dayChips->addWidget(chip);
        }
        m_dayChips->addStretch();
    }
    const auto *until = std::get_if<models::repeat_duration::Until>(&state.repeatDuration);
    const QDateTime rangeStart =
        state.dateTimeRange ? state.dateTimeRange->start : wallClockNow().toLocalTime();
    m_untilDate->setText(dateText(until ? until->date : rangeStart.addDays(kDefaultRepeatDays)));
    // The date stays visible for an endless repeat, showing the proposed day, but can be changed
    // only while a limit is chosen. Both this and the text are updated ahead of the early return
    // below, as they can change while the radios do not.
    m_untilDate->setEnabledField(until != nullptr);
    // A radio takes its group once: the two are rebuilt when the choice changes.
    const std::pair<bool, Language> shownFor{until != nullptr, languageOf(this)};
    if (m_durationShownFor == shownFor)
        return;
    m_durationShownFor = shownFor;
    clearRow(m_durationRadios);
    const ScheduleTexts &texts = textsOf<ScheduleTexts>(this);
    // The group holds the value of the chosen radio, so it has to agree with the selected flag
    // passed beside it.
    const QString group = until ? u"until"_s : u"always"_s;
    auto *always =
        named(new ui::LabeledRadio(u"always"_s, group, !until, texts.always, m_repeatSection),
              u"scheduleRepeatAlways"_s);
    auto *untilRadio = named(
        new ui::LabeledRadio(u"until"_s, group, until != nullptr, texts.until, m_repeatSection),
        u"scheduleRepeatUntil"_s);
    always->setOnChanged([this](const std::optional<QString> &) {
        send(event::SetRepeatDuration{models::repeat_duration::Always{}});
    });
    untilRadio->setOnChanged([this, rangeStart](const std::optional<QString> &) {
        send(event::SetRepeatDuration{
            models::repeat_duration::Until{rangeStart.addDays(kDefaultRepeatDays)}});
    });
    m_durationRadios->addWidget(always);
    m_durationRadios->addWidget(untilRadio);
}

void ScheduleMeetingDialog::renderTypes(ScheduleMeetingType chosen)
{
    if (!m_typeRow)
        return;
    const std::pair<ScheduleMeetingType, Language> shownFor{chosen, languageOf(this)};
    // Chosen type and language together determine everything in this row, so an equal pair means
    // the radios on show are still right.
    if (m_typesShownFor == shownFor)
        return;
    m_typesShownFor = shownFor;
    clearRow(m_typeRow);
    const ScheduleTexts &texts = textsOf<ScheduleTexts>(this);
    const bool broadcast = m_setup.kind == MeetingRoomType::broadcast;
    // A meeting offers open, private and authorised-only; a broadcast offers standard and
    // authorised-only, the first entry being the same type under another caption.
    std::vector<std::pair<ScheduleMeetingType, QString>> types{
        {ScheduleMeetingType::standard, broadcast ? texts.typeStandard : texts.typeOpen}};
    if (!broadcast)
        types.emplace_back(ScheduleMeetingType::private_, texts.typePrivate);
    types.emplace_back(ScheduleMeetingType::zqAuthOnly, texts.typeAuthorizedOnly);
    // The number of the chosen type serves as the group, and each radio's value is the number of
    // its own type, so exactly the matching radio belongs to the selection.
    const QString group = QString::number(int(chosen));
    for (const auto &[type, caption] : types) {
        const QString value = QString::number(int(type));
        auto *radio = new ui::LabeledRadio(value, group, type == chosen, caption);
        radio->setObjectName(u"scheduleType:"_s + value);
        if (type == ScheduleMeetingType::private_) {
            auto *info = new ui::SvgIconButton(u"assets/new_icons/size24/ic_info_circle.svg"_s, 20);
            info->setObjectName(u"scheduleTypePrivateInfo"_s);
            ui::HintTooltip::attach(info, texts.privateTip);
            radio->setHint(info);
        }
        radio->setOnChanged([this, type](const std::optional<QString> &) {
            send(event::ChangeScheduleMeetingType{type});
        });
        m_typeRow->addWidget(radio);
    }
}

void ScheduleMeetingDialog::renderEmails()
{
    // The ordered list is compared, not the set in the state, because the chips follow that order.
    // Without a participants block there is nothing to draw.
    if (!m_emailChips || m_shownEmails == m_bloc->emailsInOrder())
        return;
    m_shownEmails = m_bloc->emailsInOrder();
    clearRow(m_emailChips);
    for (const QString &email : m_shownEmails) {
        auto *chip =
            new ui::RemovableChip(email, false, ui::KelvaraIcons::close, m_email->parentWidget());
        chip->setObjectName(u"scheduleEmailChip:"_s + email);
        chip->setOnTap([this, email] { send(event::RemoveEmail{email}); });
        m_emailChips->addWidget(chip);
    }
    m_emailChips->addStretch();
    // The hint is shown only while there are no chips; removing the last one brings it back.
    m_email->setHint(m_shownEmails.isEmpty() ? textsOf<ScheduleTexts>(this).emailHint : QString());
}

// Sets the texts that depend on the kind of meeting or on what is shown; labels with one fixed
// text per language are bound by localizeText where they are created.
void ScheduleMeetingDialog::renderTexts()
{
    const ScheduleTexts &texts = textsOf<ScheduleTexts>(this);
    const bool broadcast = m_setup.kind == MeetingRoomType::broadcast;
    m_title->setText(broadcast ? texts.broadcastTitle : texts.title);
    m_subtitle->setText(texts.subtitle);
    m_name->setLabel(broadcast ? texts.broadcastName : texts.meetingName);
    m_name->setHint(texts.nameHint);
    m_addDescription->setLabel(texts.addDescription);
    m_description->setLabel(texts.description);
    m_description->setHint(texts.descriptionHint);
    m_submit->setLabel(broadcast ? texts.save : texts.scheduleMeeting);
    if (m_email)
        m_email->setHint(m_shownEmails.isEmpty() ? texts.emailHint : QString());
}

// The form's one way of changing the bloc. A new control should send an event here and let render
// show the outcome, rather than set other widgets itself.
void ScheduleMeetingDialog::send(const models::ScheduleMeetingEvent &event)
{
    m_bloc->add(event);
}

} // namespace kelvara::meetings
