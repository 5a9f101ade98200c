/*
 * Keeps two pages in a stacked layout and shows one at a time: the manage page given at
 * construction and a session rooms page set later. push brings up the second page by its route
 * name, pop returns to the first, and top tells which one is showing.
 */
#include "features/room/ui/meeting_manage_area.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/small_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingManageArea::MeetingManageArea(QWidget *initial, QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_initial(initial)
{
    setObjectName(u"meetingManageArea"_s);
    m_pages->setContentsMargins(0, 0, 0, 0);
    initial->setMinimumWidth(0);
    m_pages->addWidget(initial);
}

void MeetingManageArea::setSessionRoomsPage(QWidget *page)
{
    // The area owns the earlier page: it leaves the layout first and is then deleted. If it was on
    // top, the manage page comes back, and the new page stays hidden until the next push.
    if (m_sessionRooms) {
        m_pages->removeWidget(m_sessionRooms);
        delete m_sessionRooms;
    }
    m_sessionRooms = page;
    m_pages->addWidget(page);
}

void MeetingManageArea::push(const QString &route)
{
    // An unknown route, or a push before the page is set, leaves the current page showing.
    if (route == u"SessionRoomsDrawerWidget"_s && m_sessionRooms)
        m_pages->setCurrentWidget(m_sessionRooms);
}

void MeetingManageArea::pop()
{
    m_pages->setCurrentWidget(m_initial);
}

QWidget *MeetingManageArea::top() const
{
    return m_pages->currentWidget();
}

QWidget *sessionRoomsPlaceholderPage(std::function<void()> back)
{
    auto *page = new QWidget;
    page->setObjectName(u"sessionRoomsPage"_s);
    auto *backButton = new ui::AppBackButton(std::move(back), {}, 20, page);
    backButton->setObjectName(u"sessionRoomsBack"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, page);
    localizeText(title, &ui::KitLabel::setText, u"Сессионные комнаты"_s, u"Session rooms"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(backButton, 0, Qt::AlignLeft);
    column->addWidget(title);
    column->addStretch();
    return page;
}

} // namespace kelvara::room
