#pragma once

#include "platform/media/media_room.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

namespace kelvara::testing {

// Media rooms of an in-process server: a room joins under an identity with its participant
// metadata; the room's own metadata is the server's to set.
struct InProcessMeeting {
    std::shared_ptr<platform::media::MediaRoom> join(const QString &room, const QString &identity,
                                                     const QString &participantMetadata = {},
                                                     platform::media::ConnectOptions options = {})
    {
        std::shared_ptr<platform::media::MediaRoom> joined = engine.createRoom({});
        const QString token = hub.issueToken({room, identity, identity, participantMetadata});
        const auto connected =
            QCoro::waitFor(joined->connect(QUrl(QStringLiteral("inproc:")), token, options));
        EXPECT_TRUE(connected.has_value());
        return joined;
    }

    platform::media::InProcessMediaHub hub;
    platform::media::InProcessMediaEngine engine{hub};
};

} // namespace kelvara::testing
