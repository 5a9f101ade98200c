#include "composition/settings_window_services.h"

#include "base/state/detach.h"
#include "composition/root_holders.h"
#include "core/config/platform_flags.h"
#include "core/holders/notification_bloc.h"
#include "core/routing/router.h"
#include "core/texts/texts_table.h"
#include "features/auth/state/auth_cubit.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/settings/domain/settings_texts.h"
#include "models/documents/document_page_args.h"
#include "protocol/event_log/event_logger.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QPointer>
#include <QWidget>

#include <any>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

QString assetOf(settings::SettingsDocument document)
{
    return document == settings::SettingsDocument::termsOfUse
               ? u"assets/docs/terms_of_use.pdf"_s
               : u"assets/docs/confidentiality.pdf"_s;
}

// The export's file, confirmed over the window it was asked from, or its failure.
QCoro::Task<> exportLogs(std::shared_ptr<protocol::EventLogger> logger, QPointer<QWidget> from)
{
    auto exporting = logger->exportLogsFromButton();
    const FailureOr<QString> exported = co_await exporting;
    if (!from)
        co_return;
    const auto &texts = textsOf<settings::SettingsTexts>(from.data());
    if (exported)
        ui::showInAppNotification(from, texts.logsDownloaded, core::NotificationKind::info,
                                  {.icon = u"assets/new_icons/size24/ic_info_circle.svg"_s});
    else
        ui::showInAppNotification(from, texts.logsNotExported, core::NotificationKind::critical);
}

// The virtual-background page's holders, made only where that page is listed.
void addBackgroundServices(core::ServiceLocator &locator, settings::SettingsServices &services)
{
    if (locator.isRegistered<RootHolders>()) {
        const auto roots = locator.locate<RootHolders>();
        if (roots->virtualBackground)
            services.backgrounds = roots->virtualBackground->holder();
        services.showBanner = [notices = roots->notifications](core::AddNotification banner) {
            notices->add(std::move(banner));
        };
    }
    if (locator.isRegistered<room::VirtualBgPreviewBloc>())
        services.makePreview = [&locator]() -> std::shared_ptr<settings::VirtualBgPreviewHolder> {
            return locator.locate<room::VirtualBgPreviewBloc>();
        };
    if (locator.isRegistered<auth::AuthCubit>())
        services.followGuest = [&locator](QObject *receiver, std::function<void(bool)> onGuest) {
            locator.locate<auth::AuthCubit>()->watch(
                receiver,
                [](const models::AuthCubitState &state) { return models::isGuestSignedIn(state); },
                std::move(onGuest));
        };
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
    if (locator.isRegistered<core::Router>())
        services.openDocument = [router = locator.locate<core::Router>()](
                                    QWidget *from, settings::SettingsDocument document) {
            const auto &texts = textsOf<settings::SettingsTexts>(from);
            const bool terms = document == settings::SettingsDocument::termsOfUse;
            router->push(u"pdfPage"_s,
                         std::any(models::DocumentPageArgs{
                             assetOf(document), terms ? texts.termsOfUse : texts.confidentiality}));
        };
    if (services.otherDesktopPlatform)
        addBackgroundServices(locator, services);
    if (locator.isRegistered<protocol::EventLogger>())
        services.exportLogs = [logger = locator.locate<protocol::EventLogger>()](QWidget *from) {
            detach(exportLogs(logger, from), u"Settings: exporting the logs"_s);
        };
    return services;
}

settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator)
{
    return settingsWindowServices(locator, *locator.locate<core::AppConfigCubit>(),
                                  locator.locate<room::HardwareBloc>().get());
}

} // namespace kelvara::composition
