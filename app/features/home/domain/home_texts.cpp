#include "features/home/domain/home_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::home {

const HomeTexts HomeTexts::russian{
    .mobileApp = u"Мобильное приложение"_s,
    .signIn = u"Войти"_s,
    .mobileAppTitle = u"Kelvara для телефона"_s,
    .mobileAppComingSoon =
        u"Код для скачивания появится здесь, как только выйдет мобильное приложение."_s,
    .calendarComingSoon = u"Календарь скоро появится"_s,
    .myMeetings = u"Мои встречи"_s,
};

const HomeTexts HomeTexts::english{
    .mobileApp = u"Mobile app"_s,
    .signIn = u"Sign in"_s,
    .mobileAppTitle = u"Kelvara for phones"_s,
    .mobileAppComingSoon =
        u"The download code will appear here as soon as the mobile app is published."_s,
    .calendarComingSoon = u"Calendar coming soon"_s,
    .myMeetings = u"My meetings"_s,
};

} // namespace kelvara::home
