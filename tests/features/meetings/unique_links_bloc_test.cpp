// Single-use invitation links over the local backend: the expiry, a batch, the selection and the
// withdrawal.
#include "protocol_fixture.h"

#include "features/meetings/state/unique_links_bloc.h"
#include "grpc/backend_state.h"
#include "platform/files/new_text_file.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "support/state_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::unique_links_event;
namespace rpc = protocol::rpc;
using models::UniqueLinksBlocState;

// Drives the bloc with events, as a page would, and checks three things: its state, the request
// bytes that reached the local backend, and the calls it makes to write and share a file. Events
// are answered asynchronously, so the tests wait on a state before they look at the results. An
// expiry must be chosen before a batch or a file is asked for, and a finished batch clears it,
// which is why chooseExpiry() comes up more than once.
const QString kRoom = QString::fromLatin1(backend::seed::inviteRoom);
const QDateTime kExpiry(QDate(2025, 12, 31), QTime(23, 59));

class UniqueLinksBlocTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        meetings::InviteFiles files{
            .mainUrl = [] { return u"https://kelvara.example"_s; },
            .write =
                [this](QString name, QByteArray text) {
                    // Files go to a Documents folder inside the temporary directory, so the real
                    // documents are not touched and the folder goes away with the fixture.
                    return platform::writeNewTextFile(m_documents.filePath(u"Documents"_s),
                                                      std::move(name), std::move(text));
                },
            .share = [this](const QString &path) { m_shared.append(path); }};
        m_bloc = std::make_unique<meetings::UniqueLinksBloc>(
            protocol::CreateInvitesUseCase(*m_repository),
            protocol::DeleteInvitesUseCase(*m_repository), std::move(files));
        // Expects error dialogs only: std::get throws if the effect holds another alternative.
        // Failures are collected in order for the tests to read.
        m_bloc->effects(m_bloc.get(), [this](const models::UniqueLinksBlocEffect &effect) {
            m_errors.append(std::get<models::unique_links_effect::ShowErrorDialog>(effect).failure);
        });
    }
    void TearDown() override
    {
        // The order matters: calls are ended while the bloc that may be waiting on them still
        // exists, then the bloc goes, before the base takes down what the calls ran on.
        closeCalls();
        m_bloc.reset();
        ProtocolFixture::TearDown();
    }
    const UniqueLinksBlocState &now() const { return m_bloc->state(); }
    bool waitFor(const std::function<bool(const UniqueLinksBlocState &)> &done)
    {
        // Runs the event loop until the condition holds or kStateWaitMs is over. A timeout comes
        // back as false, so the callers assert the result.
        return QTest::qWaitFor([&] { return done(now()); }, kStateWaitMs);
    }
    int callsTo(const std::string &path) { return int(faults().calls(path).size()); }
    void chooseExpiry()
    {
        // The day is sent with midnight and the hour in an event of its own; the bloc joins them
        // into 31.12.2025 23:59, which is kExpiry.
        m_bloc->add(event::SetLinkExpiredDate{QDateTime(kExpiry.date(), QTime(0, 0))});
        m_bloc->add(event::SetLinkExpiredTime{kExpiry.time()});
    }
    // Its ASSERT lines only leave this helper, so a test calls it inside ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void createThree()
    {
        chooseExpiry();
        m_bloc->add(event::CreateInvites{kRoom, 3});
        ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.createInvitesStatus); }));
        ASSERT_EQ(now().invites.size(), 3);
    }

    protocol::InMemoryEventLogSink m_log;
    // Declared before the bloc, whose use cases are built on it, so that on destruction the
    // repository is the last of the two to go.
    std::unique_ptr<protocol::GrpcRoomRepository> m_repository;
    std::unique_ptr<meetings::UniqueLinksBloc> m_bloc;
    QList<Failure> m_errors;
    QTemporaryDir m_documents;
    QStringList m_shared;
};

TEST_F(UniqueLinksBlocTest, ABatchNeedsAnExpiryAndIsAskedForOnce)
{
    const std::string path = rpc::RoomService::CreateInvites::path;
    // This value already holds 23:59, yet it does not count as a chosen time: only
    // SetLinkExpiredTime supplies one.
    m_bloc->add(event::SetLinkExpiredDate{kExpiry});
    m_bloc->add(event::CreateInvites{kRoom, 3}); // no time yet
    // A call that must not happen gives nothing to wait for, so the loop simply runs for 50 ms
    // before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(callsTo(path), 0);
    EXPECT_TRUE(isInitial(now().createInvitesStatus));

    // The delay keeps the first request open while the second event is handled; with an instant
    // answer the second could count as a new batch.
    faults().set(path, backend::Fault::delayed(300ms));
    chooseExpiry();
    m_bloc->add(event::CreateInvites{kRoom, 3});
    m_bloc->add(event::CreateInvites{kRoom, 3}); // while the first is on its way: dropped
    ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.createInvitesStatus); }));
    EXPECT_EQ(callsTo(path), 1);
    protocol::wire::CreateInvitesRequest sent;
    // Decodes the bytes the backend received, so the count and the expiry are checked as sent and
    // not as the bloc remembers them.
    sent.ParseFromString(faults().last(path)->requestBytes);
    EXPECT_EQ(sent.invitescount(), 3u);
    EXPECT_EQ(sent.expireat().seconds(), kExpiry.toSecsSinceEpoch());
    ASSERT_EQ(now().invites.size(), 3);
    EXPECT_EQ(now().invites[0].linkExpiredAt, kExpiry);
    EXPECT_FALSE(now().linkExpiredDate || now().linkExpiredTime) << "the next batch needs one";
}

TEST_F(UniqueLinksBlocTest, TheSelectedAreWithdrawnThenAll)
{
    ASSERT_NO_FATAL_FAILURE(createThree());
    const auto first = now().invites[0];
    const auto second = now().invites[1];
    // SelectInvite toggles: the second link goes on, off and on again, so two links end up
    // selected.
    m_bloc->add(event::SelectInvite{first, std::nullopt});
    m_bloc->add(event::SelectInvite{second, std::nullopt});
    m_bloc->add(event::SelectInvite{second, std::nullopt}); // ticked off again
    m_bloc->add(event::SelectInvite{second, std::nullopt});
    ASSERT_TRUE(waitFor([](const auto &s) { return s.selectedInvites.size() == 2; }));
    m_bloc->add(event::CopyInvite{first});
    m_bloc->add(event::CopyInvite{first});

    m_bloc->add(event::DeleteInvites{kRoom, false});
    // Waits on the list and not on the status, because after a partial withdrawal the status is
    // back at initial; only withdrawing all ends in success, as checked below.
    ASSERT_TRUE(waitFor([](const auto &s) { return s.invites.size() == 1; }));
    EXPECT_TRUE(isInitial(now().deleteInvitesStatus));
    EXPECT_TRUE(now().selectedInvites.isEmpty());
    // Two copies of the same link leave one entry, and withdrawing the link does not remove it
    // from the copied ones.
    EXPECT_EQ(now().copiedInvites.size(), 1);
    const std::string path = rpc::RoomService::DeleteInvites::path;
    protocol::wire::DeleteInvitesRequest sent;
    sent.ParseFromString(faults().last(path)->requestBytes);
    EXPECT_FALSE(sent.deleteall());
    // The ids on the wire are the link codes themselves, in the order they were selected.
    ASSERT_EQ(sent.invitesids_size(), 2);
    EXPECT_EQ(sent.invitesids(0), first.link.toStdString());

    m_bloc->add(event::SelectInvite{std::nullopt, true});
    m_bloc->add(event::DeleteInvites{kRoom, true});
    ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.deleteInvitesStatus); }));
    EXPECT_TRUE(now().invites.isEmpty());
    sent.ParseFromString(faults().last(path)->requestBytes);
    EXPECT_TRUE(sent.deleteall());
}

TEST_F(UniqueLinksBlocTest, TheSelectedLinksGoToANewTextFileThatIsShared)
{
    ASSERT_NO_FATAL_FAILURE(createThree());
    const auto first = now().invites[0];
    const auto second = now().invites[1];
    m_bloc->add(event::SelectInvite{first, std::nullopt});
    m_bloc->add(event::SelectInvite{second, std::nullopt});
    chooseExpiry(); // the file is named by the expiry, which the batch used up
    m_bloc->add(event::CreateFile{kRoom});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_shared.size() == 1; }, kStateWaitMs));
    const QString expected = m_documents.filePath(u"Documents/2025-12-31 23.59.txt"_s);
    EXPECT_EQ(m_shared[0], expected);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString base = u"https://kelvara.example/room/"_s + kRoom + u"?invite="_s;
    // The links are separated by an empty line, with nothing after the last one.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              base + first.link + u"\n\n"_s + base + second.link);
    ASSERT_TRUE(waitFor([](const auto &s) { return s.selectedInvites.isEmpty(); }));

    // Again: a new name, the first file kept.
    m_bloc->add(event::SelectInvite{first, std::nullopt});
    // The expiry outlives the file, unlike the selection, so this second file would get the same
    // name and takes " (1)" instead of overwriting the first.
    m_bloc->add(event::CreateFile{kRoom});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_shared.size() == 2; }, kStateWaitMs));
    EXPECT_EQ(m_shared[1], m_documents.filePath(u"Documents/2025-12-31 23.59 (1).txt"_s));
    EXPECT_TRUE(QFile::exists(expected));

    // A code with query delimiters stays one value of the link.
    EXPECT_EQ(meetings::UniqueLinksBloc::inviteLink(u"https://k.example"_s, u"r1"_s, u"a&b#c"_s),
              u"https://k.example/room/r1?invite=a%26b%23c"_s);
}

TEST_F(UniqueLinksBlocTest, ARefusalIsShownAndKeepsTheExpiry)
{
    chooseExpiry();
    // The bloc sets no limit of its own here: 150 goes out and the refusal comes back from the
    // server.
    m_bloc->add(event::CreateInvites{kRoom, 150}); // over the server's limit
    ASSERT_TRUE(waitFor([](const auto &s) { return isFailed(s.createInvitesStatus); }));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(failureMessage(m_errors[0], Language::en), u"Failed to create unique links"_s);
    // Only a successful batch uses up the expiry, so after a refusal the user can try again
    // without picking it anew.
    EXPECT_TRUE(now().linkExpiredDate && now().linkExpiredTime);
    EXPECT_TRUE(now().invites.isEmpty());
}

} // namespace
} // namespace kelvara::testing
