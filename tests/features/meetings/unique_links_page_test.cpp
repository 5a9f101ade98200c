// The owner's links page over its holder and the local backend: the form's checks, a batch that
// replaces the form, and what the menu does with the ticked links.
#include "protocol_fixture.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/state/unique_links_bloc.h"
#include "features/meetings/ui/unique_links_list.h"
#include "features/meetings/ui/unique_links_page.h"
#include "features/meetings/ui/unique_links_page_form.h"
#include "grpc/backend_state.h"
#include "platform/files/new_text_file.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "support/fake_share_sheet.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/pages/backgrounds.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace rpc = protocol::rpc;
// Follows the page through its whole cycle: the form collects a count, a day and a time, a batch
// replaces it with the list of links, and a menu acts on the ticked ones. The page and the tests
// share one bloc, so a tap can be checked both on screen and in the state. The form comes and
// goes, and a batch clears the expiry, so later steps have to bring the form back and pick again.
// Files and shares stay inside the fixture, and the clock is held at 20:00 on the expiry day.
const QString kRoom = QString::fromLatin1(backend::seed::inviteRoom);
const QString kMainUrl = u"https://kelvara.example"_s;
const std::string kCreatePath = rpc::RoomService::CreateInvites::path;
const std::string kDeletePath = rpc::RoomService::DeleteInvites::path;
const QDateTime kNow(QDate(2025, 12, 31), QTime(20, 0));

void tap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

class UniqueLinksPageTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // Stops here if the base could not start; its fatal assertion ends only its own function.
        if (HasFatalFailure())
            return;
        m_clock.setWallTime(kNow.toUTC());
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        meetings::InviteFiles files{
            .mainUrl = [] { return kMainUrl; },
            .write =
                [this](QString name, QByteArray text) {
                    // Writes straight into the temporary directory, so the expected path further
                    // down has no subfolder.
                    return platform::writeNewTextFile(m_documents.path(), std::move(name),
                                                      std::move(text));
                },
            .share = [this](const QString &path) { shares.shareFile(path); }};
        links = std::make_shared<meetings::UniqueLinksBloc>(
            protocol::CreateInvitesUseCase(*m_repository),
            protocol::DeleteInvitesUseCase(*m_repository), std::move(files));
        window = std::make_unique<ui::AppBackground>();
        new LocalizationScope(window.get(), LocalizedTexts(Language::en));
        window->resize(640, 900);
        meetings::UniqueLinksPage::Services services;
        services.links = links;
        services.mainUrl = kMainUrl;
        services.copyWithNotice = [this](QWidget *, const QString &text, const QString &notice) {
            copied.append(text);
            notices.append(notice);
        };
        services.now = [] { return wallClockNow(); };
        // Closing is only counted; the page stays alive, and a test can tell that the cross asked
        // for it exactly once.
        services.close = [this] { ++closed; };
        page = new meetings::UniqueLinksPage({kRoom, u"Weekly sync"_s}, std::move(services),
                                             window.get());
        (new QVBoxLayout(window.get()))->addWidget(page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Calls are closed before the widgets and the bloc go, so no answer arrives at something
        // already destroyed; the window goes before the fixture gives up the bloc the page shows.
        closeCalls();
        window.reset();
        links.reset();
        ProtocolFixture::TearDown();
    }

    // Null while the form is hidden, and a new form may come after it is shown again, so the tests
    // ask for it each time instead of keeping the pointer.
    meetings::UniqueLinksPageForm *form() const { return page->form(); }
    void pickDate(QDate day)
    {
        // The day and the time have separate pickers here, so a test can set one and leave the
        // other out. The form must be showing, since form() is used unchecked.
        form()->pickDate();
        Q_EMIT childNamed<QCalendarWidget>(window.get(), u"datePickerCalendar"_s)->clicked(day);
        ManualClock::settle();
    }
    void pickTime(const QString &time)
    {
        form()->pickTime();
        childNamed<ui::AppTextField>(window.get(), u"timePickerField"_s)->setText(time);
        // The typed time counts only once OK is tapped; settling then lets the dialog finish
        // before the next step.
        tap(childNamed<ui::PriorityButton>(window.get(), u"timePickerOk"_s));
        ManualClock::settle();
    }
    void openMenuAndChoose(const QString &entry)
    {
        auto *menu = childNamed<ui::PriorityButton>(page, u"linksMenu"_s);
        // The menu must be tappable, which takes at least one ticked link. Its entries are
        // searched for from the window, not the page, because they open over it.
        tap(menu);
        ManualClock::settle();
        tap(childNamed<ui::PriorityButton>(window.get(), entry));
        ManualClock::settle();
    }
    // Leaves the page with three links and no form. It asserts, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void issueThree()
    {
        pickDate(kNow.date());
        pickTime(u"23:59"_s);
        form()->countField()->setText(u"3"_s);
        form()->create();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return links->state().invites.size() == 3; }, kStateWaitMs));
        // The state changes first and the form goes afterwards, so each needs its own wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form() == nullptr; }, kStateWaitMs));
    }

    ManualClock m_clock;
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::GrpcRoomRepository> m_repository;
    QTemporaryDir m_documents;
    FakeShareSheet shares;
    std::shared_ptr<meetings::UniqueLinksBloc> links;
    std::unique_ptr<ui::AppBackground> window;
    // Owned by the window, which is its parent; not valid after TearDown resets the window.
    meetings::UniqueLinksPage *page = nullptr;
    QStringList copied, notices;
    int closed = 0;
};

TEST_F(UniqueLinksPageTest, TheFormAsksForACountADayAndATimeStillAhead)
{
    ASSERT_NE(form(), nullptr);
    auto *input = qobject_cast<QLineEdit *>(form()->countField()->input());
    ASSERT_NE(input, nullptr);
    input->setFocus();
    // Real key presses are needed to see the limit at work during typing: the third digit would
    // make 150, and the field holds 100.
    QTest::keyClicks(input, u"150"_s);
    EXPECT_EQ(form()->countField()->text(), u"100"_s);

    form()->countField()->setText({});
    // An empty form reports its three fields at once, not just the first one missing.
    form()->create();
    EXPECT_EQ(form()->countField()->messageText(), u"Specify the number of links"_s);
    EXPECT_EQ(form()->dateField()->messageText(), u"Enter a date"_s);
    EXPECT_EQ(form()->timeField()->messageText(), u"Enter a time"_s);

    form()->countField()->setText(u"3"_s);
    pickDate(kNow.date());
    EXPECT_EQ(form()->dateField()->text(), u"31.12.2025"_s);
    // A day alone is not an expiry: the time is still asked for, although the day is accepted and
    // shown.
    form()->create();
    EXPECT_EQ(form()->timeField()->messageText(), u"Enter a time"_s) << "a date but no time";
    // A time already gone today is asked for again.
    pickTime(u"19:00"_s);
    // 19:00 is behind the clock's 20:00, so it counts as no time at all. The count of 3 is good,
    // and its earlier message is gone.
    form()->create();
    EXPECT_EQ(form()->timeField()->messageText(), u"Enter a time"_s);
    EXPECT_EQ(form()->countField()->messageText(), QString());
    // Lets anything started by the attempts above come through before checking that no request
    // left the page.
    ManualClock::settle();
    EXPECT_EQ(faults().count(kCreatePath), 0);

    // The cross hides the form; "Generating links" brings an empty one back.
    tap(childNamed<QWidget>(form(), u"linksFormClose"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() == nullptr; }));
    tap(childNamed<ui::PriorityButton>(page, u"linksShowForm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }));
    // The earlier count of 3 is not carried over: hiding the form throws its contents away.
    EXPECT_TRUE(form()->countField()->text().isEmpty());

    tap(childNamed<QWidget>(page, u"uniqueLinksClose"_s));
    EXPECT_EQ(closed, 1);
}

TEST_F(UniqueLinksPageTest, ABatchTakesTheFormsPlaceAndTheTickedLinksAreCopiedFiledAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(issueThree());
    protocol::wire::CreateInvitesRequest sent;
    sent.ParseFromString(faults().last(kCreatePath)->requestBytes);
    EXPECT_EQ(sent.invitescount(), 3u);
    EXPECT_EQ(sent.expireat().seconds(), QDateTime(kNow.date(), QTime(23, 59)).toSecsSinceEpoch());
    ManualClock::settle();
    EXPECT_TRUE(childNamed<QWidget>(page, u"linksShowForm"_s)->isVisible());
    auto *menu = childNamed<ui::PriorityButton>(page, u"linksMenu"_s);
    EXPECT_EQ(menu->label(), u"Selected"_s);
    // With nothing ticked the menu cannot be opened; its label turns from "Selected" into "Select
    // (3)" once three links are ticked.
    EXPECT_FALSE(menu->tappable()) << "nothing is ticked";
    // Taken by value, so the links can still be compared after the state has lost one of them.
    const QList<models::UniqueLinkEntity> invites = links->state().invites;
    for (const auto &invite : invites)
        EXPECT_NE(page->findChild<QWidget *>(u"uniqueLink:"_s + invite.link), nullptr);

    // One row's copy, then all ticked and copied by list.
    auto *firstRow = childNamed<QWidget>(page, u"uniqueLink:"_s + invites[0].link);
    tap(childNamed<QWidget>(firstRow, u"uniqueLinkCopy"_s));
    // Builds the expected address the same way for one link and for several, from the code held in
    // the state.
    const auto linkOf = [](const models::UniqueLinkEntity &invite) {
        return meetings::UniqueLinksBloc::inviteLink(kMainUrl, kRoom, invite.link);
    };
    EXPECT_EQ(copied, QStringList{linkOf(invites[0])});
    auto *all = childNamed<ui::LabeledCheckbox>(page, u"linksSelectAll"_s);
    tap(all);
    // The tick reaches the state first; the menu's label and the box follow once the page has
    // settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->state().selectedInvites.size() == 3; }));
    ManualClock::settle();
    EXPECT_EQ(menu->label(), u"Select (3)"_s);
    EXPECT_EQ(all->value(), true);
    tap(menu);
    ManualClock::settle();
    EXPECT_EQ(childNamed<ui::KitLabel>(window.get(), u"selectedLinksTitle"_s)->text(),
              u"Selected links (3)"_s);
    grabToPng(*window, u"unique_links_page_menu"_s);
    tap(childNamed<ui::PriorityButton>(window.get(), u"selectedLinksCopy"_s));
    ManualClock::settle();
    // The addresses come in list order with an empty line between them.
    EXPECT_EQ(copied.last(),
              linkOf(invites[0]) + u"\n\n"_s + linkOf(invites[1]) + u"\n\n"_s + linkOf(invites[2]));
    EXPECT_EQ(notices.last(), u"Meeting link copied"_s);
    EXPECT_EQ(links->state().selectedInvites.size(), 3) << "a copy keeps the ticks";

    // The file is named by the expiry, so a new one is picked after the batch cleared it.
    tap(childNamed<ui::PriorityButton>(page, u"linksShowForm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }));
    pickDate(kNow.date());
    pickTime(u"23:59"_s);
    // Making the file also unticks the links, so an empty selection is the sign that it is done.
    openMenuAndChoose(u"selectedLinksFile"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return links->state().selectedInvites.isEmpty(); }, kStateWaitMs));
    ASSERT_EQ(shares.files,
              QStringList{QDir(m_documents.path()).filePath(u"2025-12-31 23.59.txt"_s)});
    QFile file(shares.files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the same text, to the letter, as the copy made from the menu.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), copied.last());

    // One ticked and deleted: the other two stay.
    auto *secondRow = childNamed<QWidget>(page, u"uniqueLink:"_s + invites[1].link);
    tap(childNamed<ui::LabeledCheckbox>(secondRow, u"uniqueLinkTick"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->state().selectedInvites.size() == 1; }));
    ManualClock::settle();
    openMenuAndChoose(u"selectedLinksDelete"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->state().invites.size() == 2; }, kStateWaitMs));
    protocol::wire::DeleteInvitesRequest removed;
    removed.ParseFromString(faults().last(kDeletePath)->requestBytes);
    // One of three is withdrawn by its id; deleteall must stay off, or the other two would go as
    // well.
    EXPECT_FALSE(removed.deleteall());
    ASSERT_EQ(removed.invitesids_size(), 1);
    EXPECT_EQ(QString::fromStdString(removed.invitesids(0)), invites[1].link);
    // The row leaves the page some time after the link leaves the state, so its absence is polled
    // for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->findChild<QWidget *>(u"uniqueLink:"_s + invites[1].link) == nullptr; }));
    grabToPng(*window, u"unique_links_page"_s);
}

TEST_F(UniqueLinksPageTest, ARefusedBatchShowsTheCatalogueMessageAndKeepsTheForm)
{
    // The backend is made to answer as unavailable before the form is sent; the input itself is
    // valid, so the failure can only come from the call.
    faults().set(kCreatePath, backend::Fault::unavailable());
    pickDate(kNow.date());
    pickTime(u"23:59"_s);
    form()->countField()->setText(u"3"_s);
    form()->create();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<ui::ErrorDialog *>(u"errorDialog"_s) != nullptr; },
        kStateWaitMs));
    EXPECT_EQ(window->findChild<ui::ErrorDialog *>(u"errorDialog"_s)->message(),
              u"Failed to create unique links"_s);
    // Success would have removed the form; here it remains for another try.
    EXPECT_NE(form(), nullptr);
    // The list exists from the start but stays hidden while there are no links to show.
    EXPECT_FALSE(childNamed<QWidget>(page, u"uniqueLinksList"_s)->isVisible());
}

} // namespace
} // namespace kelvara::testing
