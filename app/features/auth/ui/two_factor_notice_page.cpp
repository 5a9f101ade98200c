#include "features/auth/ui/two_factor_notice_page.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

TwoFactorNoticePage::TwoFactorNoticePage(bool createAccount, std::function<void()> back,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"twoFactorNoticePage"_s);
    auto *step = new AuthStepPage({}, std::move(back), this);
    onLanguageChange(step, [step, createAccount] {
        step->setTitle(createAccount ? textsOf<AuthTexts>(step).cannotCreateAccount
                                     : textsOf<AuthTexts>(step).cannotSignIn);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(step);
    QVBoxLayout *content = step->content();
    auto *picture = new QLabel(this);
    picture->setObjectName(u"mistakePicture"_s);
    picture->setFixedSize(135, 135);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(ui::assetPath(u"assets/illustrations/mistake.png"_s)));
    content->addWidget(picture, 0, Qt::AlignHCenter);
    content->addSpacing(16);
    auto *text = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandRegular16; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this),
        &ui::KitLabel::setText, &AuthTexts::disableTwoFactor);
    text->setObjectName(u"notice"_s);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(text);
    content->addSpacing(24);
}

} // namespace kelvara::auth
