#include "features/profile/ui/account_panel.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "features/profile/ui/log_out_confirmation.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

AccountPanel::AccountPanel(UserHolder &users, const AccountActions &actions,
                           const std::function<void()> &close, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"accountPanel"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto *edit = new ui::SvgIconButton(u"assets/new_icons/size24/ic_pencil.svg"_s, 24);
    edit->setObjectName(u"editProfile"_s);
    edit->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    const auto &user = users.state().user;
    auto *row = ui::makeListRow({userDisplayName(users.state()),
                                 user ? std::optional(user->email) : std::nullopt,
                                 {},
                                 new CurrentUserAvatar(users, 40),
                                 nullptr,
                                 edit},
                                {});
    row->setObjectName(u"userRow"_s);
    column->addWidget(row);
    QPointer<QWidget> anchor(row);
    // The centre of the row, taken before the account popup closes and takes the row with it.
    const auto rowCentre = [anchor]() -> std::optional<QPointF> {
        if (!anchor)
            return std::nullopt;
        return anchor->mapTo(anchor->window(),
                             QPointF(anchor->width() / 2.0, anchor->height() / 2.0));
    };
    edit->setOnTap([close, openProfile = actions.openProfile, anchor, rowCentre] {
        if (!anchor)
            return;
        QWidget *window = anchor->window();
        const std::optional<QPointF> from = rowCentre();
        close();
        if (openProfile)
            openProfile(window, from);
    });
    auto *logout = localizeText(
        new ui::KitButton(ui::KitButtonKind::backHeader, {}, ui::KitButtonScale::middle, this),
        &ui::KitButton::setLabel, &ProfileTexts::logout);
    logout->setObjectName(u"logout"_s);
    logout->setOnTap([this, close, signOut = actions.signOut, rowCentre] {
        QWidget *window = this->window();
        const std::optional<QPointF> from = rowCentre();
        close();
        askLogOut(window, from, signOut);
    });
    column->addWidget(logout, 0, Qt::AlignLeft);
}

} // namespace kelvara::profile
