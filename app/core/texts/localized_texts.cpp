#include "core/texts/localized_texts.h"

#include "core/texts/plural_texts.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kelvara {

std::expected<LocalizedTexts, QString> LocalizedTexts::forLocale(const QString &localeName)
{
    // QLocale reads the language code and maps deprecated codes ("iw", "in") to current ones.
    switch (QLocale(localeName).language()) {
    case QLocale::English:
        return LocalizedTexts(Language::en);
    case QLocale::Russian:
        return LocalizedTexts(Language::ru);
    default:
        break;
    }
    QString shown = localeName;
    shown.replace(u'-', u'_');
    return std::unexpected(u"Unsupported locale \""_s + shown + u'"');
}

QString LocalizedTexts::localeName() const
{
    return isRussian() ? u"ru"_s : u"en"_s;
}

QString LocalizedTexts::participantsCountText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).participantsCount, m_language, count);
}

QString LocalizedTexts::participantsCountWithZeroText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).participantsCountWithZero, m_language, count);
}

QString LocalizedTexts::answersCountText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).answersCount, m_language, count);
}

QString LocalizedTexts::votedCountText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).votedCount, m_language, count);
}

QString LocalizedTexts::hoursCountText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).hoursCount, m_language, count);
}

QString LocalizedTexts::minutesCountText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).minutesCount, m_language, count);
}

QString LocalizedTexts::minutesInMeetingText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).minutesInMeeting, m_language, count);
}

QString LocalizedTexts::selectedMessagesText(qint64 count) const
{
    return pluralText(pluralTextsOf(m_language).selectedMessages, m_language, count);
}

} // namespace kelvara
