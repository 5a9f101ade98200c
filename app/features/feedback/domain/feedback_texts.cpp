/*
 * Defines the Russian and English texts of the feedback form as two constants with the same fields
 * in the same order. The page reads them through textsOf() or localizeText(), so each field needs
 * a text in both. Nothing is filled in at run time: the figures inside the limit messages are
 * typed out by hand.
 */
#include "features/feedback/domain/feedback_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::feedback {

// Designated initialisers must follow the declaration order in FeedbackTexts, and a field left out
// would be an empty string rather than an error. The 6 in fileLimitDescription and the 10 in
// sizeLimitMessage repeat kMaxAttachments and kMaxAttachmentBytes, so a changed limit needs both
// tables edited.
const FeedbackTexts FeedbackTexts::russian{
    .rateTheCall = u"Оцените качество связи"_s,
    .likedQuestion = u"Спасибо! Расскажите, что понравилось?"_s,
    .problemsQuestion = u"Расскажите, что не понравилось?"_s,
    .badSoundQuality = u"Плохое качество звука"_s,
    .participantNotHeard = u"Не было слышно участника"_s,
    .demoNotWorking = u"Не работала демонстрация"_s,
    .slowConnection = u"Долгое подключение"_s,
    .appCrashed = u"Приложение вылетало"_s,
    .additionalSettings = u"Дополнительные настройки"_s,
    .featuresSet = u"Набор возможностей"_s,
    .soundQuality = u"Качество звука"_s,
    .videoQuality = u"Качество видео"_s,
    .shareOpinionHint = u"Поделитесь мнением о нашем сервисе"_s,
    .issuesHint = u"Расскажите, какие проблемы возникли?"_s,
    .attachFile = u"Прикрепить файл"_s,
    .attachMore = u"Прикрепить еще"_s,
    .rate = u"Оценить"_s,
    .goHome = u"На главную"_s,
    .thanks = u"Спасибо за отзыв!"_s,
    .backSoon = u"Вернёмся на главную через пару секунд"_s,
    .backToHome = u"Вернуться на главную"_s,
    .fileLimitTitle = u"Превышен лимит файлов"_s,
    .fileLimitDescription = u"Нельзя загрузить больше 6 файлов"_s,
    .sizeLimitTitle = u"Не можем загрузить файлы"_s,
    .sizeLimitMessage = u"Проверьте размер приложенных файлов - он не должен превышать 10 Мб"_s,
};

// likedQuestion and shareOpinionHint appear at five stars, problemsQuestion and issuesHint at a
// lower rating. backSoon speaks of a couple of seconds, so its wording depends on the page's
// kCloseAfterSuccessMs.
const FeedbackTexts FeedbackTexts::english{
    .rateTheCall = u"Rate the call quality"_s,
    .likedQuestion = u"Thank you! Tell us what you liked?"_s,
    .problemsQuestion = u"Did you experience any problems?"_s,
    .badSoundQuality = u"Poor sound quality"_s,
    .participantNotHeard = u"The participant couldn't be heard"_s,
    .demoNotWorking = u"The screen sharing didn't work"_s,
    .slowConnection = u"Long connection time"_s,
    .appCrashed = u"The application crashed"_s,
    .additionalSettings = u"Additional settings"_s,
    .featuresSet = u"Features set"_s,
    .soundQuality = u"Sound quality"_s,
    .videoQuality = u"Video quality"_s,
    .shareOpinionHint = u"Share your opinion about our service"_s,
    .issuesHint = u"Tell us about any issues you faced?"_s,
    .attachFile = u"Attach new file"_s,
    .attachMore = u"Attach more"_s,
    .rate = u"Rate"_s,
    .goHome = u"Go home"_s,
    .thanks = u"Thank you for your feedback!"_s,
    .backSoon = u"We'll be back to the main page in a couple of seconds"_s,
    .backToHome = u"Back to home"_s,
    .fileLimitTitle = u"File limit exceeded"_s,
    .fileLimitDescription = u"You cannot upload more than 6 files"_s,
    .sizeLimitTitle = u"Unable to upload files"_s,
    .sizeLimitMessage = u"Check the size of the attached files – it must not exceed 10 MB"_s,
};

} // namespace kelvara::feedback
