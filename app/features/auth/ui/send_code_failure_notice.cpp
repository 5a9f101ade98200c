#include "features/auth/ui/send_code_failure_notice.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

QWidget *makeSendCodeFailureNotice(const Failure &failure, std::function<void()> openMarketplace,
                                   QWidget *parent)
{
    auto *notice = new QWidget(parent);
    notice->setObjectName(u"sendCodeFailure"_s);
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(16);
    auto *icon =
        new ui::SvgIcon(u"assets/new_icons/size24/ic_exclamation_circle.svg"_s, {}, 24, notice);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textError; });
    icon->setFixedSize(24, 32);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    row->addLayout(texts, 1);
    if (failure.is<NoDeviceToSendFailure>()) {
        auto *title = localizeText(
            new ui::KitLabel(
                {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
                [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, notice),
            &ui::KitLabel::setText, &AuthTexts::unableToSendCode);
        title->setObjectName(u"failureTitle"_s);
        texts->addWidget(title);
        auto *advice = ui::makeTextWithLink({}, {}, std::move(openMarketplace), notice);
        onLanguageChange(advice, [advice] {
            ui::setTextWithLink(advice, textsOf<AuthTexts>(advice).registerOrLogInOn,
                                textsOf<AuthTexts>(advice).marketplace);
        });
        advice->setObjectName(u"failureText"_s);
        texts->addWidget(advice);
    } else {
        auto *message = new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandRegular16; },
            [](const QWidget *w) { return ui::appColorsOf(w).errorRed; }, notice);
        message->setObjectName(u"failureText"_s);
        onLanguageChange(message, [message, failure] {
            message->setText(failureMessage(failure, languageOf(message)));
        });
        texts->addWidget(message);
    }
    return notice;
}

} // namespace kelvara::auth
