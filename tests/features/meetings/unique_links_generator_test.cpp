// The in-meeting generator of single-use links over its holder and the local backend: the
// quantity's limit, the expiry through the day and time pickers, a batch, its copy and clear.
#include "protocol_fixture.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/state/unique_links_bloc.h"
#include "features/meetings/ui/unique_links_generator.h"
#include "grpc/backend_state.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/time_picker_dialog.h"
#include "ui_kit/pages/backgrounds.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc;
// Runs the generator widget in a real window, with the bloc behind it talking to the local backend
// and the wall clock held at 20:00 on 31.12.2025. Input goes in through the fields, the pickers
// and the one button, and results are read from the widget, the bloc state and the bytes sent. The
// clock decides which expiry is still ahead, so it is set before anything is built. Waits on the
// backend poll the state, while ManualClock::settle() lets the interface catch up before it is
// read.
const QString kRoom = QString::fromLatin1(backend::seed::inviteRoom);
const std::string kCreatePath = rpc::RoomService::CreateInvites::path;
const std::string kDeletePath = rpc::RoomService::DeleteInvites::path;
const QDateTime kNow(QDate(2025, 12, 31), QTime(20, 0));

class UniqueLinksGeneratorTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        // kNow is a local time and the clock takes UTC, hence the conversion.
        m_clock.setWallTime(kNow.toUTC());
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        // No file functions are passed, since the generator tests only create, copy and clear
        // links.
        links = std::make_shared<meetings::UniqueLinksBloc>(
            protocol::CreateInvitesUseCase(*m_repository),
            protocol::DeleteInvitesUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        new LocalizationScope(window.get(), LocalizedTexts(Language::en));
        window->resize(420, 800);
        meetings::UniqueLinksGenerator::Services services;
        services.links = links;
        services.mainUrl = u"https://kelvara.example"_s;
        // Stands in for the clipboard and its notice, so the tests can compare exact texts and
        // leave the system clipboard alone.
        services.copyWithNotice = [this](QWidget *, const QString &text, const QString &notice) {
            copied.append(text);
            notices.append(notice);
        };
        services.now = [] { return wallClockNow(); };
        // The window is the parent and owns the generator; the raw pointer must not be used after
        // window.reset().
        generator = new meetings::UniqueLinksGenerator(kRoom, std::move(services), window.get());
        (new QVBoxLayout(window.get()))->addWidget(generator);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Calls end first, while there is still a bloc to receive their outcome. The window then
        // takes the generator with it, and only after that does the fixture let go of the bloc the
        // generator was using.
        closeCalls();
        window.reset();
        links.reset();
        ProtocolFixture::TearDown();
    }

    // The expiry as a person picks it: a day in the calendar, then a time typed.
    void pickExpiry(QDate day, const QString &time)
    {
        generator->pickExpiry();
        auto *calendar = childNamed<QCalendarWidget>(window.get(), u"datePickerCalendar"_s);
        // Emitting the signal stands for a click on a day, with no need to know where its cell is
        // drawn. It leads on to the time picker, which has to settle before its field can be
        // found.
        Q_EMIT calendar->clicked(day);
        ManualClock::settle();
        auto *field = childNamed<ui::AppTextField>(window.get(), u"timePickerField"_s);
        field->setText(time);
        auto *ok = childNamed<ui::PriorityButton>(window.get(), u"timePickerOk"_s);
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        ManualClock::settle();
    }
    void press()
    {
        // The same button generates and clears, so what a press does depends on whether links
        // exist at that moment.
        auto *button = childNamed<ui::PriorityButton>(generator, u"uniqueLinksButton"_s);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    ManualClock m_clock;
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::GrpcRoomRepository> m_repository;
    std::shared_ptr<meetings::UniqueLinksBloc> links;
    std::unique_ptr<ui::AppBackground> window;
    meetings::UniqueLinksGenerator *generator = nullptr;
    QStringList copied, notices;
};

TEST_F(UniqueLinksGeneratorTest, TheQuantityKeepsAWholeNumberUpTo100)
{
    auto *input = qobject_cast<QLineEdit *>(generator->quantityField()->input());
    ASSERT_NE(input, nullptr);
    // Keys are sent one by one, so the field corrects itself while typing: 150 passes through 1
    // and 15 before it is held at 100. A lone 0 also turns into 100, and the letter in "4a" is
    // dropped.
    const std::pair<QString, QString> cases[] = {
        {u"150"_s, u"100"_s}, {u"0"_s, u"100"_s}, {u"42"_s, u"42"_s}, {u"4a"_s, u"4"_s}};
    for (const auto &[typed, kept] : cases) {
        input->clear();
        input->setFocus();
        QTest::keyClicks(input, typed);
        EXPECT_EQ(generator->quantityField()->text(), kept) << typed.toStdString();
    }
    EXPECT_EQ(ui::parseTime24(u"23:59"_s), QTime(23, 59));
    EXPECT_EQ(ui::parseTime24(u"24:00"_s), std::nullopt);
}

TEST_F(UniqueLinksGeneratorTest, ABatchNeedsAnExpiryAheadAndAQuantity)
{
    generator->quantityField()->setText(u"3"_s);
    press();
    // Settling first gives a wrongly started call the chance to show up before the count is
    // checked.
    ManualClock::settle();
    EXPECT_EQ(generator->expiryField()->messageText(), u"Must be filled"_s);
    EXPECT_EQ(faults().count(kCreatePath), 0);

    // A time already past today keeps no expiry.
    pickExpiry(kNow.date(), u"19:00"_s);
    EXPECT_FALSE(meetings::UniqueLinksBloc::expiryOf(links->state()).has_value());
    EXPECT_TRUE(generator->expiryField()->text().isEmpty());
    pickExpiry(kNow.date(), u"23:59"_s);
    ASSERT_EQ(meetings::UniqueLinksBloc::expiryOf(links->state()),
              QDateTime(kNow.date(), QTime(23, 59)));
    // The field shows only the day, although the stored expiry also holds 23:59; the time has to
    // be checked through the bloc.
    EXPECT_EQ(generator->expiryField()->text(), u"31.12.2025"_s);

    generator->quantityField()->setText(u"3"_s);
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->state().invites.size() == 3; }, kStateWaitMs));
    protocol::wire::CreateInvitesRequest sent;
    sent.ParseFromString(faults().last(kCreatePath)->requestBytes);
    EXPECT_EQ(sent.invitescount(), 3u);
    EXPECT_EQ(sent.expireat().seconds(), QDateTime(kNow.date(), QTime(23, 59)).toSecsSinceEpoch());
    ManualClock::settle();
    // A finished batch empties both fields and turns the button into "Clear".
    EXPECT_TRUE(generator->quantityField()->text().isEmpty());
    EXPECT_TRUE(generator->expiryField()->text().isEmpty());
    auto *button = childNamed<ui::PriorityButton>(generator, u"uniqueLinksButton"_s);
    EXPECT_EQ(button->label(), u"Clear"_s);
    grabToPng(*window, u"unique_links_generator"_s);

    // A row's copy puts its link on the clipboard and marks it.
    const models::UniqueLinkEntity first = links->state().invites.first();
    auto *row = childNamed<QWidget>(generator, u"uniqueLink:"_s + first.link);
    // Looked up inside the row, because the other rows have a copy button of the same name.
    auto *copy = childNamed<ui::SvgIconButton>(row, u"uniqueLinkCopy"_s);
    QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
    // The state holds only the link's code; what is copied is the full address built from the main
    // URL, the room and that code.
    EXPECT_EQ(copied, QStringList{meetings::UniqueLinksBloc::inviteLink(
                          u"https://kelvara.example"_s, kRoom, first.link)});
    EXPECT_EQ(notices, QStringList{u"Meeting link copied"_s});
    // The row is found by name again on each poll instead of through the earlier pointer, since
    // the list may replace its rows when the state changes.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *shown = generator->findChild<QWidget *>(u"uniqueLink:"_s + first.link);
        return shown && shown->findChild<QWidget *>(u"uniqueLinkCopied"_s);
    }));

    // With links present the same press withdraws them all, sent as deleteall rather than as a
    // list of ids.
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->state().invites.isEmpty(); }, kStateWaitMs));
    protocol::wire::DeleteInvitesRequest removed;
    removed.ParseFromString(faults().last(kDeletePath)->requestBytes);
    EXPECT_TRUE(removed.deleteall());
    ManualClock::settle();
    // The pointer taken before clearing is still good: the button is relabelled, not replaced.
    EXPECT_EQ(button->label(), u"Generate"_s);
}

TEST_F(UniqueLinksGeneratorTest, ARefusedBatchShowsTheCatalogueMessage)
{
    // The fault has to be in place before the press, so that the request meets it.
    faults().set(kCreatePath, backend::Fault::unavailable());
    pickExpiry(kNow.date(), u"23:59"_s);
    generator->quantityField()->setText(u"3"_s);
    press();
    // The dialog appears only after the failed call has come back, so it is polled for with the
    // backend's time limit.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<ui::ErrorDialog *>(u"errorDialog"_s) != nullptr; },
        kStateWaitMs));
    // The user sees the general wording for this action and not the transport's own error.
    EXPECT_EQ(window->findChild<ui::ErrorDialog *>(u"errorDialog"_s)->message(),
              u"Failed to create unique links"_s);
    EXPECT_TRUE(links->state().invites.isEmpty());
}

} // namespace
} // namespace kelvara::testing
