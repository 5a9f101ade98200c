#include "composition/user_notices.h"

#include "composition/wiring_sign_in.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/storage/json_box.h"
#include "core/texts/localization_scope.h"
#include "platform/secure_store/fallback_secure_store.h"

#include <QApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// Raises a warning card in the window's language; nothing once the app's holders are
// gone (the locator goes with them).
std::function<void(const QString &, const QString &)> warner(core::ServiceLocator &locator)
{
    QPointer<core::NotificationBloc> bloc = locator.locate<core::NotificationBloc>().get();
    return [bloc](const QString &russian, const QString &english) {
        if (!bloc)
            return;
        // The window's language, which follows the settings.
        bloc->add(core::AddAlert{.type = core::NotificationKind::warn,
                                 .title = localized(qApp, russian, english)});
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
