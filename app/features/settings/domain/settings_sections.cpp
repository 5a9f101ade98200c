/*
 * Decides what the settings window offers depending on where it was opened, and how languages and
 * video qualities are labelled. The functions work from their arguments and one constant list, and
 * take their wording from the texts passed in.
 */
#include "features/settings/domain/settings_sections.h"

using namespace Qt::StringLiterals;

namespace kelvara::settings {

using core::SettingsFrom;
using core::SettingsOption;

std::vector<SettingsSectionEntry> settingsSections(SettingsFrom origin, bool otherDesktopPlatform,
                                                   const SettingsTexts &texts)
{
    std::vector<SettingsSectionEntry> entries;
    entries.push_back(
        {SettingsOption::general, u"assets/new_icons/size24/ic_gear.svg"_s, texts.general});
    if (otherDesktopPlatform)
        entries.push_back({SettingsOption::virtualBackground,
                           u"assets/new_icons/size24/ic_person_crop_square.svg"_s,
                           texts.virtualBackground});
    entries.push_back(
        {SettingsOption::video, u"assets/new_icons/size24/ic_video.svg"_s, texts.video});
    entries.push_back(
        {SettingsOption::audio, u"assets/new_icons/size24/ic_mic.svg"_s, texts.audio});
    if (origin == SettingsFrom::home)
        entries.push_back({SettingsOption::info, u"assets/new_icons/size24/ic_info_circle.svg"_s,
                           texts.information});
    return entries;
}

SettingsPageFlags pageFlagsFor(SettingsFrom origin)
{
    // The two flags test different origins, so one that is neither home nor room still persists
    // its changes.
    return {.openedFromHome = origin == SettingsFrom::home,
            .persistChanges = origin != SettingsFrom::room};
}

const std::vector<QString> &supportedLanguages()
{
    // Built once on the first call, so the returned reference stays valid.
    static const std::vector<QString> languages{u"en"_s, u"ru"_s};
    return languages;
}

QString languageLabel(const QString &code, const SettingsTexts &texts)
{
    if (code == u"ru"_s)
        return texts.languageRussian;
    if (code == u"en"_s)
        return texts.languageEnglish;
    // An unknown code is shown as it is; no space is added, so the text has to bring its own.
    return code + texts.notSupported;
}

QString qualityLabel(core::VideoOutputQuality quality, const SettingsTexts &texts)
{
    const auto name = values::enumName(quality);
    // Moves the leading letter to the end, p720 to 720p, so the enumerators have to keep that
    // form.
    QString shown = QString::fromLatin1(name.data() + 1, qsizetype(name.size() - 1)) + u'p';
    if (quality == core::VideoOutputQuality::p1080)
        return texts.byDefault + u" ("_s + shown + u')';
    return shown;
}

} // namespace kelvara::settings
