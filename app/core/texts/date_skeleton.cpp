#include "core/texts/date_skeleton.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kelvara {
namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const char *skeleton, Language language)
{
    const icu::Locale locale(language == Language::ru ? "ru" : "en");
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return nullptr;
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    return U_FAILURE(status) ? nullptr : std::move(format);
}

// Making a pattern generator takes far longer than formatting: one format per skeleton and
// language, per thread (ICU formats are not shared across threads).
const icu::SimpleDateFormat *formatFor(const char *skeleton, Language language)
{
    thread_local std::map<std::pair<std::string, Language>, std::unique_ptr<icu::SimpleDateFormat>>
        formats;
    auto key = std::make_pair(std::string(skeleton), language);
    auto found = formats.find(key);
    if (found == formats.end())
        found = formats.emplace(std::move(key), makeFormat(skeleton, language)).first;
    return found->second.get();
}

} // namespace

QString formatDateSkeleton(const QDateTime &value, const char *skeleton, Language language)
{
    const auto *format = formatFor(skeleton, language);
    if (!format)
        return {};
    icu::UnicodeString text;
    format->format(UDate(value.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace kelvara
