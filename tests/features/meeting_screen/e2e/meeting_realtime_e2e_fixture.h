#pragma once

#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"
#include "realtime/realtime_server.h"
#include "support/realtime_node_peer.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace kelvara::testing {

// The meeting page against the local backend's real-time server too, with Node clients of the
// `centrifuge` package as the other members; they trust the backend's certificates as our
// client does.
class MeetingRealtimeE2eFixture : public MeetingPageE2eFixture {
protected:
    void configure(backend::LocalBackend &backend) override;
    void SetUp() override;
    // After leavePage() and whatever the test's own connection needs to see closed.
    void TearDown() override;

    // The members go, then the page: what it opened closes as it goes.
    void leavePage();
    backend::RealtimeServer &server() { return *m_realtime; }
    // A real-time token of the user, for the channel when one is named.
    std::string token(const std::string &user, const std::string &channel = {});
    // Another member, connected and subscribed to the channel; a failure is added when not.
    RealtimeNodePeer &member(const std::string &user, const QString &channel);

    std::vector<std::unique_ptr<RealtimeNodePeer>> m_peers;

private:
    QTemporaryDir m_caDir;
    std::unique_ptr<backend::RealtimeServer> m_realtime;
};

} // namespace kelvara::testing
