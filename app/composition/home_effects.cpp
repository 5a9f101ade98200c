#include "composition/home_effects.h"

#include "composition/composition_texts.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/texts/texts_table.h"
#include "features/auth/ui/sign_in_routes.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

namespace {

ui::KitLabel *textLabel(const QString &text, bool heading, QWidget *parent)
{
    return new ui::KitLabel(
        text,
        [heading](const QWidget *w) {
            return heading ? ui::appTextStylesOf(w).medium18 : ui::appTextStylesOf(w).regular16Tall;
        },
        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, parent);
}

// The sections of the notes, each only when it has items.
void fillSections(QVBoxLayout *column, const core::ReleaseNotes &notes,
                  const CompositionTexts &texts)
{
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *owner = column->parentWidget();
    const std::pair<const QStringList *, const QString *> sections[] = {
        {&notes.whatsAdded, &texts.newFeatures},
        {&notes.whatsFixed, &texts.bugFixes},
        {&notes.whatsImprovements, &texts.generalImprovements}};
    for (const auto &[items, heading] : sections) {
        if (items->isEmpty())
            continue;
        auto *section = new QWidget(owner);
        section->setObjectName(u"releaseNotesSection"_s);
        auto *rows = new QVBoxLayout(section);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        auto *title = textLabel(*heading, true, section);
        title->setObjectName(u"releaseNotesHeading"_s);
        rows->addWidget(title);
        for (const QString &text : *items) {
            auto *row = textLabel(u"• "_s + text, false, section);
            row->setObjectName(u"releaseNotesItem"_s);
            rows->addWidget(row);
        }
        column->addWidget(section);
    }
}

// The full-width primary button that ends a home dialog.
ui::PriorityButton *endingButton(QWidget *body, QString CompositionTexts::*label,
                                 const QString &name)
{
    auto *button = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                       ui::PriorityButtonStyle::primary, body),
                                &ui::PriorityButton::setLabel, label);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    return button;
}

struct PageModal {
    ui::AppModal *modal;
    QPointer<ui::DialogVeil> veil;
    std::function<void()> close;
};

// A small modal over the page that only its cross, Esc or its own button take away: a stray
// click keeps it. `prepare` fills the modal before it is measured and shown.
PageModal showPageModal(QWidget *window, QWidget *body, ui::AppModal::Options options,
                        const QString &name,
                        const std::function<void(ui::AppModal *)> &prepare = {})
{
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    auto close = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    options.size = ui::ModalSize::small;
    auto *modal = new ui::AppModal(options, body, close);
    if (prepare)
        prepare(modal);
    *veil = ui::DialogVeil::show(
        window, modal, close,
        {.shade = ui::DialogVeil::Shade::page, .dismissOnOutsideTap = false, .fill = true});
    (*veil)->setObjectName(name);
    return {modal, *veil, close};
}

} // namespace

void followHomeEffects(core::Router &router, core::ReleaseNotesBloc &notes)
{
    core::Router *r = &router;
    core::ReleaseNotesBloc *held = &notes;
    notes.effects(&router, [r, held](const core::HomeEffect &effect) {
        if (std::holds_alternative<core::NotifyAboutNewAppFeatures>(effect)) {
            if (QWidget *view = r->view())
                showReleaseNotes(view->window(), *held);
            return;
        }
        // After the route that goes home has drawn the home.
        QTimer::singleShot(0, r, [r] {
            if (QWidget *view = r->view())
                showSignInRequired(view->window(), *r);
        });
    });
}

void loadReleaseNotesOnce(core::ReleaseNotesBloc &notes, const core::AppLocale &locale)
{
    static constexpr auto kAsked = "releaseNotesAsked";
    if (notes.property(kAsked).toBool())
        return;
    notes.setProperty(kAsked, true);
    notes.add(core::LoadReleaseNotes{
        core::canonicalLocale(locale.languageCode, locale.countryCode).languageCode});
}

QWidget *showReleaseNotes(QWidget *window, core::ReleaseNotesBloc &notes)
{
    auto *body = new QWidget;
    body->setObjectName(u"releaseNotes"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(32);
    auto *sections = new QWidget(body);
    sections->setObjectName(u"releaseNotesSections"_s);
    auto *sectionColumn = new QVBoxLayout(sections);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(24);
    column->addWidget(sections);
    auto *toMain = endingButton(body, &CompositionTexts::goToMainPage, u"releaseNotesToMain"_s);
    column->addWidget(toMain);

    ui::AppModal::Options options;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    const PageModal shown = showPageModal(
        window, body, options, u"releaseNotesModal"_s,
        [&notes, body, sectionColumn](ui::AppModal *modal) {
            notes.watch(body, [modal, sectionColumn](const core::HomeState &state) {
                const CompositionTexts &texts = textsOf<CompositionTexts>(modal);
                fillSections(sectionColumn, *state.releaseNotes, texts);
                modal->setTitle(texts.releaseNotesTitle.arg(state.releaseNotes->appVersion));
                // The body sits outside the modal's layouts: the card is measured again for it.
                QCoreApplication::postEvent(modal, new QEvent(QEvent::LayoutRequest));
            });
        });
    toMain->setOnTap(shown.close);
    return shown.veil;
}

QWidget *showSignInRequired(QWidget *window, core::Router &router)
{
    auto *body = new QWidget;
    body->setObjectName(u"signInRequired"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(32);
    auto *text =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16Tall; },
                         [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, body),
                     &ui::KitLabel::setText, &CompositionTexts::meetingSettingsChangedText);
    column->addWidget(text);
    auto *logIn = endingButton(body, &CompositionTexts::logIn, u"signInRequiredLogIn"_s);
    column->addWidget(logIn);

    ui::AppModal::Options options;
    options.contentMax = QSize(472, QWIDGETSIZE_MAX);
    options.title = textsOf<CompositionTexts>(window).meetingSettingsChanged;
    const PageModal shown = showPageModal(window, body, options, u"signInRequiredModal"_s);
    core::Router *r = &router;
    logIn->setOnTap([r, close = shown.close] {
        close();
        r->goNamed(u"authEnterName"_s, {}, {}, auth::AuthEnterNameArgs{false});
    });
    return shown.veil;
}

} // namespace kelvara::composition
