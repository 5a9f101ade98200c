#include "composition/home_effects.h"

#include "composition/composition_texts.h"
#include "core/holders/notification_bloc.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/texts/texts_table.h"
#include "features/auth/ui/sign_in_routes.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

void followHomeEffects(core::Router &router, core::ReleaseNotesBloc &notes,
                       std::shared_ptr<core::NotificationBloc> notices,
                       std::function<Language()> language)
{
    core::Router *r = &router;
    core::ReleaseNotesBloc *held = &notes;
    notes.effects(&router, [r, held, notices = std::move(notices),
                            language = std::move(language)](const core::HomeEffect &effect) {
        if (std::holds_alternative<core::NotifyAboutNewAppFeatures>(effect)) {
            const CompositionTexts &texts = textsIn<CompositionTexts>(language());
            core::addAlertNotice(*notices, core::NotificationKind::info, texts.whatsNew,
                                 texts.versionIsHere.arg(held->state().releaseNotes->appVersion));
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
    auto *logIn = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                      ui::PriorityButtonStyle::primary, body),
                               &ui::PriorityButton::setLabel, &CompositionTexts::logIn);
    logIn->setObjectName(u"signInRequiredLogIn"_s);
    logIn->setButtonWidth(-1);
    column->addWidget(logIn);

    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    ui::AppModal::Options options;
    options.size = ui::ModalSize::small;
    options.contentMax = QSize(472, QWIDGETSIZE_MAX);
    options.title = textsOf<CompositionTexts>(window).meetingSettingsChanged;
    auto *modal = new ui::AppModal(options, body, close);
    // Only the cross, Esc or the button take it away: a stray click keeps it.
    *veil = ui::DialogVeil::show(
        window, modal, close,
        {.shade = ui::DialogVeil::Shade::page, .dismissOnOutsideTap = false, .fill = true});
    (*veil)->setObjectName(u"signInRequiredModal"_s);
    core::Router *r = &router;
    logIn->setOnTap([r, close] {
        close();
        r->goNamed(u"authEnterName"_s, {}, {}, auth::AuthEnterNameArgs{false});
    });
    return *veil;
}

} // namespace kelvara::composition
