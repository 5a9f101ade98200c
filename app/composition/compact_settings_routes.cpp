#include "composition/compact_settings_routes.h"

#include "composition/settings_window_services.h"
#include "features/settings/ui/compact_settings_pages.h"
#include "features/settings/ui/updated_terms_dialog.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

QWidget *compactPage(const QString &route, const std::any &arguments, core::ServiceLocator &locator,
                     core::Router &router)
{
    core::Router *r = &router;
    return settings::makeCompactSettingsPage(
        route, arguments, settingsWindowServices(locator),
        [r](const QString &next, std::any args) { r->push(next, std::move(args)); },
        [r] { r->pop(); });
}

} // namespace

void installCompactSettingsPages(core::Router &router, core::ServiceLocator &locator)
{
    const QString topics[] = {
        settings::kGeneralSettingsRoute,       settings::kRoomLayoutSettingsRoute,
        settings::kOutputQualitySettingsRoute, settings::kAudioSettingsRoute,
        settings::kVideoSettingsRoute,         settings::kAppInfoRoute};
    core::Router *r = &router;
    core::ServiceLocator *l = &locator;
    for (const QString &route : topics)
        router.setPageFactory(route, [route, r, l](const core::RouteState &state) {
            return compactPage(route, state.arguments, *l, *r);
        });
    router.setPageFactory(u"updatedTermsOfUseName"_s, [r, l](const core::RouteState &) {
        return new settings::UpdatedTermsOfUsePage(settingsWindowServices(*l), [r] {
            if (!r->pop())
                r->goNamed(u"meeting"_s);
        });
    });
}

QWidget *makeCompactSettingsList(core::ServiceLocator &locator, core::Router &router)
{
    return compactPage(settings::kAppSettingsRoute, {}, locator, router);
}

} // namespace kelvara::composition
