#include "features/auth/ui/sign_in_choice_page.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

SignInChoicePage::SignInChoicePage(bool signedInAsGuest, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"signInChoicePage"_s);
    auto *screen = new SignInScreen(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(screen);
    QWidget *card = screen->card();
    QVBoxLayout *column = screen->column();
    column->addWidget(
        localizeText(makeCardTitle({}, card), &ui::KitLabel::setText, &AuthTexts::logInToProfile));
    column->addSpacing(12);
    column->addWidget(localizeText(makeSecondaryText({}, card, Qt::AlignHCenter),
                                   &ui::KitLabel::setText, &AuthTexts::allFeaturesHint));
    column->addSpacing(32);
    auto *create = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                       ui::PriorityButtonStyle::primary, card),
                                &ui::PriorityButton::setLabel, &AuthTexts::createAccount);
    create->setObjectName(u"createAccount"_s);
    create->setButtonWidth(-1);
    create->setOnTap(std::move(actions.createAccount));
    column->addWidget(create);
    column->addSpacing(16);
    auto *signIn =
        localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                            ui::PriorityButtonStyle::primaryInvert, card),
                     &ui::PriorityButton::setLabel, &AuthTexts::signIn);
    signIn->setObjectName(u"signIn"_s);
    signIn->setButtonWidth(-1);
    signIn->setOnTap(std::move(actions.signIn));
    column->addWidget(signIn);
    column->addSpacing(24);
    auto *guest =
        localizeText(new ui::AppTextButton({}, card), &ui::AppTextButton::setLabel,
                     signedInAsGuest ? &AuthTexts::returnAsGuest : &AuthTexts::loginAsGuest);
    guest->setObjectName(signedInAsGuest ? u"return"_s : u"guest"_s);
    guest->setOnTap(signedInAsGuest ? std::move(actions.goBack) : std::move(actions.guest));
    column->addWidget(guest, 0, Qt::AlignHCenter);
    column->addSpacing(8);
}

} // namespace kelvara::auth
