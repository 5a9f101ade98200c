#include "features/home/domain/home_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::home {

const HomeTexts HomeTexts::russian{
    .mobileApp = u"Мобильное приложение"_s,
    .signIn = u"Войти"_s,
    .calendar = u"Календарь"_s,
    .calendarComingSoon = u"Скоро здесь будет календарь"_s,
    .calendarHint = u"А так же планирование встреч и много нового"_s,
    .ownerNotice = u"© 2024–2027 Kelvara"_s,
    .termsOfUse = u"Пользовательское соглашение"_s,
    .privacyPolicy = u"Политика конфиденциальности"_s,
    .confidentiality = u"Конфиденциальность"_s,
    .myMeetings = u"Мои встречи"_s,
    .onlineSupport = u"Онлайн-поддержка"_s,
    .supportUnavailable = u"Онлайн-поддержка сейчас недоступна"_s,
    .leaveFeedback = u"Оставить отзыв"_s,
    .updateAvailable = u"Доступно обновление"_s,
    .updateText =
        u"Актуальное обновление приложения доступно для установки.\n\nРекомендуем обновить "
        u"Кельвара как можно скорее."_s,
    .updateNow = u"Обновить сейчас"_s,
    .remindLater = u"Напомнить позже"_s,
    .updateRequired = u"Нужно обновить приложение"_s,
};

const HomeTexts HomeTexts::english{
    .mobileApp = u"Mobile app"_s,
    .signIn = u"Sign in"_s,
    .calendar = u"Calendar"_s,
    .calendarComingSoon = u"Calendar coming soon"_s,
    .calendarHint = u"As well as meeting scheduling and much more"_s,
    .ownerNotice = u"© 2024–2027 Kelvara"_s,
    .termsOfUse = u"Terms of use"_s,
    .privacyPolicy = u"Privacy Policy"_s,
    .confidentiality = u"Confidentiality"_s,
    .myMeetings = u"My meetings"_s,
    .onlineSupport = u"Online support"_s,
    .supportUnavailable = u"Online support is not available now"_s,
    .leaveFeedback = u"Leave feedback"_s,
    .updateAvailable = u"Update available"_s,
    .updateText = u"The current application update is available for installation.\n\nWe recommend "
                  u"updating Kelvara as soon as possible."_s,
    .updateNow = u"Update now"_s,
    .remindLater = u"Remind me later"_s,
    .updateRequired = u"The application needs an update"_s,
};

} // namespace kelvara::home
