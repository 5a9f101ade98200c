#include "composition/settings_window_services.h"

#include "composition/shipped_documents.h"
#include "core/config/platform_flags.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

QString assetOf(settings::SettingsDocument document)
{
    return document == settings::SettingsDocument::termsOfUse
               ? u"assets/docs/terms_of_use.pdf"_s
               : u"assets/docs/confidentiality.pdf"_s;
}

} // namespace

settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator,
                                                  core::AppConfigCubit &settings,
                                                  settings::HardwareHolder *hardware)
{
    settings::SettingsServices services;
    services.settings = &settings;
    services.hardware = hardware;
    services.otherDesktopPlatform = core::platformFlags().isOtherDesktopPlatform;
    // Until the document page is built, the shipped documents open in the system's viewer.
    if (locator.isRegistered<platform::UrlLauncher>())
        services.openDocument = [launcher = locator.locate<platform::UrlLauncher>()](
                                    QWidget *, settings::SettingsDocument document) {
            openShippedDocument(launcher, assetOf(document), shippedDocumentsFolder());
        };
    // exportLogs stays unset until the log export exists: "Get" is shown disabled.
    return services;
}

settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator)
{
    return settingsWindowServices(locator, *locator.locate<core::AppConfigCubit>(),
                                  locator.locate<room::HardwareBloc>().get());
}

} // namespace kelvara::composition
