#include "features/meetings/domain/unique_links_texts.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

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
};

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
};

QString linkQuantityText(const QString &typed)
{
    static const QRegularExpression whole(u"^[1-9][0-9]?$|^100$"_s);
    if (typed.isEmpty() || whole.match(typed).hasMatch())
        return typed;
    return u"100"_s;
}

} // namespace kelvara::meetings
