/*
 * Collects a count, a day and a time for a new batch of links. The day and time fields are
 * read-only and filled by picker dialogs: a choice goes to the shared bloc and is also written
 * into the field, while the count lives only in its field until create() reads it. create() checks
 * the count's text together with the date and time held by the bloc, marks what fails, and adds
 * the creation event only when all three pass. While the bloc reports that request as loading, the
 * button is shown busy.
 */
#include "features/meetings/ui/unique_links_page_form.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/meetings/ui/link_quantity_formatter.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/date_picker_dialog.h"
#include "ui_kit/dialogs/time_picker_dialog.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
constexpr int kDaysAhead = 365;

// The text is named by a pointer to a member of UniqueLinksTexts, so localizeText can look it up
// in the table of the language in use. Font and colour are likewise given as functions of the
// widget and not as fixed values.
ui::KitLabel *label(QString UniqueLinksTexts::*text, bool secondary)
{
    auto *shown = new ui::KitLabel(
        {},
        [secondary](const QWidget *w) {
            return secondary ? ui::appTextStylesOf(w).regular12 : ui::appTextStylesOf(w).medium14;
        },
        [secondary](const QWidget *w) {
            return secondary ? ui::appUiColorsOf(w).textSecondary
                             : ui::appUiColorsOf(w).textPrimary;
        });
    return localizeText(shown, &ui::KitLabel::setText, text);
}

ui::AppTextField *pickerField(const QString &name, QString UniqueLinksTexts::*title,
                              QString UniqueLinksTexts::*hint, const QString &iconAsset,
                              std::function<void()> pick)
{
    auto *field = new ui::AppTextField({.readOnly = true, .keepMessageLine = true});
    field->setObjectName(name);
    localizeText(field, &ui::AppTextField::setLabel, title);
    localizeText(field, &ui::AppTextField::setHint, hint);
    auto *icon = new ui::SvgIconButton(iconAsset, 20);
    icon->setObjectName(name + u"Pick"_s);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    // The icon gets a copy of the callback and the field takes the original by move, so this line
    // has to stay ahead of the move. Both then open the same picker.
    icon->setOnTap(pick);
    field->addTrailing(icon);
    field->setOnTap(std::move(pick));
    return field;
}

} // namespace

// The picker lambdas capture this while members are still being set up; they are only stored here
// and run on a later tap. The form shares ownership of the bloc, so the bloc lives at least as
// long as the form does.
UniqueLinksPageForm::UniqueLinksPageForm(QString roomId, std::shared_ptr<UniqueLinksBloc> links,
                                         std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent)
    , m_roomId(std::move(roomId))
    , m_links(std::move(links))
    , m_now(std::move(now))
    , m_count(
          new ui::AppTextField({.keepMessageLine = true, .formatters = {linkQuantityFormatter()}}))
    , m_date(pickerField(u"linksDate"_s, &UniqueLinksTexts::date, &UniqueLinksTexts::selectDate,
                         u"assets/new_icons/size20/ic_calendar.svg"_s, [this] { pickDate(); }))
    , m_time(pickerField(u"linksTime"_s, &UniqueLinksTexts::time, &UniqueLinksTexts::pickTime,
                         u"assets/new_icons/size20/ic_clock.svg"_s, [this] { pickTime(); }))
    , m_create(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::primary))
{
    setObjectName(u"uniqueLinksForm"_s);
    m_count->setObjectName(u"linksCount"_s);
    localizeText(m_count, &ui::AppTextField::setLabel, &UniqueLinksTexts::howMany);
    auto *hide = new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20);
    hide->setObjectName(u"linksFormClose"_s);
    hide->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    hide->setOnTap([this] { m_links->add(event::ToggleGenerateLinksForm{}); });
    m_create->setObjectName(u"linksCreate"_s);
    localizeText(m_create, &ui::PriorityButton::setLabel, &UniqueLinksTexts::create);
    m_create->setOnTap([this] { create(); });

    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    pickers->addWidget(m_date, 1);
    pickers->addWidget(m_time, 1);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(hide);
    actions->addWidget(m_create);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_count);
    column->addWidget(label(&UniqueLinksTexts::howManyHint, true));
    column->addWidget(label(&UniqueLinksTexts::validUntil, false));
    column->addLayout(pickers);
    column->addLayout(actions);

    m_links->watch(this, [this](const models::UniqueLinksBlocState &s) {
        m_create->setBusyState(isLoading(s.createInvitesStatus));
    });
}

void UniqueLinksPageForm::pickDate()
{
    // The day is taken in local time: at UTC+3, 22:30 UTC on 1 May already counts as 2 May. The
    // picker gets today and today plus 365 days, for example 10 March 2025 and 10 March 2026.
    const QDate today = m_now().toLocalTime().date();
    ui::pickDateRange(this, today, today, today.addDays(kDaysAhead),
                      [self = QPointer(this)](std::optional<QDate> day) {
                          // The page may delete the form while the dialog is open, and the guarded
                          // pointer is then null. A callback without a day leaves the earlier
                          // choice untouched.
                          if (!self || !day)
                              return;
                          // The state, not the field's text, is what create() checks, so both must
                          // be updated together. The empty time makes the value midnight of that
                          // day; the hour is sent separately by pickTime().
                          self->m_links->add(event::SetLinkExpiredDate{QDateTime(*day, {})});
                          self->m_date->setText(day->toString(u"dd.MM.yyyy"_s));
                          self->m_date->setErrorText(std::nullopt);
                      });
}

void UniqueLinksPageForm::pickTime()
{
    ui::pickTime24(this, m_now().toLocalTime().time(),
                   [self = QPointer(this)](std::optional<QTime> time) {
                       if (!self || !time)
                           return;
                       self->m_links->add(event::SetLinkExpiredTime{*time});
                       self->m_time->setText(time->toString(u"HH:mm"_s));
                       // Clears the mark an earlier create() may have left, without waiting for
                       // the next press.
                       self->m_time->setErrorText(std::nullopt);
                   });
}

void UniqueLinksPageForm::create()
{
    const UniqueLinksTexts &texts = textsOf<UniqueLinksTexts>(this);
    const models::UniqueLinksBlocState &state = m_links->state();
    const QString count = m_count->text();
    // The count stays text for this check, so an empty field and "0" are both refused before
    // toInt() is reached.
    const bool counted = !count.isEmpty() && count != u"0"_s;
    const auto expiry = UniqueLinksBloc::expiryOf(state);
    // An expiry already past would issue links nobody can use: the time is asked for again.
    const bool timed = state.linkExpiredTime && (!expiry || *expiry > m_now().toLocalTime());
    // All three fields are set before the decision below, so one press marks everything that is
    // missing and clears the marks of what has been put right.
    m_count->setErrorText(counted ? std::nullopt : std::optional(texts.specifyCount));
    m_date->setErrorText(state.linkExpiredDate ? std::nullopt : std::optional(texts.enterDate));
    m_time->setErrorText(timed ? std::nullopt : std::optional(texts.enterTime));
    if (counted && state.linkExpiredDate && timed)
        m_links->add(event::CreateInvites{m_roomId, count.toInt()});
}

} // namespace kelvara::meetings
