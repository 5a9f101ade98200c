#include "composition/user_notices.h"

#include "composition/wiring_sign_in.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/settings/app_locale.h"
#include "core/storage/json_box.h"
#include "platform/secure_store/fallback_secure_store.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// Raises a warning card in the language of the settings; nothing once the app's holders are
// gone (the locator goes with them).
std::function<void(const QString &, const QString &)> warner(core::ServiceLocator &locator)
{
    QPointer<core::NotificationBloc> bloc = locator.locate<core::NotificationBloc>().get();
    core::ServiceLocator *services = &locator;
    return [bloc, services](const QString &russian, const QString &english) {
        if (!bloc)
            return;
        const bool inEnglish =
            services->isRegistered<core::AppConfigCubit>() &&
            core::uiLanguageOf(services->locate<core::AppConfigCubit>()->state().appLocale) ==
                Language::en;
        bloc->add(core::AddAlert{.type = core::NotificationKind::warn,
                                 .title = inEnglish ? english : russian});
    };
}

} // namespace

void tellWhenSettingsAreNotKept(core::ServiceLocator &locator)
{
    core::JsonBox::onChangesNotKept([warn = warner(locator)](const QString &) {
        warn(u"Настройки не удастся сохранить: папка данных приложения недоступна для записи"_s,
             u"Settings will not be kept: the application data folder cannot be written"_s);
    });
}

void tellWhenKeychainIsMissing(platform::FallbackSecureStore &store, core::ServiceLocator &locator)
{
    // The store says it once; its signal goes with the store.
    QObject::connect(
        &store, &platform::FallbackSecureStore::keychainUnreachable, &store,
        [warn = warner(locator)](const QString &) {
            warn(u"Хранилище ключей недоступно: при следующем запуске нужно будет войти снова"_s,
                 u"The keychain is unavailable: you will have to sign in again next time"_s);
        });
}

} // namespace kelvara::composition
