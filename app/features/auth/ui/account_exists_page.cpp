#include "features/auth/ui/account_exists_page.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/person_controls.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

QString accountContactLine(const models::UserInfoModel &user)
{
    if (user.email && !user.email->isEmpty())
        return *user.email;
    return user.phoneNumber.value_or(QString());
}

AccountExistsPage::AccountExistsPage(const models::UserInfoModel &user,
                                     std::function<void()> startWork, std::function<void()> back,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"accountExistsPage"_s);
    auto *step = localizeText(new AuthStepPage({}, std::move(back), this), &AuthStepPage::setTitle,
                              &AuthTexts::accountExists);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(step);
    QVBoxLayout *content = step->content();
    content->addSpacing(24);
    auto *avatar = new ui::UserAvatar(user.displayedName, 20, false, this);
    if (user.avatarUrl)
        avatar->setImageUrl(*user.avatarUrl);
    QWidget *row = ui::makeListRow({.title = user.displayedName,
                                    .subtitle = accountContactLine(user),
                                    .leading = avatar,
                                    .trailing = new QWidget(this)},
                                   nullptr, this);
    row->setObjectName(u"account"_s);
    content->addWidget(row);
    content->addSpacing(32);
    auto *start = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                      ui::PriorityButtonStyle::primary, this),
                               &ui::PriorityButton::setLabel, &AuthTexts::startWork);
    start->setObjectName(u"startWork"_s);
    start->setButtonWidth(-1);
    start->setOnTap(std::move(startWork));
    content->addWidget(start);
}

} // namespace kelvara::auth
