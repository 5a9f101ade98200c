#include "features/profile/ui/log_out_confirmation.h"

#include "ui_kit/controls/priority_button.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

LogOutConfirmation::LogOutConfirmation(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"logOutConfirmation"_s);
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *leave = new ui::PriorityButton(ui::uiText(this, u"Leave"_s, u"Выйти"_s),
                                         ui::PriorityButtonSize::large,
                                         ui::PriorityButtonStyle::primary, footer);
    leave->setObjectName(u"leave"_s);
    leave->setOnTap([this] { Q_EMIT answered(true); });
    auto *stay = new ui::PriorityButton(
        ui::uiText(this, u"No, I changed my mind"_s, u"Нет, я передумал"_s),
        ui::PriorityButtonSize::large, ui::PriorityButtonStyle::secondary, footer);
    stay->setObjectName(u"stay"_s);
    stay->setOnTap([this] { Q_EMIT answered(false); });
    row->addWidget(leave);
    row->addWidget(stay);
    row->addStretch();
    ui::AppModal::Options options;
    options.size = ui::ModalSize::small;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = ui::uiText(this, u"Log out?"_s, u"Выйти из профиля?"_s);
    options.subtitle = ui::uiText(this, u"Are you sure you want to log out of your profile?"_s,
                                  u"Вы действительно хотите выйти из своего профиля?"_s);
    m_modal = new ui::AppModal(options, footer, [this] { Q_EMIT answered(std::nullopt); }, this);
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
