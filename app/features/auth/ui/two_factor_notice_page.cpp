#include "features/auth/ui/two_factor_notice_page.h"

#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

TwoFactorNoticePage::TwoFactorNoticePage(bool createAccount, Language language,
                                         std::function<void()> back, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"twoFactorNoticePage"_s);
    const QString title = createAccount ? pick(language, u"Не получается создать\u00A0аккаунт"_s,
                                               u"Unable to create an account"_s)
                                        : pick(language, u"Не получается войти в\u00A0аккаунт"_s,
                                               u"Unable to sign in to the account"_s);
    auto *step = new AuthStepPage(title, language, std::move(back), this);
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
    auto *text = new ui::KitLabel(
        pick(language,
             u"Необходимо отключить двухфакторную аутентификацию в вашем аккаунте Dravona"_s,
             u"You need to disable two-factor authentication in your Dravona account"_s),
        [](const QWidget *w) { return ui::brandTextStylesOf(w).brandRegular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    text->setObjectName(u"notice"_s);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(text);
    content->addSpacing(24);
}

} // namespace kelvara::auth
