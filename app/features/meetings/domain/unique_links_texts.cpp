/*
 * Holds the Russian and English wording for the invitation link screens and decides what a
 * quantity field keeps of the text typed into it. Both tables fill the same struct, so a screen
 * can switch language by taking the other object and reading the same fields. Some entries are
 * only the start of a line, and the caller appends a date or a count. The quantity function uses
 * neither table, but its ceiling of 100 is also written into their texts, so a new limit has to
 * change in both places.
 */
#include "features/meetings/domain/unique_links_texts.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

// Designated initializers must keep the order in which the struct declares its fields, and a field
// left out compiles silently as an empty string. The open bracket in `selectedCount` is closed by
// the caller: "Выбрано (" with 3 and ")" reads "Выбрано (3)".
const UniqueLinksTexts UniqueLinksTexts::russian{
    .generatorTitle = u"Генерация уникальных ссылок-приглашений"_s,
    .generatorSubtitle = u"Создайте до 100 уникальных ссылок за один раз"_s,
    .expiryLabel = u"Срок действия до"_s,
    .selectDate = u"Выберите дату"_s,
    .quantity = u"Количество"_s,
    .upTo100 = u"До 100"_s,
    .generate = u"Сгенерировать"_s,
    .clear = u"Очистить"_s,
    .until = u"До "_s,
    .mustBeFilled = u"Необходимо заполнить"_s,
    .meetingLinkCopied = u"Ссылка встречи скопирована"_s,
    .pageSubtitle = u"Уникальные ссылки на встречу"_s,
    .pageExplanation =
        u"Здесь вы можете генерировать уникальные ссылки на встречу и управлять ими. "
        u"Переход по каждой уникальной ссылке доступен только тому пользователю "
        u"Kelvara, который первый по ней перейдёт."_s,
    .generatingLinks = u"Генерация ссылок"_s,
    .howMany = u"Сколько ссылок сгенерировать"_s,
    .howManyHint = u"Вы можете сгенерировать до 100 ссылок за один раз."_s,
    .validUntil = u"Срок действия до"_s,
    .date = u"Дата"_s,
    .time = u"Время"_s,
    .pickTime = u"Выберите время"_s,
    .enterDate = u"Укажите дату"_s,
    .enterTime = u"Укажите время"_s,
    .specifyCount = u"Укажите количество ссылок"_s,
    .create = u"Создать"_s,
    .selectedNone = u"Выбранные"_s,
    .selectedCount = u"Выбрано ("_s,
    .selectedLinks = u"Выбранные ссылки ("_s,
    .copyByList = u"Копировать списком"_s,
    .createTextFile = u"Создать текстовый файл"_s,
    .remove = u"Удалить"_s,
    .meetingCode = u"Код встречи"_s,
    .copyLink = u"Копировать ссылку"_s,
    .meetingCodeCopied = u"Код встречи скопирован"_s,
    .linkToRoom = u"Ссылка на встречу"_s,
    .shareMeetingLink = u"Поделитесь ссылкой на встречу или отправьте участникам уведомление о "
                        u"том, что встреча началась."_s,
    .done = u"Готово"_s,
};

// Adjacent literals are joined before `_s` applies, so each piece of a long text has to carry its
// own space at the seam.
const UniqueLinksTexts UniqueLinksTexts::english{
    .generatorTitle = u"Generating unique invitation links"_s,
    .generatorSubtitle = u"Create up to 100 unique links at once"_s,
    .expiryLabel = u"Link expiration date"_s,
    .selectDate = u"Select a date"_s,
    .quantity = u"Quantity"_s,
    .upTo100 = u"Up to 100"_s,
    .generate = u"Generate"_s,
    .clear = u"Clear"_s,
    .until = u"Until "_s,
    .mustBeFilled = u"Must be filled"_s,
    .meetingLinkCopied = u"Meeting link copied"_s,
    .pageSubtitle = u"Unique meeting links"_s,
    .pageExplanation = u"Here you can generate and manage unique meeting links. Clicking on each "
                       u"unique link is available only to the Kelvara user who clicks on it "
                       u"first."_s,
    .generatingLinks = u"Generating links"_s,
    .howMany = u"How many links to generate"_s,
    .howManyHint = u"You can generate up to 100 links at a time."_s,
    .validUntil = u"Links are valid until"_s,
    .date = u"Date"_s,
    .time = u"Time"_s,
    .pickTime = u"Pick a time"_s,
    .enterDate = u"Enter a date"_s,
    .enterTime = u"Enter a time"_s,
    .specifyCount = u"Specify the number of links"_s,
    .create = u"Create"_s,
    .selectedNone = u"Selected"_s,
    .selectedCount = u"Select ("_s,
    .selectedLinks = u"Selected links ("_s,
    .copyByList = u"Copy by list"_s,
    .createTextFile = u"Create text file"_s,
    .remove = u"Delete"_s,
    .meetingCode = u"Meeting code"_s,
    .copyLink = u"Copy link"_s,
    .meetingCodeCopied = u"Meeting code copied"_s,
    .linkToRoom = u"Link to room"_s,
    .shareMeetingLink = u"Share the meeting link or send participants a notification that the "
                        u"meeting has started."_s,
    .done = u"Done"_s,
};

QString linkQuantityText(const QString &typed)
{
    // Compiled on the first call and reused. The first branch takes 1 to 99 without a leading
    // zero, the second exactly 100. Without the anchors "250" would pass, because "25" inside it
    // matches.
    static const QRegularExpression whole(u"^[1-9][0-9]?$|^100$"_s);
    // Empty text stays empty, so deleting the last digit does not make 100 appear.
    if (typed.isEmpty() || whole.match(typed).hasMatch())
        return typed;
    // Reached by "0", "007", "12a" and "250" alike: the result is the maximum, not the nearest
    // valid number.
    return u"100"_s;
}

} // namespace kelvara::meetings
