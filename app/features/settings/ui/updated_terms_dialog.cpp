/*
 * Asks the user to accept the updated terms, in a modal dialog or on a full page that wrap the
 * same content and the same kind of button. The check box and Confirm don't know each other: the
 * box calls the settings cubit, and the cubit's state sets the box and gives Confirm its action or
 * takes it away. Confirm then emits a signal that dismisses the dialog's veil, or runs the page's
 * close callback.
 */
#include "features/settings/ui/updated_terms_dialog.h"

#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/settings_card.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

// The picture over a soft round glow.
class TermsIllustration final : public QWidget {
public:
    TermsIllustration() { setFixedSize(180, 180); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor glow = ui::appUiColorsOf(this).accent;
        // The radius of 113 is more than half the side, 90, so some glow is left at the middle of
        // each edge: about 0.35 * (1 - 90 / 113) = 0.07. The corners, about 127 away, lie past the
        // last stop and are clear.
        QRadialGradient gradient(rect().center(), 53 + 60);
        glow.setAlphaF(0.35F);
        gradient.setColorAt(0, glow);
        // The end stop keeps the accent colour and drops only its alpha, so the glow fades without
        // shifting to another hue.
        glow.setAlphaF(0);
        gradient.setColorAt(1, glow);
        p.fillRect(rect(), gradient);
        ui::paintSvg(p, u"assets/logos/update.svg"_s, QRectF(rect()), std::nullopt);
    }
};

// "Confirm", tappable only while the terms are accepted.
ui::PriorityButton *confirmButton(const SettingsServices &services, QWidget *owner,
                                  std::function<void()> confirmed)
{
    auto *confirm =
        new ui::PriorityButton(settingsTextsFor(services.settings->state()).confirm,
                               ui::PriorityButtonSize::large, ui::PriorityButtonStyle::primary);
    confirm->setObjectName(u"termsConfirm"_s);
    confirm->setButtonWidth(-1);
    // The watch is tied to owner while the handler holds a bare pointer to the button, so owner
    // must be the widget whose layout takes the button.
    services.settings->watch(
        owner, [confirm, confirmed = std::move(confirmed)](const core::AppConfigState &state) {
            // The tap action itself is the guard: without acceptance it is an empty function. The
            // callback is copied, not moved, because each later state sets the action again.
            confirm->setOnTap(state.isAgreeWithNewTermsOfUse ? confirmed : std::function<void()>());
        });
    return confirm;
}

} // namespace

UpdatedTermsOfUseContent::UpdatedTermsOfUseContent(const SettingsServices &services,
                                                   QWidget *parent)
    : QWidget(parent)
{
    const SettingsTexts &texts = settingsTextsFor(services.settings->state());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ui::KitLabel(
        texts.termsTitle, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    title->setAlignment(Qt::AlignHCenter);
    title->setObjectName(u"termsTitle"_s);
    column->addWidget(title);
    column->addSpacing(24);
    column->addWidget(new TermsIllustration, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    auto *box = new ui::LabeledCheckbox(services.settings->state().isAgreeWithNewTermsOfUse, {});
    box->setObjectName(u"termsAccepted"_s);
    // The handlers keep this pointer, and the link below a copy of openDocument, rather than
    // services. That is only a reference, and showUpdatedTermsOfUseDialog passes a local that is
    // gone when it returns.
    core::AppConfigCubit *settings = services.settings;
    // The box's new value is not passed on; a change either way makes the same call. What the box
    // shows is set from the settings state by the watch below.
    box->setOnChanged([settings](bool) { settings->setTermsOfUseAccepted(); });
    settings->watch(box, [box](const core::AppConfigState &state) {
        box->setValue(state.isAgreeWithNewTermsOfUse);
    });
    row->addWidget(box);
    row->addSpacing(12);
    row->addWidget(new ui::KitLabel(
        texts.termsRead, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }));
    row->addSpacing(4);
    auto *link = new ui::AppTextButton(texts.termsDocument);
    link->setObjectName(u"termsDocument"_s);
    link->setOnTap([link, open = services.openDocument] {
        // openDocument is optional; without it a tap on the link does nothing.
        if (open)
            open(link, SettingsDocument::termsOfUse);
    });
    row->addWidget(link);
    row->addStretch(1);
    column->addLayout(row);
}

UpdatedTermsOfUseDialog::UpdatedTermsOfUseDialog(const SettingsServices &services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"UpdatedTermsOfUseDialog"_s);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new UpdatedTermsOfUseContent(services));
    column->addSpacing(32);
    column->addWidget(confirmButton(services, this, [this] { Q_EMIT confirmed(); }));
}

UpdatedTermsOfUsePage::UpdatedTermsOfUsePage(const SettingsServices &services,
                                             std::function<void()> close, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"updatedTermsOfUseName"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(0);
    column->addWidget(new UpdatedTermsOfUseContent(services));
    // Takes the spare height and so pushes Confirm to the bottom of the page, where the dialog has
    // a fixed gap of 32.
    column->addStretch(1);
    column->addWidget(confirmButton(services, this, std::move(close)));
}

void UpdatedTermsOfUseDialog::paintEvent(QPaintEvent *)
{
    paintSettingsCard(*this);
}

void showUpdatedTermsOfUseDialog(QWidget *context, const SettingsServices &services)
{
    // The content and the button use services.settings without a check, so a null one has to be
    // stopped here.
    if (!context || !services.settings)
        return;
    // The document opens as a page under the dialog: the dialog goes, and comes back at the
    // next start while the terms are not accepted.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    // A copy, since services is const and its openDocument is replaced. The dialog needs that
    // callback before its veil exists, so the callback shares a holder that is empty now and
    // filled once the modal is shown.
    SettingsServices given = services;
    if (auto open = std::move(given.openDocument))
        given.openDocument = [veil, open](QWidget *from, SettingsDocument document) {
            // The QPointer is null before the veil is stored and after it is destroyed, so
            // dismissing is skipped in both cases.
            if (*veil)
                (*veil)->dismiss();
            open(from, document);
        };
    auto *dialog = new UpdatedTermsOfUseDialog(given);
    *veil = ui::showAdaptiveModal(context, dialog, {}, {.dismissible = false});
    QObject::connect(dialog, &UpdatedTermsOfUseDialog::confirmed, dialog, [veil] {
        if (*veil)
            (*veil)->dismiss();
    });
}

} // namespace kelvara::settings
