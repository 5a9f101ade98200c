// The composed application offscreen against the local backend: the composition root, the
// splash gate and the real screens, restarted over the same folders and keychain.
#include "composed_app_fixture.h"

#include "composition/configured_registrations.h"
#include "composition/differing_lookups.h"
#include "composition/unbuilt_registrations.h"
#include "core/calls/retry_policy.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/meetings/ui/document_viewer_page.h"
#include "features/profile/ui/profile_form.h"
#include "features/profile/ui/profile_page.h"
#include "grpc/default_grpc_services.h"
#include "media/media_server_choice.h"
#include "signed_in_identities.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Once the configuration is loaded every row of the table is registered in its kind and in the
// table's order, unless it is listed as not built yet; and every registered row can be looked up.
TEST_F(ComposedApp, RegistersEveryRowOfTheTableThatIsBuilt)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitForRoute("authEnterName"));
    const auto &journal = locator().locate<composition::RegistrationJournal>()->records;
    const auto &table = expectedRegistrations();
    std::map<std::string, int> registeredAt;
    int previous = 0;
    for (const composition::RegistrationRecord &record : journal) {
        const std::string name = record.typeName.toStdString();
        const auto row = std::ranges::find_if(
            table, [&](const ExpectedRegistration &r) { return r.typeName == name; });
        ASSERT_NE(row, table.end()) << "not a row of the table: " << name;
        EXPECT_EQ(record.kind, registeredKindOf(*row)) << name;
        EXPECT_TRUE(registeredAt.emplace(name, row->row).second) << name << " registered twice";
        EXPECT_GT(row->row, previous) << name << " is out of the table's order";
        previous = row->row;
        EXPECT_NE(record.locate(), nullptr) << name;
    }
    const auto &unbuilt = unbuiltRegistrations();
    for (const ExpectedRegistration &row : table) {
        const bool listed = std::ranges::any_of(
            unbuilt, [&](const UnbuiltRegistration &u) { return u.typeName == row.typeName; });
        const bool registered = registeredAt.contains(std::string(row.typeName));
        EXPECT_TRUE(registered != listed)
            << "row " << row.row << " " << row.typeName
            << (registered ? " is registered but still listed as not built"
                           : " is neither registered nor listed as not built");
    }

    // What each row's factory looked up as it was made, against the table's "built from". A
    // row that is not built counts as the registered rows that do its work, or, when its work
    // is done inline, as what it is built from.
    const auto tableRow = [&](std::string_view name) {
        const auto row = std::ranges::find(table, name, &ExpectedRegistration::typeName);
        return row == table.end() ? nullptr : &*row;
    };
    const auto unbuiltRow = [&](std::string_view name) {
        const auto row = std::ranges::find(unbuilt, name, &UnbuiltRegistration::typeName);
        return row == unbuilt.end() ? nullptr : &*row;
    };
    const std::function<void(std::string_view, std::string_view, std::set<std::string> &)> expand =
        [&](std::string_view lookup, std::string_view self, std::set<std::string> &into) {
            if (registeredAt.contains(std::string(lookup))) {
                into.emplace(lookup);
                return;
            }
            const UnbuiltRegistration *notBuilt = unbuiltRow(lookup);
            if (!notBuilt)
                return;
            bool done = false;
            for (std::string_view by : notBuilt->doneBy)
                if (by != self && registeredAt.contains(std::string(by))) {
                    into.emplace(by);
                    done = true;
                }
            if (!done)
                for (std::string_view from : tableRow(lookup)->lookups)
                    expand(from, self, into);
        };
    for (const composition::RegistrationRecord &record : journal) {
        if (record.kind == composition::RegistrationKind::AwaitedSingleton)
            continue; // made over the configuration, away from the journal
        const std::string name = record.typeName.toStdString();
        std::set<std::string> expected;
        for (std::string_view lookup : tableRow(name)->lookups)
            expand(lookup, name, expected);
        std::set<std::string> made;
        for (const QString &lookup : *record.lookups)
            made.insert(lookup.toStdString());
        const auto differing =
            std::ranges::find(differingLookups(), name, &DifferingLookups::typeName);
        if (differing == differingLookups().end()) {
            EXPECT_EQ(made, expected) << "row " << tableRow(name)->row << " " << name;
            continue;
        }
        EXPECT_NE(made, expected) << name << " looks up what the table says: take it off the list";
        EXPECT_EQ(made, std::set<std::string>(differing->lookups.begin(), differing->lookups.end()))
            << name;
    }

    // What does the work of a row not built, when it is a row of the table, is registered, or
    // is made outside the table and listed as not built itself.
    for (const UnbuiltRegistration &row : unbuilt)
        for (std::string_view by : row.doneBy) {
            if (tableRow(by)) {
                EXPECT_TRUE(registeredAt.contains(std::string(by)) || unbuiltRow(by))
                    << row.typeName << " by " << by;
            }
        }
}

// On a first run the shipped notes come over the home, not over the sign-in, and are counted
// as seen at once: closed, they do not come back at the next start.
TEST_F(ComposedApp, ShowsTheShippedNotesOnceOverTheHome)
{
    ASSERT_NO_FATAL_FAILURE(forgetTheSeenNotes());
    const auto dialog = [this] { return find("releaseNotesModal"); };
    const auto notesLoaded = [this] {
        return locator().locate<composition::RootHolders>()->releaseNotes->state().releaseNotes !=
               core::initialReleaseNotes();
    };
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitForRoute("authEnterName"));
    // Nothing shows that no load is coming: this covers one begun with the sign-in.
    QTest::qWait(300);
    EXPECT_FALSE(notesLoaded()) << "the sign-in asks for no notes";
    EXPECT_EQ(dialog(), nullptr);

    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_TRUE(homeShellShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 5000));
    EXPECT_FALSE(find("releaseNotesSection") == nullptr) << "the shipped notes have items";
    grabToPng(window(), u"app_release_notes_over_home"_s);
    ASSERT_NO_FATAL_FAILURE(click("releaseNotesToMain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }, 2000));
    auto *account = window().findChild<profile::AccountButton *>();
    ASSERT_NE(account, nullptr);
    QTest::mouseClick(account, Qt::LeftButton, {}, account->rect().center());
    EXPECT_TRUE(account->isPopupShown()) << "the home takes clicks again";

    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_TRUE(homeShellShown());
    ASSERT_TRUE(QTest::qWaitFor(notesLoaded, kStateWaitMs));
    // The notes and the call to show them come in one step.
    EXPECT_EQ(dialog(), nullptr) << "a version seen comes no more";
}

TEST_F(ComposedApp, AGuestEntersFromTheSignInChoiceAndStaysSignedInAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    grabToPng(window(), u"app_splash"_s);
    ASSERT_TRUE(waitForRoute("authEnterName")) << "signed out, the splash leads to the sign-in";
    QTest::qWait(200); // for the picture only: the page has drawn
    grabToPng(window(), u"app_sign_in_choice"_s);

    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_TRUE(homeShellShown());
    EXPECT_TRUE(models::isGuestSignedIn(session().cubit->state()));
    // The shell's start asks for the backgrounds (this backend has none to list).
    const auto backgrounds =
        locator().locate<composition::RootHolders>()->virtualBackground->holder();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return isFailed(backgrounds->state().status); }, kStateWaitMs));
    QTest::qWait(200); // for the picture only: the shell has drawn
    grabToPng(window(), u"app_home_shell_guest"_s);
    ASSERT_NO_FATAL_FAILURE(click("createMeetingEntry"));
    ASSERT_NE(find("createMeetingForm"), nullptr);
    EXPECT_EQ(find("createMeetingPrivate"), nullptr) << "a guest makes no private meetings";

    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitForRoute("meeting")) << "the stored session skips the sign-in";
    ASSERT_TRUE(homeShellShown());
    EXPECT_TRUE(models::isGuestSignedIn(session().cubit->state()));
}

// The consent's document links open the program's own viewer, and its back button returns.
TEST_F(ComposedApp, TheConsentLinksOpenTheDocumentViewerAndBackReturns)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(waitForRoute("authEnterName"));
    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    auto *text = find<ui::RunsText>("policyText");
    ASSERT_NE(text, nullptr);
    std::optional<QPoint> terms;
    for (int y = 2; y < text->height() && !terms; y += 4)
        for (int x = 0; x < text->width() && !terms; x += 4)
            if (text->linkAt({x, y}) == u"terms"_s)
                terms = QPoint(x, y);
    ASSERT_TRUE(terms.has_value()) << "no terms link in the consent";
    QTest::mouseClick(text, Qt::LeftButton, {}, *terms);
    ASSERT_TRUE(waitForRoute("pdfPage"));
    auto *page = find<meetings::DocumentViewerPage>("documentViewerPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->counterText() == u"1/3"_s; }, kStateWaitMs))
        << page->counterText().toStdString();
    QTest::qWait(200); // for the picture only: the pages have drawn
    grabToPng(window(), u"app_terms_of_use"_s);
    ASSERT_NO_FATAL_FAILURE(click("documentBack"));
    ASSERT_TRUE(waitForRoute("authGuest"));
}

TEST_F(ComposedApp, AMeetingLinkOfTheStartWaitsForTheSignInAndThenOpensItsRoom)
{
    // Loading may finish before the first return to the event loop; the link comes first.
    ASSERT_NO_FATAL_FAILURE(start(core::MeetingLink{u"room-free"_s, u"invite-one"_s}));
    ASSERT_TRUE(waitForRoute("authEnterName"));
    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("roomFromDeeplink"));
    EXPECT_EQ(router().current().match.location, u"/meeting/room/room-free?invite=invite-one"_s);
    // The pre-join screen comes once the media engine is loaded, with the guest's name, and
    // shows what the join check answers (this backend has no room service: no such meeting).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<QWidget *>(u"prepareRoomScreen"_s) != nullptr; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return find<QWidget>("joinName")->findChild<QLineEdit *>()->text() == u"Ina"_s; },
        5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<QWidget *>(u"joinRefusalPage"_s) != nullptr; }, 10000));
    // The engine the screen loaded lets the devices holder follow the (test) devices.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !locator().locate<room::HardwareBloc>()->state().videoInputs.isEmpty(); },
        5000));
    grabToPng(window(), u"app_prepare_room"_s);
}

TEST_F(ComposedApp, APhoneAndCodeSignInReachesTheHomeShellOpensTheProfileAndSignsOut)
{
    kelvara::v1::GetUserInfoResponse anna;
    anna.set_displayname("Anna");
    anna.set_firstname("Anna");
    anna.set_lastname("Zhukovskaya");
    anna.set_phone(kPhone);
    anna.set_email("anna.z@example.test");
    anna.set_avatarurl("https://127.0.0.1:1/avatars/anna-photo.jpeg");
    services().accounts->addAccount(kPhone, anna);
    const QList<QByteArray> personal = {"Zhukovskaya", kPhone, "anna.z@example.test", "anna-photo"};
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signInByPhoneAndCode());
    EXPECT_TRUE(models::isSignedInWithZq(session().cubit->state()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().users->state().user.has_value(); }, 5000))
        << "the signed-in user is loaded for the account button";
    QTest::qWait(200); // for the picture only: the shell has drawn
    grabToPng(window(), u"app_home_shell"_s);

    // The meetings branch offers the create form; only a marketplace user may make it private.
    ASSERT_NO_FATAL_FAILURE(click("createMeetingEntry"));
    ASSERT_NE(find("createMeetingForm"), nullptr);
    EXPECT_NE(find("createMeetingPrivate"), nullptr);
    QTest::qWait(50); // for the picture only: the form has drawn
    grabToPng(window(), u"app_create_meeting"_s);
    auto *createModal = find("createMeetingModal")->findChild<ui::AppModal *>();
    ASSERT_NE(createModal, nullptr);
    QTest::mouseClick(childNamed<ui::SvgIconButton>(createModal, u"modalClose"_s), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("createMeetingForm") == nullptr; }, 2000));

    ASSERT_NO_FATAL_FAILURE(openProfile());
    auto *page = window().findChild<profile::ProfilePage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    const QRect card(page->mapTo(&window(), QPoint(0, 0)), page->size());
    EXPECT_FALSE(card.isEmpty()) << "the panel's card is laid out, not 0x0";
    EXPECT_TRUE(window().rect().contains(card));
    QTest::qWait(50); // for the picture only: the card has drawn
    grabToPng(window(), u"app_profile"_s);
    ASSERT_NO_FATAL_FAILURE(click("closePanel"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<profile::ProfilePage *>() == nullptr; }, 2000));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !filesHolding(personal).isEmpty(); }, 3000))
        << "the signed-in profile is stored";

    ASSERT_NO_FATAL_FAILURE(signOutFromTheAccountPopup());
    ASSERT_TRUE(waitForRoute("authEnterName")) << "sign-out returns to the sign-in";
    EXPECT_FALSE(models::isSignedIn(session().cubit->state()));
    stop();
    EXPECT_EQ(filesHolding(personal), QStringList{}) << "the person is forgotten on sign-out";
}

// The phone sign-in and the account popup by keyboard alone reach what the mouse reaches:
// Tab in reading order, Enter on the focused or the default control, Space on the consent,
// Esc out of the popups; each step opens with its field ready for typing.
TEST_F(ComposedApp, AKeyboardOnlySignInAndAccountPopupReachTheStatesOfTheMouse)
{
    kelvara::v1::GetUserInfoResponse anna;
    anna.set_displayname("Anna");
    anna.set_phone(kPhone);
    services().accounts->addAccount(kPhone, anna);
    ASSERT_NO_FATAL_FAILURE(start());
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ASSERT_TRUE(waitForRoute("authEnterName"));
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto press = [&](int key) {
        QWidget *target = focused() ? focused() : &window();
        QTest::keyClick(target, Qt::Key(key));
    };
    // Tab until the named control has the focus, no further than once round the screen.
    const auto tabTo = [&](const char *name) {
        for (int i = 0; i < 30; ++i) {
            press(Qt::Key_Tab);
            if (focused() && focused()->objectName() == QLatin1StringView(name))
                return true;
        }
        return false;
    };
    const auto focusedIs = [&](const char *name) {
        return QTest::qWaitFor(
            [&] { return focused() && focused()->objectName() == QLatin1StringView(name); }, 2000);
    };

    ASSERT_TRUE(tabTo("signIn"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("zqAuth"));
    ASSERT_TRUE(focusedIs("phone")) << "the phone step opens with its field ready";
    QTest::keyClicks(focused(), u"9001234567"_s);
    ASSERT_TRUE(tabTo("consent"));
    press(Qt::Key_Space);
    press(Qt::Key_Return); // on the check box: the step's own Enter sends the request
    ASSERT_TRUE(waitForRoute("confirmation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("code") == focused(); }, 2000));
    QTest::keyClicks(focused(), QString::fromStdString(
                                    services().marketplace.codeFor(kPhone).value_or("000000")));
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_TRUE(homeShellShown());
    EXPECT_TRUE(models::isSignedInWithZq(session().cubit->state()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().users->state().user.has_value(); }, 5000));

    auto *account = window().findChild<profile::AccountButton *>();
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(tabTo("accountButton"));
    press(Qt::Key_Return);
    ASSERT_TRUE(account->isPopupShown());
    account->popup()->finishAnimations();
    EXPECT_TRUE(focusedIs("editProfile")) << "the account card takes the keyboard";
    press(Qt::Key_Escape);
    EXPECT_FALSE(account->isPopupShown());
    EXPECT_TRUE(focusedIs("accountButton")) << "and gives it back as it closes";

    press(Qt::Key_Return);
    ASSERT_TRUE(account->isPopupShown());
    account->popup()->finishAnimations();
    ASSERT_TRUE(focusedIs("editProfile"));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<profile::ProfilePage *>() != nullptr; }, 2000));
    window().findChild<ui::AnchoredPopup *>()->finishAnimations();
    const QLineEdit *lastName = window().findChild<profile::ProfilePage *>()->form()->input(
        profile::ProfileForm::Field::lastName);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == lastName; }, 2000))
        << "the profile opens on its first field";
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<profile::ProfilePage *>() == nullptr; }, 2000));

    ASSERT_TRUE(tabTo("accountButton"));
    press(Qt::Key_Return);
    account->popup()->finishAnimations();
    ASSERT_TRUE(tabTo("logout"));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("leave") != nullptr; }, 2000));
    window().findChild<ui::AnchoredPopup *>()->finishAnimations();
    press(Qt::Key_Escape); // the question answers no
    // Closed to its end: the question's popup is gone, and the next one is a new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("leave") == nullptr; }));
    EXPECT_TRUE(models::isSignedInWithZq(session().cubit->state()));

    ASSERT_TRUE(tabTo("accountButton"));
    press(Qt::Key_Return);
    account->popup()->finishAnimations();
    ASSERT_TRUE(tabTo("logout"));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("leave") != nullptr; }, 2000));
    window().findChild<ui::AnchoredPopup *>()->finishAnimations();
    ASSERT_TRUE(tabTo("leave"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("authEnterName"));
    EXPECT_FALSE(models::isSignedIn(session().cubit->state()));
}

// The backend of a person's run with its media server: one AuthService for the sign-in's
// accounts and the seeded backgrounds, the seeded rooms, and the test media server behind the
// room tokens.
class ComposedAppInAMeeting : public ComposedApp {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        auto media = backend::chooseMediaServer({}, {});
        ASSERT_TRUE(media.has_value()) << media.error().toStdString();
        m_media = std::move(*media);
        useSignInServices(backend::addSignInServices(backend, useTls(), false));
        m_grpc = backend::addDefaultGrpcServices(
            backend, {.accounts = services().accounts,
                      .outsideIdentities = backend::signedInIdentities(services())});
        m_grpc.state->mediaServer = m_media.link;
    }
    QString meetingServerUrl() const override
    {
        return QString::fromStdString(m_media.link->signalUrl());
    }

    backend::BackendState &state() { return *m_grpc.state; }

    // Who the media server lists in the room.
    QStringList mediaParticipants(const char *roomId) const
    {
        const backend::MediaServerAccess &access = m_media.startedHere->access();
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(QUrl(u"http://127.0.0.1:%1/control/rooms/%2/participants"_s.arg(
            QString::number(access.controlPort), QString::fromLatin1(roomId))));
        request.setRawHeader("Authorization",
                             "Bearer " + QByteArray::fromStdString(access.controlKey));
        QNetworkReply *reply = network.get(request);
        static_cast<void>(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
        QStringList identities;
        for (const auto &participant : QJsonDocument::fromJson(reply->readAll()).array())
            identities.append(participant.toObject().value(u"identity"_s).toString());
        reply->deleteLater();
        return identities;
    }

    // The texts of the alerts shown over the window.
    QStringList shownAlerts() const
    {
        QStringList texts;
        if (QWidget *column = find("alertColumn"))
            for (QWidget *card : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (card->isVisible() && !card->accessibleName().isEmpty())
                    texts.append(card->accessibleName());
        return texts;
    }
    void clickWhenShown(const char *name)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget *control = find(name);
                return control && control->isVisible();
            },
            3000))
            << name;
        ASSERT_NO_FATAL_FAILURE(click(name));
    }

private:
    backend::MediaServerRun m_media;
    backend::GrpcBackendHandles m_grpc;
};

// The session ends under a running meeting (the last token refresh is refused): the meeting
// goes on on its media token, a call that needs the session tells why it failed, and leaving
// goes to the name entry with nothing of the person left behind.
TEST_F(ComposedAppInAMeeting, ASignOutInAMeetingKeepsItUntilLeftThenOpensTheNameEntry)
{
    constexpr const char *kRoom = backend::seed::freeRoom;
    kelvara::v1::GetUserInfoResponse anna;
    anna.set_displayname("Anna");
    anna.set_lastname("Zhukovskaya");
    anna.set_phone(kPhone);
    anna.set_email("anna.z@example.test");
    services().accounts->addAccount(kPhone, anna);
    const QList<QByteArray> personal = {"Zhukovskaya", kPhone, "anna.z@example.test"};
    ASSERT_NO_FATAL_FAILURE(start());
    // As the root view shows them over every screen.
    QWidget *alerts = ui::makeAlertColumn(
        *locator().locate<composition::RootHolders>()->notifications, &window());
    alerts->setGeometry(window().width() - 420, 20, 400, 400);
    alerts->show();
    alerts->raise();
    ASSERT_NO_FATAL_FAILURE(signInByPhoneAndCode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().users->state().user.has_value(); }, 5000));
    // Anna owns the room, so ending it for all is hers to ask.
    const auto annaId =
        services().accounts->userIdOfToken(services().marketplace.sessions().back().accessToken);
    ASSERT_TRUE(annaId.has_value());
    {
        std::scoped_lock lock(state().mutex);
        state().room(kRoom)->settings.set_ownerid(*annaId);
    }

    router().go(core::meetingLinkLocation(core::MeetingLink{QString::fromLatin1(kRoom), {}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("prepareRoomScreen") != nullptr; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *connect = find<ui::PriorityButton>("connect");
            return connect && connect->tappable();
        },
        10000));
    ASSERT_NO_FATAL_FAILURE(click("connect"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("meetingPage") != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mediaParticipants(kRoom).size() == 1; }, 10000));
    const QString route = routeName();

    // Every attempt of the next refresh is refused; the expired token makes the next call ask.
    auto switches = services().marketplace.switches();
    switches.slideRefusals = defaultRetryPolicy.maxAttempts;
    services().marketplace.setSwitches(switches);
    services().marketplace.expireAccessTokens();
    ASSERT_NO_FATAL_FAILURE(click("leave"));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown("endForAll"));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown("leaveYes"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !models::isSignedIn(session().cubit->state()); }, 30000))
        << "the refused refresh signs out";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return shownAlerts().contains(
                failureMessage(EndMeetingFailure{}, languageOf(&window())));
        },
        5000))
        << shownAlerts().join(u" | "_s).toStdString();
    QTest::qWait(300); // for the picture only: the card's fade-in
    grabToPng(window(), u"app_meeting_signed_out_end_failed"_s);

    // Nothing shows that the failed end takes no route: this covers one it would take late.
    QTest::qWait(500);
    EXPECT_EQ(routeName(), route) << "the meeting stays";
    EXPECT_NE(find("meetingPage"), nullptr);
    EXPECT_EQ(mediaParticipants(kRoom).size(), 1) << "its room is still connected";

    ASSERT_NO_FATAL_FAILURE(click("leave"));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown("leaveMeeting"));
    ASSERT_TRUE(waitForRoute("authEnterName"));
    const auto *args = std::any_cast<auth::AuthEnterNameArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    EXPECT_FALSE(args->accountNotExist);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediaParticipants(kRoom).isEmpty(); }, 5000));
    stop();
    EXPECT_EQ(filesHolding(personal), QStringList{}) << "the person is forgotten on sign-out";
}

} // namespace
} // namespace kelvara::testing
