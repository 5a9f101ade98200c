/*
 * Connects plain text fields to the behaviour the meetings pages need, with the field as
 * connection context so each connection ends with its field.
 */
#include "features/meetings/ui/scheduling_form_hooks.h"

#include "ui_kit/controls/text_fields.h"

namespace kelvara::meetings {

namespace mde = models::meeting_details_event;

void wireErrorClearing(ui::AppTextField *field, const QString &initialText)
{
    // Set before connecting, so the initial text does not clear an error already shown.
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
