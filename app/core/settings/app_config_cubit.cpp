#include "core/settings/app_config_cubit.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

using Record = AppConfigCubit::LogRecord;

QString logValue(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

template <class E>
    requires std::is_enum_v<E>
QString logValue(E value)
{
    const auto name = values::enumName(value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString logValue(const AppLocale &locale)
{
    return locale.languageCode;
}

QString logValue(const BackgroundImageModel &image)
{
    return image.bgPath;
}

std::pair<Record, QString> record(Record type, const QString &prefix)
{
    return {type, prefix};
}

} // namespace

AppConfigCubit::AppConfigCubit(std::shared_ptr<PersistedStateStorage> storage,
                               AppConfigState initial, QObject *parent)
    : StateHolder(initial, parent)
    , m_initial(std::move(initial))
    , m_persistence(
          std::move(storage),
          StateEntryCodec<AppConfigState>{
              .key = kEntryKey,
              .encode =
                  [this](const AppConfigState &state) { return appConfigEntry(state, m_persist); },
              .decode = [this](const Json &entry) { return appConfigFromEntry(entry, m_initial); }})
{
    publish(m_persistence.restore(m_initial));
}

void AppConfigCubit::change(AppConfigState next, bool persist)
{
    m_persist = persist;
    publish(std::move(next));
    if (persist)
        m_persistence.write(state());
}

// The one step every operation takes: a copy with one field changed and the backgrounds
// request started over, then the record, which is sent without waiting.
template <class T>
void AppConfigCubit::setField(T AppConfigState::*field, T value, bool persist,
                              std::optional<std::pair<LogRecord, QString>> record)
{
    AppConfigState next = state();
    next.*field = value;
    next.backgroundsStatus = RequestInitial{};
    change(std::move(next), persist);
    if (record && m_log)
        m_log(record->first, record->second + logValue(value));
}

void AppConfigCubit::toggleField(bool AppConfigState::*field, bool persist,
                                 std::optional<std::pair<LogRecord, QString>> record)
{
    setField(field, !(state().*field), persist, std::move(record));
}

void AppConfigCubit::setOutputVideoQuality(VideoOutputQuality quality, bool persist)
{
    if (quality == state().videoOutputQuality)
        return;
    setField(
        &AppConfigState::videoOutputQuality, quality, persist,
        record(Record::videoQualityChanged, u"Video output quality set to VideoOutputQuality."_s));
}

void AppConfigCubit::setThemeMode(std::optional<ThemeMode> mode)
{
    if (!mode)
        return;
    setField(&AppConfigState::themeMode, *mode, true,
             record(Record::themeMode, u"Theme changed to ThemeMode."_s));
}

void AppConfigCubit::setAppLocale(const AppLocale &locale)
{
    setField(&AppConfigState::appLocale, locale, true,
             record(Record::localeChanged, u"Locale changed to "_s));
}

void AppConfigCubit::changeRoomLayoutType(RoomLayoutType type, bool persist)
{
    setField(&AppConfigState::roomLayoutType, type, persist,
             record(Record::layoutChanged, u"Room layout type changed to "_s));
}

void AppConfigCubit::toggleReactionsRainVisibility(bool persist)
{
    toggleField(&AppConfigState::isReactionsRainVisible, persist,
                record(Record::toggleReactionsRain, u"Reactions rain visibility toggled to "_s));
}

void AppConfigCubit::toggleAnimatedReactions(bool persist)
{
    toggleField(
        &AppConfigState::isAnimatedReactionsEnabled, persist,
        record(Record::toggleAnimatedReactions, u"Animated reactions enabled toggled to "_s));
}

void AppConfigCubit::toggleReactionsMenuVisibility(bool persist)
{
    toggleField(&AppConfigState::isReactionsMenuVisible, persist,
                record(Record::toggleReactionsMenu, u"Reactions menu visibility toggled to "_s));
}

void AppConfigCubit::toggleAutoHideRoomBottomBar(bool persist)
{
    toggleField(&AppConfigState::autoHideRoomBottomBar, persist,
                record(Record::autoHideRoomBottomBar, u"Auto-hide room bottom bar toggled to "_s));
}

void AppConfigCubit::toggleMicSpaceKey(bool persist)
{
    toggleField(&AppConfigState::micSpaceKeyEnabled, persist,
                record(Record::toggleMicWithSpaceKey, u"Microphone toggled with space key to "_s));
}

void AppConfigCubit::toggleLeaveRoomWhenEveryoneLeft()
{
    toggleField(
        &AppConfigState::leaveRoomWhenEveryoneLeft, true,
        record(Record::leaveRoomWhenEveryoneLeft, u"Leave room when everyone left toggled to "_s));
}

void AppConfigCubit::toggleHideFeedbackPage()
{
    toggleField(&AppConfigState::hideFeedbackPage, true,
                record(Record::hideFeedbackPage, u"Hide feedback page toggled to "_s));
}

void AppConfigCubit::toggleConfirmWhenLeavingRoom()
{
    toggleField(&AppConfigState::confirmWhenLeavingRoom, true,
                record(Record::toggleConfirmLeaving, u"Confirm when leaving room toggled to "_s));
}

void AppConfigCubit::toggleMicEnabledOnEntry()
{
    toggleField(&AppConfigState::isMicEnabled, true, std::nullopt);
}

void AppConfigCubit::toggleCameraEnabledOnEntry()
{
    toggleField(&AppConfigState::isCameraEnabled, true, std::nullopt);
}

void AppConfigCubit::setLightBackground(const BackgroundImageModel &image)
{
    setField(&AppConfigState::lightBgImageModel, image, true,
             record(Record::backgroundChanged, u"Light background changed to "_s));
}

void AppConfigCubit::setDarkBackground(const BackgroundImageModel &image)
{
    setField(&AppConfigState::darkBgImageModel, image, true,
             record(Record::backgroundChanged, u"Dark background changed to "_s));
}

void AppConfigCubit::setTermsOfUseAccepted(std::optional<bool> accepted)
{
    setField(&AppConfigState::isAgreeWithNewTermsOfUse,
             accepted.value_or(!state().isAgreeWithNewTermsOfUse), true,
             record(Record::termsOfUseToggled, u"Agree with new terms of use toggled to "_s));
}

void AppConfigCubit::toggleNotifications()
{
    toggleField(&AppConfigState::notificationsEnabled, true,
                record(Record::toggleNotifications, u"Notifications toggled to "_s));
}

void AppConfigCubit::appConfigStart()
{
    publish(m_persistence.restore(m_initial));
}

} // namespace kelvara::core
