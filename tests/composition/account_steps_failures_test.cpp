// Every backend step of the sign-in, the profile and the home shows its catalogue text on screen
// when the backend hangs, refuses or is down, and gives its control back.
#include "composed_app_fixture.h"

#include "base/failures/shown_failure.h"
#include "features/profile/ui/profile_form.h"
#include "features/profile/ui/profile_page.h"
#include "grpc/default_grpc_services.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/grpc_clients.h"
#include "signed_in_identities.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"

#include <QLabel>

#include <optional>
#include <vector>

namespace kelvara::testing {
namespace {

using namespace std::chrono_literals;

// The deadline of the call under test in the hung rows; the set-up keeps the shipped one.
constexpr int kShortDeadlineMs = 1500;
constexpr int kShippedDeadlineMs = 10000;

// google.rpc.Status{code, message}, as the backend puts it in grpc-status-details-bin.
std::string statusDetails(grpc::StatusCode code, const std::string &message)
{
    std::string bytes{char(0x08), char(code), char(0x12), char(message.size())};
    return bytes + message;
}

backend::Fault detailedRefusal(grpc::StatusCode code, const std::string &message)
{
    backend::Fault fault = backend::Fault::refusal(code);
    fault.message = message;
    fault.details = statusDetails(code, message);
    return fault;
}

// What the backend does instead of answering, and the failure the call reads from it (none:
// the reply carries more than a failure holds and is passed on as it is).
struct Trouble {
    const char *name;
    backend::Fault fault;
    std::optional<Failure> cause;
};

std::vector<Trouble> troubles()
{
    return {
        {"hung", backend::Fault::hanging(), DeadlineExceededFailure{}},
        {"unavailable", backend::Fault::unavailable(), UnavailableFailure{}},
        {"denied", backend::Fault::refusal(grpc::StatusCode::PERMISSION_DENIED),
         PermissionDeniedFailure{}},
        {"invalid, with details",
         detailedRefusal(grpc::StatusCode::INVALID_ARGUMENT, "field is not valid"),
         InvalidArgumentFailure{}},
        {"unknown, with details", detailedRefusal(grpc::StatusCode::UNKNOWN, "backend failed"),
         std::nullopt},
    };
}

// What a step shows for the failure its call read.
using Shows = std::function<Failure(const std::optional<Failure> &cause)>;
// The operation's own failure, whatever happened.
Shows always(const Failure &operation)
{
    return [operation](const std::optional<Failure> &) { return operation; };
}
// A timeout or an unreachable service as itself, anything else as the operation's failure.
Shows connectivityElse(const Failure &operation)
{
    return [operation](const std::optional<Failure> &cause) {
        return cause && isConnectivityFailure(*cause) ? *cause : operation;
    };
}
// The call's failure as it is; `otherwise` for a reply passed on.
Shows itselfElse(const Failure &otherwise)
{
    return [otherwise](const std::optional<Failure> &cause) { return cause.value_or(otherwise); };
}

class AccountStepsFailures;

enum class Start { signedOut, guest, account };

struct Step {
    const char *name;
    const char *method; // "/kelvara.v1.<Service>/<Method>"
    Start start;
    // From the start to the screen of the step, the call not made yet.
    std::function<void(AccountStepsFailures &)> reach;
    // What the person does that makes the call.
    std::function<void(AccountStepsFailures &)> drive;
    Shows shows;
    // The control the person uses again after the failure; null when the step leaves none.
    const char *control;
    // The deadline of the call when it hangs: short where the test opens the step's connections
    // before it. A step that opens them itself (a restart) pays the handshake inside the call,
    // which a slow machine may not finish in the short one.
    int hungDeadlineMs = kShortDeadlineMs;
};

void PrintTo(const Step &step, std::ostream *out)
{
    *out << step.name;
}

class AccountStepsFailures : public ComposedApp, public ::testing::WithParamInterface<Step> {
public:
    using ComposedApp::kPhone;
    void configure(backend::LocalBackend &backend) override
    {
        useSignInServices(backend::addSignInServices(backend, useTls(), false));
        m_grpc = backend::addDefaultGrpcServices(
            backend, {.accounts = services().accounts,
                      .outsideIdentities = backend::signedInIdentities(services())});
    }

    backend::FaultBoard &faults() { return *m_grpc.faults; }
    using ComposedApp::click;
    using ComposedApp::find;
    using ComposedApp::routeName;
    using ComposedApp::router;
    using ComposedApp::services;
    using ComposedApp::stop;
    using ComposedApp::waitForRoute;

    template <class W = QWidget> W *shown(const char *name)
    {
        W *widget = find<W>(name);
        return widget && widget->isVisible() ? widget : nullptr;
    }
    void clickWhenShown(const char *name)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(name) != nullptr; }, 5000)) << name;
        ASSERT_NO_FATAL_FAILURE(click(name));
    }
    void typeInto(const char *name, const QString &text)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(name) != nullptr; }, 5000)) << name;
        auto *input = qobject_cast<QLineEdit *>(find(name));
        if (!input)
            input = find(name)->findChild<QLineEdit *>();
        ASSERT_NE(input, nullptr) << name;
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    bool tappable(const char *name)
    {
        const auto *control = qobject_cast<ui::KitControl *>(shown(name));
        return control && control->tappable();
    }

    // The texts a person can read now: labels, field messages, error dialogs and notices.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const QWidget *widget : window().findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            if (const auto *label = qobject_cast<const ui::KitLabel *>(widget))
                texts.append(label->text());
            else if (const auto *plain = qobject_cast<const QLabel *>(widget))
                texts.append(plain->text());
            else if (const auto *field = qobject_cast<const ui::AppTextField *>(widget))
                texts.append(field->messageText());
            else if (const auto *dialog = qobject_cast<const ui::ErrorDialog *>(widget))
                texts.append(dialog->message());
            else if (!widget->accessibleName().isEmpty())
                texts.append(widget->accessibleName());
        }
        return texts;
    }
    bool showsText(const QString &text, int ms)
    {
        return QTest::qWaitFor([&] { return shownTexts().contains(text); }, ms);
    }
    void closeErrorDialogs()
    {
        while (auto *close = shown("errorClose"))
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("errorDialogVeil") == nullptr; }, 3000));
    }

    // The calls from now on, and the next start, get `ms` as their deadline.
    void setDeadline(int ms)
    {
        writeNetworkConfig(ms);
        if (!locator().isRegistered<protocol::GrpcClients>())
            return;
        auto config = core::getLoadedServerConfig(startBloc().state());
        ASSERT_TRUE(config.has_value());
        config->timeoutMilliseconds = ms;
        const auto made = QCoro::waitFor(protocol::grpcBackendModule().setUpClients(
            *locator().locate<protocol::GrpcClients>(), *config));
        ASSERT_TRUE(made.has_value());
    }
    // The short deadline for the call under test only: the new channels of the services the steps
    // call are opened here, so that no handshake on a slow machine counts against that call.
    // Before the fault is set, which these calls would meet too.
    void setCallDeadline(int ms)
    {
        ASSERT_NO_FATAL_FAILURE(setDeadline(ms));
        auto &clients = *locator().locate<protocol::GrpcClients>();
        protocol::wire::GetRoomRequest room;
        room.set_roomid(backend::seed::freeRoom);
        const auto connected = [](const grpc::Status &status) {
            return status.error_code() != grpc::StatusCode::DEADLINE_EXCEEDED &&
                   status.error_code() != grpc::StatusCode::UNAVAILABLE;
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return connected(
                           QCoro::waitFor(clients.call<protocol::rpc::AuthService::GetUserInfo>({}))
                               .status) &&
                       connected(
                           QCoro::waitFor(clients.call<protocol::rpc::RoomService::GetRoom>(room))
                               .status);
            },
            kStateWaitMs))
            << "the new connections answer";
    }

    void signInAsGuest()
    {
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("guest"));
        ASSERT_TRUE(waitForRoute("authGuest"));
        ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        ASSERT_NO_FATAL_FAILURE(click("submit"));
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
    }
    void addAnna()
    {
        kelvara::v1::GetUserInfoResponse anna;
        anna.set_displayname("Anna");
        anna.set_firstname("Anna");
        anna.set_lastname("Zhukovskaya");
        anna.set_phone(kPhone);
        anna.set_email("anna.z@example.test");
        services().accounts->addAccount(kPhone, anna);
    }
    // From the choice to the code step, the code typed.
    void enterTheCode()
    {
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("signIn"));
        ASSERT_TRUE(waitForRoute("zqAuth"));
        ASSERT_NO_FATAL_FAILURE(type("phone", u"9001234567"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        ASSERT_NO_FATAL_FAILURE(click("proceed"));
        ASSERT_TRUE(waitForRoute("confirmation"))
            << routeName().toStdString() << ": " << shownTexts().join(u" | "_s).toStdString();
        ASSERT_NO_FATAL_FAILURE(type(
            "code",
            QString::fromStdString(services().marketplace.codeFor(kPhone).value_or("000000"))));
    }
    using ComposedApp::openProfile; // for the table's steps
    profile::ProfilePage *profilePage() { return window().findChild<profile::ProfilePage *>(); }

    // The screens of this start and of the next speak `language`.
    void speak(Language language)
    {
        m_language = language;
        auto *scope = LocalizationScope::of(&window());
        if (!scope)
            scope = new LocalizationScope(&window(), LocalizedTexts(Language::en));
        scope->setTexts(LocalizedTexts(language)); // the shown screens relabel
    }
    void start()
    {
        ComposedApp::start();
        if (m_language)
            new LocalizationScope(&window(), LocalizedTexts(*m_language));
    }

    // The step under `trouble`: its text shown, its retry (if any) asking again, its control
    // usable again. `grab` names a picture of the shown text.
    void meet(const Step &step, const Trouble &trouble, const QString &grab = {})
    {
        const bool hangs = trouble.fault.hang;
        faults().clear();
        if (hangs) {
            ASSERT_NO_FATAL_FAILURE(setCallDeadline(step.hungDeadlineMs));
        }
        faults().set(step.method, trouble.fault);
        const int calls = faults().count(step.method);
        ASSERT_NO_FATAL_FAILURE(step.drive(*this));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return faults().count(step.method) > calls; }, kStateWaitMs))
            << "the step made no call of " << step.method;
        const QString expected = failureMessage(step.shows(trouble.cause), languageOf(&window()));
        EXPECT_TRUE(showsText(expected, step.hungDeadlineMs + kStateWaitMs))
            << "expected \"" << expected.toStdString()
            << "\", shown: " << shownTexts().join(u" | "_s).toStdString();
        if (!grab.isEmpty()) {
            QTest::qWait(300); // for the picture only: the veil's fade-in
            grabToPng(window(), grab.arg(QLatin1StringView(step.name)));
        }
        if (hangs) {
            ASSERT_NO_FATAL_FAILURE(setDeadline(kShippedDeadlineMs));
        }
        // Where the screen offers a retry it asks again, and is told again.
        if (!hangs && shown("retry")) {
            const int before = faults().count(step.method);
            ASSERT_NO_FATAL_FAILURE(click("retry"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return faults().count(step.method) > before; },
                                        kStateWaitMs));
            EXPECT_TRUE(showsText(expected, kStateWaitMs)) << "after Retry";
        }
        ASSERT_NO_FATAL_FAILURE(closeErrorDialogs());
        if (step.control) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return tappable(step.control); }, 5000))
                << step.control << " is usable again";
        }
    }

private:
    backend::GrpcBackendHandles m_grpc;
    std::optional<Language> m_language;
};

TEST_P(AccountStepsFailures, ShowsTheCatalogueTextAndGivesTheControlBack)
{
    const Step &step = GetParam();
    if (step.start == Start::account)
        addAnna();
    ASSERT_NO_FATAL_FAILURE(start());
    if (step.start == Start::guest) {
        ASSERT_NO_FATAL_FAILURE(signInAsGuest());
    }
    if (step.start == Start::account) {
        ASSERT_NO_FATAL_FAILURE(enterTheCode());
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
    }
    ASSERT_TRUE(waitForRoute(step.start == Start::signedOut ? "authEnterName" : "meeting"));
    if (step.reach) {
        ASSERT_NO_FATAL_FAILURE(step.reach(*this));
    }

    const std::vector<Trouble> all = troubles();
    for (const Trouble &trouble : all) {
        SCOPED_TRACE(trouble.name);
        const bool pictured = &trouble == &all[1]; // unavailable
        ASSERT_NO_FATAL_FAILURE(meet(step, trouble, pictured ? u"failure_%1_en"_s : QString()));
    }
    // After a switch to Russian the same failure is told in Russian.
    speak(Language::ru);
    ASSERT_NO_FATAL_FAILURE(meet(step, all[1], u"failure_%1_ru"_s));
}

void changeTheLastName(AccountStepsFailures &app)
{
    app.openProfile();
    auto *page = app.profilePage();
    ASSERT_NE(page, nullptr);
    QLineEdit *lastName = page->form()->input(profile::ProfileForm::Field::lastName);
    lastName->setFocus();
    QTest::keyClicks(lastName, u"a"_s);
}

const Step kSteps[] = {
    {"GuestSignIn", "/kelvara.v1.AuthService/GuestRegister", Start::signedOut,
     [](AccountStepsFailures &app) {
         app.click("guest");
         app.typeInto("name", u"Ina"_s);
         app.click("consent");
     },
     [](AccountStepsFailures &app) { app.click("submit"); }, connectivityElse(GuestSignInFailure{}),
     "submit"},
    {"GuestUserLoad", "/kelvara.v1.AuthService/GetUserInfo", Start::signedOut,
     [](AccountStepsFailures &app) {
         app.click("guest");
         app.typeInto("name", u"Ina"_s);
         app.click("consent");
     },
     [](AccountStepsFailures &app) { app.click("submit"); }, itselfElse(GetUserDataFailure{}),
     "submit"},
    {"AccountLookup", "/kelvara.v1.AuthService/GetUserInfoIfExists", Start::signedOut,
     [](AccountStepsFailures &app) {
         // A new code may be asked for a moment after the last one.
         auto switches = app.services().marketplace.switches();
         switches.resendWaitSeconds = 0;
         switches.codeTtlSeconds = 3;
         app.services().marketplace.setSwitches(switches);
     },
     [](AccountStepsFailures &app) {
         if (app.routeName() != u"confirmation"_s) {
             app.enterTheCode();
             return;
         }
         // The refusal blocks the code: the person asks for a new one.
         ASSERT_TRUE(QTest::qWaitFor([&] { return app.tappable("resend"); }, 5000));
         app.click("resend");
         auto *code = app.shown<QLineEdit>("code");
         ASSERT_NE(code, nullptr);
         // The new code's countdown ("... 00:03") runs once the page holds it.
         const auto counting = [&] {
             return app.find("resend")->property("label").toString().contains(u':');
         };
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return counting() && code->text().isEmpty() && !code->isReadOnly(); }, 5000));
         auto &marketplace = app.services().marketplace;
         code->setFocus();
         QTest::keyClicks(code, QString::fromStdString(
                                    marketplace.codeFor(AccountStepsFailures::kPhone).value()));
     },
     always(UnknownFailure{}), "resend"},
    {"Registration", "/kelvara.v1.AuthService/Login", Start::signedOut,
     [](AccountStepsFailures &app) {
         app.enterTheCode();
         ASSERT_TRUE(app.waitForRoute("zqAuthRegistration"));
         app.typeInto("name", u"Anna"_s);
         app.typeInto("email", u"anna.z@example.test"_s);
     },
     [](AccountStepsFailures &app) { app.clickWhenShown("startWork"); },
     connectivityElse(UnknownFailure{}), "startWork"},
    {"UserLoadAtStart",
     "/kelvara.v1.AuthService/GetUserInfo",
     Start::account,
     {},
     [](AccountStepsFailures &app) {
         app.stop();
         app.start();
         ASSERT_TRUE(app.waitForRoute("meeting"));
     },
     always(GetUserDataFailure{}),
     nullptr,
     kShippedDeadlineMs},
    {"ProfileSave", "/kelvara.v1.AuthService/UpdateUserInfo", Start::account, changeTheLastName,
     [](AccountStepsFailures &app) { app.clickWhenShown("save"); },
     connectivityElse(UpdateUserDataFailure{}), "save"},
    {"AccountDelete", "/kelvara.v1.AuthService/DeleteUser", Start::account,
     [](AccountStepsFailures &app) { app.openProfile(); },
     [](AccountStepsFailures &app) {
         app.clickWhenShown("deleteProfile");
         app.clickWhenShown("confirmDelete");
     },
     always(DeleteUserFailure{}), "deleteProfile"},
    {"CreateMeeting", "/kelvara.v1.RoomService/CreateRoomV2", Start::account,
     [](AccountStepsFailures &app) {
         app.click("createMeetingEntry");
         app.typeInto("createMeetingName", u"Planning"_s);
     },
     [](AccountStepsFailures &app) { app.clickWhenShown("createMeetingSubmit"); },
     always(CreateRoomFailure{}), "createMeetingSubmit"},
    {"JoinByCode", "/kelvara.v1.RoomService/JoinRoom", Start::guest,
     [](AccountStepsFailures &app) {
         app.click("joinByLink");
         app.typeInto("roomLinkField", QString::fromLatin1(backend::seed::freeRoom));
     },
     [](AccountStepsFailures &app) { app.clickWhenShown("roomLinkConnect"); },
     always(JoinRoomFailure{}), "roomLinkConnect"},
};

INSTANTIATE_TEST_SUITE_P(Steps, AccountStepsFailures, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Step> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kelvara::testing
