/*
 * Keeps the create form at index 0 of a stack and lays at most one scheduling page over it.
 * openSchedule() builds that page through the given factory and back() removes it; both end with
 * updateGeometry() and pageChanged(), so that whoever holds the stack can measure it again.
 * setForm() has to come first, since back() returns to index 0.
 */
#include "features/meetings/ui/create_meeting_pages.h"

namespace kelvara::meetings {

CreateMeetingPages::CreateMeetingPages(MakeSchedulePage makeSchedulePage, QWidget *parent)
    : QStackedWidget(parent)
    , m_makeSchedulePage(std::move(makeSchedulePage))
{
    setObjectName(QStringLiteral("createMeetingPages"));
}

void CreateMeetingPages::setForm(QWidget *form)
{
    insertWidget(0, form);
    setCurrentIndex(0);
}

void CreateMeetingPages::openSchedule(models::MeetingRoomType kind, const QString &name)
{
    if (m_schedule || !m_makeSchedulePage)
        return;
    // The page may keep this callback longer than the stack lives; the QPointer then reads null
    // and Back does nothing.
    QPointer<CreateMeetingPages> self(this);
    m_schedule = m_makeSchedulePage(kind, name, [self] {
        if (self)
            self->back();
    });
    if (!m_schedule)
        return;
    addWidget(m_schedule);
    setCurrentWidget(m_schedule);
    updateGeometry();
    Q_EMIT pageChanged();
}

void CreateMeetingPages::back()
{
    if (!m_schedule)
        return;
    // Later: Back is tapped inside the page being taken away.
    m_schedule->hide();
    m_schedule->deleteLater();
    // removeWidget() does not delete the page, hence deleteLater() above. Clearing m_schedule at
    // once lets openSchedule() work again before the deletion has run.
    removeWidget(m_schedule);
    m_schedule = nullptr;
    setCurrentIndex(0);
    updateGeometry();
    Q_EMIT pageChanged();
}

QSize CreateMeetingPages::sizeHint() const
{
    return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint();
}

QSize CreateMeetingPages::minimumSizeHint() const
{
    return currentWidget() ? currentWidget()->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

bool CreateMeetingPages::hasHeightForWidth() const
{
    return currentWidget() && currentWidget()->hasHeightForWidth();
}

int CreateMeetingPages::heightForWidth(int width) const
{
    return currentWidget() ? currentWidget()->heightForWidth(width) : -1;
}

} // namespace kelvara::meetings
