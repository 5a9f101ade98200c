#include "features/profile/ui/delete_profile_confirmation.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

DeleteProfileConfirmation::DeleteProfileConfirmation(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"deleteProfileConfirmation"_s);
    setMaximumWidth(382);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    auto *title = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium28; },
            [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this),
        &ui::KitLabel::setText, &ProfileTexts::deleteProfileQuestion);
    auto *titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(16, 16, 16, 16);
    titleBox->addWidget(title);
    column->addLayout(titleBox);
    auto *divider = new QFrame(this);
    divider->setObjectName(u"divider"_s);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, ui::appColorsOf(this).backgroundMuted);
    divider->setPalette(line);
    column->addWidget(divider);
    auto *text = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandRegular16; },
            [](const QWidget *w) { return ui::appColorsOf(w).textSecondary; }, this),
        &ui::KitLabel::setText, &ProfileTexts::deleteProfileWarning);
    auto *textBox = new QVBoxLayout;
    textBox->setContentsMargins(16, 16, 16, 16);
    textBox->addWidget(text);
    column->addLayout(textBox);
    auto *keep = localizeText(
        new ui::KitButton(ui::KitButtonKind::accent, {}, ui::KitButtonScale::large, this),
        &ui::KitButton::setLabel, &ProfileTexts::doNotDelete);
    keep->setObjectName(u"keepProfile"_s);
    keep->setOnTap([this] { Q_EMIT answered(std::nullopt); });
    auto *keepBox = new QVBoxLayout;
    keepBox->setContentsMargins(16, 16, 16, 0);
    keepBox->addWidget(keep);
    column->addLayout(keepBox);
    column->addSpacing(20);
    auto *remove = localizeText(
        new ui::KitButton(ui::KitButtonKind::backHeader, {}, ui::KitButtonScale::large, this),
        &ui::KitButton::setLabel, &ProfileTexts::deleteAction);
    remove->setObjectName(u"confirmDelete"_s);
    remove->setOnTap([this] { Q_EMIT answered(true); });
    column->addWidget(remove, 0, Qt::AlignHCenter);
}

void DeleteProfileConfirmation::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ui::appColorsOf(this).fillSoft);
}

void confirmProfileDeletion(QWidget *context, std::function<void()> onConfirmed)
{
    auto *dialog = new DeleteProfileConfirmation;
    // Esc and a tap beside it answer none.
    auto *veil = ui::DialogVeil::show(context->window(), dialog,
                                      [dialog] { Q_EMIT dialog->answered(std::nullopt); },
                                      {.dismissOnOutsideTap = true});
    QPointer<ui::DialogVeil> shown(veil);
    QObject::connect(dialog, &DeleteProfileConfirmation::answered, veil,
                     [shown, onConfirmed = std::move(onConfirmed)](std::optional<bool> answer) {
                         if (shown)
                             shown->dismiss();
                         if (answer == true && onConfirmed)
                             onConfirmed();
                     });
}

} // namespace kelvara::profile
