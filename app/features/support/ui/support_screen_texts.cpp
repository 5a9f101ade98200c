#include "features/support/ui/support_screen_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::support {

const SupportScreenTexts SupportScreenTexts::russian{
    .title = u"Поддержка"_s,
    .supportAgent = u"Сотрудник Службы поддержки"_s,
    .greeting =
        u"Здравствуйте!\n\nРасскажите, что у вас случилось. Постараемся решить вашу проблему!"_s,
    .operatorWillContact = u"Спасибо за обращение! Оператор свяжется с вами в ближайшее время."_s,
    .caseClosed = u"Ваше обращение закрыто"_s,
    .chatDeletedIn24Hours = u"Чат будет удалён через 24 часа"_s,
    .rejected = u"Ваша заявка была отклонена"_s,
    .reply = u"Ответить"_s,
    .copy = u"Копировать"_s,
    .select = u"Выбрать"_s,
    .remove = u"Удалить"_s,
};

const SupportScreenTexts SupportScreenTexts::english{
    .title = u"Support"_s,
    .supportAgent = u"Support Agent"_s,
    .greeting = u"Hello!\n\nTell us what happened. We'll try to solve your problem!"_s,
    .operatorWillContact = u"Thank you for your request! An operator will contact you shortly."_s,
    .caseClosed = u"Your case is closed"_s,
    .chatDeletedIn24Hours = u"The chat will be deleted in 24 hours"_s,
    .rejected = u"Your application has been rejected"_s,
    .reply = u"Reply"_s,
    .copy = u"Copy"_s,
    .select = u"Select"_s,
    .remove = u"Delete"_s,
};

} // namespace kelvara::support
