#include "features/profile/ui/log_out_confirmation.h"

#include "ui_kit/controls/priority_button.h"
#include "ui_kit/dialogs/modal_frame.h"

using namespace Qt::StringLiterals;

namespace kelvara::profile {

LogOutConfirmation::LogOutConfirmation(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"logOutConfirmation"_s);
    ui::AppModal::Options options;
    options.size = ui::ModalSize::small;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = ui::uiText(this, u"Log out?"_s, u"Выйти из профиля?"_s);
    options.subtitle = ui::uiText(this, u"Are you sure you want to log out of your profile?"_s,
                                  u"Вы действительно хотите выйти из своего профиля?"_s);
    auto *modal = new ui::AppModal(options, nullptr, [this] { Q_EMIT answered(std::nullopt); }, this);
    m_modal = modal;
    auto *leave = new ui::PriorityButton(ui::uiText(this, u"Leave"_s, u"Выйти"_s),
                                         ui::PriorityButtonSize::large,
                                         ui::PriorityButtonStyle::primary);
    leave->setObjectName(u"leave"_s);
    leave->setOnTap([this] { Q_EMIT answered(true); });
    auto *gap = new QWidget;
    gap->setFixedWidth(12);
    auto *stay = new ui::PriorityButton(
        ui::uiText(this, u"No, I changed my mind"_s, u"Нет, я передумал"_s),
        ui::PriorityButtonSize::large, ui::PriorityButtonStyle::secondary);
    stay->setObjectName(u"stay"_s);
    stay->setOnTap([this] { Q_EMIT answered(false); });
    modal->setFooter({leave, gap, stay});
}

void LogOutConfirmation::resizeEvent(QResizeEvent *)
{
    m_modal->setGeometry(rect());
}

void askLogOut(QWidget *context, std::function<void()> onLeave)
{
    QWidget *window = context->window();
    auto *question = new LogOutConfirmation(window);
    question->setGeometry(window->rect());
    question->show();
    question->raise();
    QObject::connect(question, &LogOutConfirmation::answered, question,
                     [question, onLeave = std::move(onLeave)](std::optional<bool> answer) {
                         question->hide();
                         question->deleteLater();
                         if (answer == true && onLeave)
                             onLeave();
                     });
}

} // namespace kelvara::profile
