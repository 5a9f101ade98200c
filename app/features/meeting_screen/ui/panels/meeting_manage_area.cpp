/*
 * Switches between stacked pages in one side panel. The initial and session rooms pages stay in
 * the stack, while pages from pushPage are recorded in m_pushed with the page they covered, so
 * that pop can go back one step at a time.
 */
#include "features/meeting_screen/ui/panels/meeting_manage_area.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QStackedLayout>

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
    if (m_sessionRooms) {
        m_pages->removeWidget(m_sessionRooms);
        delete m_sessionRooms;
    }
    m_sessionRooms = page;
    m_pages->addWidget(page);
}

// Leaves no record in m_pushed, so a later pop with nothing pushed returns to the initial page.
// Other routes, or a missing session rooms page, change nothing.
void MeetingManageArea::push(const QString &route)
{
    if (route == u"SessionRoomsDrawerWidget"_s && m_sessionRooms)
        m_pages->setCurrentWidget(m_sessionRooms);
}

void MeetingManageArea::pushPage(QWidget *page)
{
    // The covered page has to be read before the new one becomes current.
    m_pushed.append(Pushed{page, m_pages->currentWidget()});
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

void MeetingManageArea::pop()
{
    if (m_pushed.isEmpty()) {
        m_pages->setCurrentWidget(m_initial);
        return;
    }
    const auto [top, under] = m_pushed.takeLast();
    // Switching first keeps the layout from choosing a neighbouring page itself when the top one
    // is removed.
    m_pages->setCurrentWidget(under);
    m_pages->removeWidget(top);
    top->hide();
    top->deleteLater(); // it may be the sender of its own closing
}

// One raised card under every page of the stack, the pushed ones too.
void MeetingManageArea::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

QWidget *MeetingManageArea::top() const
{
    return m_pages->currentWidget();
}

} // namespace kelvara::room
