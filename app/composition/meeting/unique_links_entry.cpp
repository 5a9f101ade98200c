#include "composition/meeting/unique_links_entry.h"

#include "base/time/wall_clock.h"
#include "composition/loaded_web_base.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "features/meetings/ui/unique_links_generator.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelvara::composition {

std::function<QWidget *(const QString &roomId, QWidget *parent)>
uniqueLinksMaker(core::ServiceLocator &locator)
{
    return [l = &locator](const QString &roomId, QWidget *parent) -> QWidget * {
        meetings::UniqueLinksGenerator::Services services;
        services.links = l->locate<meetings::UniqueLinksBloc>();
        services.mainUrl = loadedWebBase(*l);
        services.copyWithNotice = [](QWidget *context, const QString &text, const QString &notice) {
            QGuiApplication::clipboard()->setText(text);
            room::InMeetingNotice shown;
            shown.kind = core::NotificationKind::success;
            shown.title = notice;
            room::InMeetingNoticeStack::of(context).show(shown);
        };
        services.now = [] { return wallClockNow(); };
        return new meetings::UniqueLinksGenerator(roomId, std::move(services), parent);
    };
}

} // namespace kelvara::composition
