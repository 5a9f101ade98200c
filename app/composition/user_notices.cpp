#include "composition/user_notices.h"

#include "composition/composition_texts.h"
#include "composition/wiring_sign_in.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/storage/json_box.h"
#include "core/texts/texts_table.h"
#include "platform/secure_store/fallback_secure_store.h"

#include <QApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// Raises a warning card in the window's language; nothing once the app's holders are
// gone (the locator goes with them).
std::function<void(QString CompositionTexts::*)> warner(core::ServiceLocator &locator)
{
    QPointer<core::NotificationBloc> bloc = locator.locate<core::NotificationBloc>().get();
    return [bloc](QString CompositionTexts::*text) {
        if (!bloc)
            return;
        // The window's language, which follows the settings.
        core::addAlertNotice(*bloc, core::NotificationKind::warn,
                             textsOf<CompositionTexts>(qApp).*text);
    };
}

} // namespace

void tellWhenSettingsAreNotKept(core::ServiceLocator &locator)
{
    core::JsonBox::onChangesNotKept(
        [warn = warner(locator)](const QString &) { warn(&CompositionTexts::settingsNotKept); });
}

void tellWhenKeychainIsMissing(platform::FallbackSecureStore &store, core::ServiceLocator &locator)
{
    // The store says it once; its signal goes with the store.
    QObject::connect(&store, &platform::FallbackSecureStore::keychainUnreachable, &store,
                     [warn = warner(locator)](const QString &) {
                         warn(&CompositionTexts::keychainUnavailable);
                     });
}

} // namespace kelvara::composition
