#include "features/profile/ui/guest_name_editor.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/list_rows.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

GuestNameEditor::GuestNameEditor(UserHolder &users, NameRule rule, QWidget *parent)
    : QWidget(parent), m_users(users), m_rule(std::move(rule)), m_rows(new QStackedWidget(this))
{
    setObjectName(u"guestNameEditor"_s);
    setFixedHeight(116);
    auto *strip = new QHBoxLayout(this);
    strip->setContentsMargins(24, 0, 24, 0);
    strip->addWidget(m_rows);

    users.watch(this, [this](const models::UserState &state) {
        m_storedName = state.user ? state.user->displayedName : QString();
        rebuildDisplayRow();
    });
}

void GuestNameEditor::rebuildDisplayRow()
{
    QWidget *previous = m_displayRow;
    m_pencil = new ui::SvgIconButton(u"assets/new_icons/size24/ic_pencil.svg"_s, 24);
    m_pencil->setObjectName(u"editName"_s);
    m_pencil->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).role(4); });
    m_pencil->setOnTap([this] { toggle(); });
    // The stored name as it is, even when empty.
    m_displayRow = ui::makeListRow({m_storedName, ui::uiText(this, u"Guest"_s, u"Гость"_s), {},
                                    new CurrentUserAvatar(m_users, 20), nullptr, m_pencil},
                                   {});
    m_displayRow->setObjectName(u"guestNameRow"_s);
    m_rows->insertWidget(0, m_displayRow);
    if (!m_editing)
        m_rows->setCurrentWidget(m_displayRow);
    if (previous) {
        m_rows->removeWidget(previous);
        previous->deleteLater();
    }
}

QString GuestNameEditor::shownName() const
{
    return m_storedName;
}

void GuestNameEditor::toggle()
{
    m_editing = !m_editing;
    if (m_editing) {
        // A fresh edit row each time: closing throws the typed text away.
        auto *row = new QWidget;
        row->setObjectName(u"guestNameEditRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        ui::AppTextField::Options options;
        options.hint = ui::uiText(this, u"Enter your name"_s, u"Введите ваше имя"_s);
        options.helperText = ui::uiText(this, u"From 2 to 50 characters"_s, u"От 2 до 50 символов"_s);
        m_field = new ui::AppTextField(options, row);
        m_field->setObjectName(u"guestName"_s);
        m_field->setText(m_storedName);
        m_confirm = ui::PriorityButton::iconOnly(u"assets/new_icons/size20/ic_arrow_right.svg"_s,
                                                 ui::PriorityButtonSize::large,
                                                 ui::PriorityButtonStyle::primary, row);
        m_confirm->setObjectName(u"confirmName"_s);
        m_confirm->setOnTap([this] { confirm(); });
        line->addWidget(m_field, 1);
        line->addWidget(m_confirm);
        connect(m_field, &ui::AppTextField::textChanged, this, &GuestNameEditor::check);
        m_rows->addWidget(row);
        m_rows->setCurrentWidget(row);
        m_field->input()->setFocus();
    } else {
        QWidget *row = m_rows->widget(1);
        m_rows->setCurrentWidget(m_displayRow);
        m_field = nullptr;
        m_confirm = nullptr;
        if (row) {
            m_rows->removeWidget(row);
            row->deleteLater();
        }
    }
}

void GuestNameEditor::check(const QString &text)
{
    const auto error = m_rule ? m_rule(text, ui::isRussianUi(this)) : std::nullopt;
    m_field->setErrorText(error);
    m_confirm->setOnTap(error ? std::function<void()>() : std::function<void()>([this] { confirm(); }));
}

void GuestNameEditor::confirm()
{
    const auto &state = m_users.state();
    if (!state.user || !m_field)
        return;
    models::UserEntity renamed = *state.user;
    renamed.displayedName = m_field->text().trimmed();
    m_users.add(models::user_event::UpdateUser{renamed});
    toggle();
}

} // namespace kelvara::profile
