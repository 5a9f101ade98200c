#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

namespace kelvara::core {

// A meeting to open: the room and, when the link carries one, the invitation.
struct MeetingLink {
    QString roomId;
    std::optional<QString> inviteId;
    friend bool operator==(const MeetingLink &, const MeetingLink &) = default;
};

// Room and invite ids: 1 to 128 of the URI-unreserved characters (letters, digits, "-._~").
bool isValidMeetingId(const QString &id);

// A meeting link: scheme "kelvara", "https" or "http", a path of exactly the two segments
// "room" and the room id, and an optional "invite" query item. Anything else (other schemes,
// more or fewer segments, "kelvara://room/<id>" where "room" is the host, bad ids, over-long or
// control-character text) is none.
std::optional<MeetingLink> parseMeetingLink(const QString &link);

// The meeting that a parsed address names by its path "/room/<id>" and optional "invite" query
// item; its scheme, host and port are for the caller to judge.
std::optional<MeetingLink> meetingOfUrl(const QUrl &url);

// The meeting link of a command line: exactly one argument, a meeting link. Command lines with
// more arguments (options among them) are none.
std::optional<MeetingLink> meetingLinkOfCommandLine(const QStringList &arguments);

// The router location of a meeting link: "/meeting/room/<id>" with "?invite=<id>" when given.
QString meetingLinkLocation(const MeetingLink &link);

} // namespace kelvara::core
