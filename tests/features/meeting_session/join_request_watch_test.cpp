// Whether the local metadata lets the user in: only a metadata object is read.
#include "features/meeting_session/state/join_request_watch.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

TEST(AdmittedByMetadata, ReadsWaitingFromAMetadataObjectOnly)
{
    struct Row {
        QString metadata;
        std::optional<bool> admitted;
    };
    const Row rows[] = {
        {u"{\"waiting\":true,\"displayName\":\"Bob\"}"_s, false},
        {u"{\"waiting\":false}"_s, true},
        {u"{}"_s, true},
        {u""_s, std::nullopt},
        {u"not json"_s, std::nullopt},
        {u"[{\"waiting\":false}]"_s, std::nullopt},
        {u"\"waiting\""_s, std::nullopt},
        {u"{\"waiting\":false"_s, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(admittedByMetadata(row.metadata), row.admitted) << row.metadata.toStdString();
}

} // namespace
} // namespace kelvara::room
