// Feeds arbitrary text to the meeting-link readers of the command line. A link may be refused,
// but what is accepted must carry valid ids, lead to a well-formed location and read again
// to the same meeting from its canonical form.
#include "core/routing/meeting_link.h"
#include "core/routing/route_location.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelvara::core;
using namespace Qt::StringLiterals;

namespace {

void check(const std::optional<MeetingLink> &link)
{
    if (!link)
        return;
    if (!isValidMeetingId(link->roomId) || (link->inviteId && !isValidMeetingId(*link->inviteId)))
        std::abort();
    if (!isWellFormedLocation(meetingLinkLocation(*link)))
        std::abort();
    QString canonical = u"kelvara:///room/"_s + link->roomId;
    if (link->inviteId)
        canonical += u"?invite="_s + *link->inviteId;
    if (parseMeetingLink(canonical) != link)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check(parseMeetingLink(text));
    // A NUL splits the input into the arguments of a command line.
    check(meetingLinkOfCommandLine(text.split(QChar(u'\0'))));
    return 0;
}
