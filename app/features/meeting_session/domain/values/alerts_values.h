/*
 * Holds the values for join, leave and hand-raise alerts: the events that add an alert or mark
 * alerts as seen, and the state with the alert list and its seen flag.
 */
#pragma once

#include "base/values/fields.h"
#include "models/records/participant_meta.h"

#include <QList>
#include <QString>

#include <variant>

// Join and leave alerts shown during a meeting.
namespace kelvara::models {

enum class AlertType { join, joinWaitingRoom, leave, raiseHand };
KELVARA_ENUM(AlertType, join, joinWaitingRoom, leave, raiseHand);

struct AlertEntity {
    AlertType alertType = AlertType::join;
    qint64 timestamp = 0; // milliseconds since the epoch
    QString displayedName;
    QString avatarUrl;
};
KELVARA_FIELDS(AlertEntity, alertType, timestamp, displayedName, avatarUrl);

namespace alerts_event {

struct AddAlert {
    // The event carries the participant's metadata, while a stored AlertEntity has just a name and
    // an avatar address.
    models::ParticipantMeta meta;
    AlertType alertType = AlertType::join;
};
KELVARA_CASE(AddAlert, "AlertsBlocEvent", "addAlert", meta, alertType);

struct SeenAlerts {};
KELVARA_CASE(SeenAlerts, "AlertsBlocEvent", "seenAlerts");

} // namespace alerts_event

using AlertsBlocEvent = std::variant<alerts_event::AddAlert, alerts_event::SeenAlerts>;

struct AlertsBlocState {
    // True at the start, when the list is empty. One flag covers the whole list; alerts have none
    // of their own.
    bool seen = true;
    QList<AlertEntity> alerts; // newest first
};
KELVARA_FIELDS(AlertsBlocState, seen, alerts);

} // namespace kelvara::models
