/*
 * Defines the two language tables of the support chat's texts.
 */
#include "features/support/domain/support_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::support {

// Designated initialisers must follow the order in which the struct declares its fields. A field
// left out compiles and shows as empty text, so a new one needs an entry in both tables.
const SupportTexts SupportTexts::russian{
    .problemSolved = u"Да, проблема решена"_s,
    .problemNotSolved = u"Нет, проблема не решена"_s,
    .fileLimitTitle = u"Превышен лимит файлов"_s,
    .fileLimitDescription = u"Удалите лишнее кол-во файлов: "_s,
    .rateTitle = u"Оцените работу поддержки"_s,
    .thanksTitle = u"Спасибо за оценку!"_s,
    .rate = u"Оценить"_s,
    .textCopied = u"Текст скопирован в буффер обмена"_s,
    .imageRefused = u"Не удалось прочитать изображение"_s,
    .uploadFailed = u"Не удалось загрузить изображение"_s,
};

// fileLimitDescription ends in a space because a number is put after it: three files over the
// limit read "Remove excess files: 3".
const SupportTexts SupportTexts::english{
    .problemSolved = u"Yes, the problem is solved"_s,
    .problemNotSolved = u"No, the problem is not solved"_s,
    .fileLimitTitle = u"File limit exceeded"_s,
    .fileLimitDescription = u"Remove excess files: "_s,
    .rateTitle = u"Rate the support work"_s,
    .thanksTitle = u"Thank you for the rating!"_s,
    .rate = u"Rate"_s,
    .textCopied = u"Text copied to clipboard"_s,
    .imageRefused = u"The image could not be read"_s,
    .uploadFailed = u"The image could not be uploaded"_s,
};

} // namespace kelvara::support
