#include "features/meetings/ui/scheduling_form_hooks.h"

#include "ui_kit/controls/text_fields.h"

#include <QEvent>

namespace kelvara::meetings {

namespace sme = models::schedule_meeting_event;
namespace mde = models::meeting_details_event;

namespace {

// Commits the e-mail field's text when its input loses the focus.
class EmailCommitOnLeave final : public QObject {
public:
    EmailCommitOnLeave(ui::AppTextField *field, ScheduleEventSink send)
        : QObject(field)
        , m_field(field)
        , m_send(std::move(send))
    {
        field->input()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const QString email = m_field->text().trimmed();
            if (!email.isEmpty()) {
                m_send(sme::AddEmail{email});
                m_field->setText(QString());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ui::AppTextField *m_field;
    ScheduleEventSink m_send;
};

} // namespace

void wireSchedulingForm(ui::AppTextField *startTime, ui::AppTextField *endTime,
                        const ScheduleEventSink &send)
{
    send(sme::InitDateTimeRange{});
    QObject::connect(startTime, &ui::AppTextField::textChanged, startTime,
                     [send](const QString &text) { send(sme::StartTimeChange{text}); });
    QObject::connect(endTime, &ui::AppTextField::textChanged, endTime,
                     [send](const QString &text) { send(sme::EndTimeChange{text}); });
}

void wireParticipantEmailEntry(ui::AppTextField *email, const ScheduleEventSink &send)
{
    new EmailCommitOnLeave(email, send);
}

void wireErrorClearing(ui::AppTextField *field, const QString &initialText)
{
    field->setText(initialText);
    QObject::connect(field, &ui::AppTextField::textChanged, field,
                     [field](const QString &) { field->setErrorText(std::nullopt); });
}

void wireMeetingDetails(const QString &roomId, ui::AppTextField *search,
                        const DetailsEventSink &send)
{
    send(mde::FetchRoomSessions{roomId, 0, 10, std::nullopt});
    QObject::connect(search, &ui::AppTextField::textChanged, search,
                     [send](const QString &text) { send(mde::SearchParticipants{text}); });
}

} // namespace kelvara::meetings
