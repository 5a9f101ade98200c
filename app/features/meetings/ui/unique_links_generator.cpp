/*
 * Builds the form that issues invitation links for one room and keeps it in step with the links
 * bloc. Taps and picked values go out as events; the button, the list and the expiry text are set
 * by watchers on the bloc's state. One button serves both steps: with no links it checks the
 * fields and asks for a batch, with links present it asks for their deletion. The rows are rebuilt
 * only when the links or the copied ones differ from those last shown, or after a language change.
 */
#include "features/meetings/ui/unique_links_generator.h"

#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/meetings/ui/link_quantity_formatter.h"
#include "features/meetings/ui/themed_label.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/date_picker_dialog.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/dialogs/time_picker_dialog.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
// The last day on offer is today plus this: opened on 1 January 2025, the picker reaches 1 January
// 2026.
constexpr int kDaysAhead = 365;

} // namespace

// Members are initialised in their declared order, so m_list has to stay declared before
// m_listColumn, which is built on it. The body reads m_services, as the parameter has been moved
// from.
UniqueLinksGenerator::UniqueLinksGenerator(QString roomId, Services services, QWidget *parent)
    : QWidget(parent)
    , m_roomId(std::move(roomId))
    , m_services(std::move(services))
    , m_expiry(new ui::AppTextField({.readOnly = true, .keepMessageLine = true}))
    , m_quantity(
          new ui::AppTextField({.keepMessageLine = true, .formatters = {linkQuantityFormatter()}}))
    , m_list(new QWidget)
    , m_listColumn(new QVBoxLayout(m_list))
    , m_button(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::primary))
{
    setObjectName(u"uniqueLinksGenerator"_s);
    auto *title =
        themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).medium16; }, false);
    auto *subtitle =
        themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).regular14; }, true);
    localizeText(title, &ui::KitLabel::setText, &UniqueLinksTexts::generatorTitle);
    localizeText(subtitle, &ui::KitLabel::setText, &UniqueLinksTexts::generatorSubtitle);
    m_expiry->setObjectName(u"linkExpiry"_s);
    localizeText(m_expiry, &ui::AppTextField::setLabel, &UniqueLinksTexts::expiryLabel);
    localizeText(m_expiry, &ui::AppTextField::setHint, &UniqueLinksTexts::selectDate);
    auto *calendar = new ui::SvgIconButton(ui::KelvaraIcons::icon_calendar.asset(), 20);
    calendar->setObjectName(u"linkExpiryPick"_s);
    calendar->setOnTap([this] { pickExpiry(); });
    m_expiry->addTrailing(calendar);
    // The field takes no typing, so a tap on it opens the same pickers as the calendar icon.
    m_expiry->setOnTap([this] { pickExpiry(); });
    m_quantity->setObjectName(u"linkQuantity"_s);
    localizeText(m_quantity, &ui::AppTextField::setLabel, &UniqueLinksTexts::quantity);
    localizeText(m_quantity, &ui::AppTextField::setHint, &UniqueLinksTexts::upTo100);
    m_list->setObjectName(u"uniqueLinksList"_s);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(8);
    m_button->setObjectName(u"uniqueLinksButton"_s);
    m_button->setButtonWidth(-1);
    m_button->setOnTap([this] { press(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addWidget(m_expiry);
    column->addWidget(m_quantity);
    column->addWidget(m_list);
    column->addWidget(m_button);
    column->addStretch();

    connect(m_quantity, &ui::AppTextField::textChanged, this, [this] { clearErrors(); });
    connect(m_expiry, &ui::AppTextField::textChanged, this, [this] { clearErrors(); });
    UniqueLinksBloc &links = *m_services.links;
    links.watch(this, [this](const models::UniqueLinksBlocState &s) { render(s); });
    // The field is filled from the bloc's state and not by the pickers, so it shows what was kept.
    // Only the day appears, as 31.12.2025, though a time was picked too; with no expiry in the
    // state the text is left alone.
    links.watch(this, &UniqueLinksBloc::expiryOf, [this](const std::optional<QDateTime> &expiry) {
        if (expiry)
            m_expiry->setText(expiry->toString(u"dd.MM.yyyy"_s));
    });
    // A batch issued empties both fields.
    links.watch(
        this,
        [](const models::UniqueLinksBlocState &s) { return isSucceeded(s.createInvitesStatus); },
        [this](bool issued) {
            // Only the turn to success empties the fields; a return to false must not wipe what is
            // being entered for the next batch.
            if (!issued)
                return;
            m_expiry->setText({});
            m_quantity->setText({});
        });
    // The repository's refusal ("Failed to create unique links") in the app's error dialog.
    links.effects(this, [this](const models::UniqueLinksBlocEffect &effect) {
        // The language is asked for when the failure arrives, so the dialog follows a change made
        // since the widget was built.
        const auto &shown = std::get<models::unique_links_effect::ShowErrorDialog>(effect);
        ui::showErrorDialog(this, messageFor(shown.failure, LocalizedTexts(languageOf(this))));
    });
    onLanguageChange(this, [this] {
        // The links do not change with the language, so without this reset renderLinks() would see
        // equal lists, return early and leave the rows with the old "until" text.
        m_linksShown.reset();
        render(m_services.links->state());
    });
}

// Runs two dialogs in turn, the time picker opening from the date picker's callback. A missing day
// or time ends it there with nothing sent to the bloc. The QPointer turns null if this widget is
// destroyed while a dialog is open, and both callbacks test it before touching a member.
void UniqueLinksGenerator::pickExpiry()
{
    const QDate today = m_services.now().toLocalTime().date();
    ui::pickDateRange(this, today, today, today.addDays(kDaysAhead),
                      [self = QPointer(this)](std::optional<QDate> day) {
                          if (!self || !day)
                              return;
                          ui::pickTime24(
                              self, self->m_services.now().toLocalTime().time(),
                              [self, day = *day](std::optional<QTime> time) {
                                  if (!self || !time)
                                      return;
                                  // An expiry already past is no expiry: nothing is kept.
                                  if (QDateTime(day, *time) <= self->m_services.now().toLocalTime())
                                      return;
                                  // The bloc takes day and time apart: 31 December at 23:59 goes
                                  // out as that day at midnight, then as 23:59. The check above
                                  // has to come before both events, or a refused choice would
                                  // leave half an expiry behind.
                                  self->m_services.links->add(
                                      event::SetLinkExpiredDate{QDateTime(day, QTime(0, 0))});
                                  self->m_services.links->add(event::SetLinkExpiredTime{*time});
                              });
                      });
}

// Runs on a change to either field and clears both, since press() marks both together.
void UniqueLinksGenerator::clearErrors()
{
    m_expiry->setErrorText(std::nullopt);
    m_quantity->setErrorText(std::nullopt);
}

void UniqueLinksGenerator::press()
{
    const models::UniqueLinksBlocState &state = m_services.links->state();
    // The same test picks the label in render(), so the two have to change together, or the button
    // would do something other than what it says.
    if (!state.invites.isEmpty()) {
        m_services.links->add(event::DeleteInvites{m_roomId, true});
        return;
    }
    // toInt() gives 0 for empty or non-numeric text, so one comparison rejects these along with 0
    // and negatives: "25" with an expiry asks for 25 links, an empty field falls through to the
    // errors.
    const int count = m_quantity->text().toInt();
    if (count > 0 && UniqueLinksBloc::expiryOf(state)) {
        m_services.links->add(event::CreateInvites{m_roomId, count});
        return;
    }
    m_expiry->setErrorText(textsOf<UniqueLinksTexts>(this).mustBeFilled);
    m_quantity->setErrorText(QString());
}

void UniqueLinksGenerator::render(const models::UniqueLinksBlocState &state)
{
    const UniqueLinksTexts &texts = textsOf<UniqueLinksTexts>(this);
    const bool issued = !state.invites.isEmpty();
    m_button->setLabel(issued ? texts.clear : texts.generate);
    // The busy state follows the action the button now offers: deletion while links exist,
    // creation while there are none.
    m_button->setBusyState(
        isLoading(issued ? state.deleteInvitesStatus : state.createInvitesStatus));
    renderLinks(state.invites, state.copiedInvites);
}

void UniqueLinksGenerator::renderLinks(const QList<models::UniqueLinkEntity> &invites,
                                       const QList<models::UniqueLinkEntity> &copied)
{
    // The copied links are part of the comparison because they decide the check marks. Other state
    // changes, such as a loading status, leave the rows in place.
    auto shown = std::make_pair(invites, copied);
    if (m_linksShown == shown)
        return;
    m_linksShown = std::move(shown);
    // takeAt() hands over the layout item, and deleting that leaves its widget alive, so the
    // widget is removed separately. The deletion is deferred because a tap on a copy button in one
    // of these rows can lead to this rebuild while its handler is still running.
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        if (QWidget *gone = item->widget())
            gone->deleteLater();
        delete item;
    }
    m_list->setVisible(!invites.isEmpty());
    const UniqueLinksTexts &texts = textsOf<UniqueLinksTexts>(this);
    for (const models::UniqueLinkEntity &invite : invites) {
        auto *row = new QWidget;
        row->setObjectName(u"uniqueLink:"_s + invite.link);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(0);
        auto *code =
            themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).medium14; }, false);
        code->setMaxLines(1);
        code->setText(invite.link);
        auto *until =
            themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).regular12; }, true);
        until->setText(texts.until +
                       invite.linkExpiredAt.toLocalTime().toString(u"dd.MM.yyyy HH:mm:ss"_s));
        lines->addWidget(code);
        lines->addWidget(until);
        line->addLayout(lines, 1);
        if (copied.contains(invite)) {
            auto *mark = new ui::SvgIcon(ui::KelvaraIcons::checked.asset(), {}, 20);
            mark->setObjectName(u"uniqueLinkCopied"_s);
            mark->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSuccess; });
            line->addWidget(mark);
        }
        auto *copy = new ui::SvgIconButton(ui::KelvaraIcons::copy_alt.asset(), 20);
        copy->setObjectName(u"uniqueLinkCopy"_s);
        copy->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        // The link is captured by value, as the list it came from may be gone by the time of the
        // tap.
        copy->setOnTap([this, invite] {
            // Calling an empty std::function throws, hence the check; the bloc hears of the tap
            // even without a notice. The copied address is built from the main URL, the room and
            // the code, while the row shows the code alone.
            if (m_services.copyWithNotice)
                m_services.copyWithNotice(
                    this, UniqueLinksBloc::inviteLink(m_services.mainUrl, m_roomId, invite.link),
                    textsOf<UniqueLinksTexts>(this).meetingLinkCopied);
            m_services.links->add(event::CopyInvite{invite});
        });
        line->addWidget(copy);
        m_listColumn->addWidget(row);
    }
}

} // namespace kelvara::meetings
