#include "features/meeting_session/ui/prejoin/join_refusal_page.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/ui/prejoin/centred_column.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString iconOf(JoinRefusal refusal)
{
    switch (refusal) {
    case JoinRefusal::invitationNotFound:
    case JoinRefusal::noSuchMeeting:
        return u"assets/new_icons/size24/ic_magnifyingglass.svg"_s;
    case JoinRefusal::privateMeeting:
        break;
    }
    return u"assets/new_icons/size24/ic_exclamation_circle.svg"_s;
}

ui::PriorityButton *makeButton(const QString &name, ui::PriorityButtonStyle style,
                               std::function<void()> onTap, QWidget *parent)
{
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style, parent);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

JoinRefusalPage::JoinRefusalPage(JoinRefusal refusal, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_refusal(refusal)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_text(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
{
    setObjectName(u"joinRefusalPage"_s);
    auto *content = centredColumn(this);
    auto *icon = new ui::SvgIcon(iconOf(refusal), {}, 88);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    icon->setFixedSize(88, 88);
    content->addWidget(icon, 0, Qt::AlignHCenter);
    content->addSpacing(24);
    m_title->setObjectName(u"refusalTitle"_s);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(m_title);
    content->addSpacing(8);
    m_text->setObjectName(u"refusalText"_s);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(m_text);
    content->addSpacing(32);
    if (refusal == JoinRefusal::privateMeeting) {
        m_authorize = makeButton(u"authorize"_s, ui::PriorityButtonStyle::primary,
                                 std::move(actions.authorize), nullptr);
        localizeText(m_authorize, &ui::PriorityButton::setLabel, u"Авторизация"_s,
                     u"Authorization"_s);
        content->addWidget(m_authorize);
        content->addSpacing(12);
    }
    // Beside Authorization, Back is the second choice.
    m_back = makeButton(u"back"_s,
                        m_authorize ? ui::PriorityButtonStyle::secondary
                                    : ui::PriorityButtonStyle::primary,
                        std::move(actions.back), nullptr);
    localizeText(m_back, &ui::PriorityButton::setLabel, u"Назад"_s, u"Back"_s);
    content->addWidget(m_back);
    onLanguageChange(this, [this] { applyTexts(); });
}

QString JoinRefusalPage::title() const
{
    return m_title->text();
}

QString JoinRefusalPage::text() const
{
    return m_text->text();
}

void JoinRefusalPage::applyTexts()
{
    switch (m_refusal) {
    case JoinRefusal::invitationNotFound:
        m_title->setText(
            localized(this, u"Приглашение не найдено..."_s, u"Invitation not found..."_s));
        m_text->setText(localized(this, u"Пожалуйста, обратитесь к организатору встречи"_s,
                                  u"Please contact the meeting organizer"_s));
        return;
    case JoinRefusal::privateMeeting:
        m_title->setText(localized(this, u"Закрытая встреча"_s, u"Private meeting"_s));
        m_text->setText(localized(this,
                                  u"Вы не можете присоединиться, доступ только\u2028для "
                                  u"авторизованных пользователей"_s,
                                  u"You cannot join, access is only\u2028for authorized users"_s));
        return;
    case JoinRefusal::noSuchMeeting:
        m_title->setText(
            localized(this, u"Такой встречи нет..."_s, u"There is no such meeting..."_s));
        m_text->setText(localized(
            this,
            u"Введены недопустимый код встречи или неправильная ссылка. Убедитесь, что всё "
            u"делаете правильно, и попробуйте снова."_s,
            u"The meeting code or link entered is invalid. Make sure you're doing it correctly "
            u"and try again."_s));
        return;
    }
}

} // namespace kelvara::room
