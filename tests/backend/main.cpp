// kelvara_local_backend: every local server on 127.0.0.1, for a person's run
// of Kelvara. Prints its addresses as one JSON line, then serves until stopped.
#include "grpc/default_grpc_services.h"
#include "local_backend.h"
#include "marketplace/sign_in_services.h"
#include "media/media_server_choice.h"
#include "realtime/realtime_server.h"
#include "signed_in_identities.h"
#include "support/support_chat_server.h"
#include "uploads/background_images.h"
#include "uploads/chat_uploads.h"
#include "uploads/feedback_reports.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The write end, [1], is used by the signal handler and the read end, [0], by the notifier in
// main. Both are valid only after pipe() has succeeded, so the handlers are installed after it.
int g_signalPipe[2];
// Runs in signal context, where Qt calls such as quit() are not permitted but POSIX allows
// write(). It therefore only puts a byte into the pipe, and the event loop does the quitting.
void onSignal(int)
{
    // The byte's value carries no meaning. The result is taken only to quiet the compiler, as a
    // handler could do nothing about a failed write.
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], "x", 1);
}
} // namespace

// Services are added to the backend first, then start() opens it and yields the addresses, which
// are printed once. After that the process stays in the event loop until SIGTERM or SIGINT.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Kelvara's local backend"_s);
    parser.addHelpOption();
    const QCommandLineOption plain(u"plain"_s, u"Serve without TLS."_s);
    const QCommandLineOption certificates(
        u"certificates"_s, u"Folder for the throwaway CA (default: ./certificates)."_s, u"folder"_s,
        u"certificates"_s);
    const QCommandLineOption mediaServer(
        u"media-server"_s,
        u"\"bundled\": start the test media server; or the ws:// address of a running one. "
        u"Without it, media tokens are placeholders."_s,
        u"server"_s);
    const QCommandLineOption mediaControl(
        u"media-control"_s, u"The control API (http://) of --media-server."_s, u"url"_s);
    const QCommandLineOption requireCaptcha(
        u"require-captcha"_s, u"Every sign-in code request first asks for the captcha."_s);
    parser.addOptions({plain, certificates, mediaServer, mediaControl, requireCaptcha});
    parser.process(application);

    kelvara::backend::LocalBackend::Options options;
    options.tls = !parser.isSet(plain);
    // A relative folder is resolved against the working directory, so the default becomes <working
    // directory>/certificates.
    options.certificateFolder = QDir(parser.value(certificates)).absolutePath();
    auto backend = kelvara::backend::LocalBackend::create(options);
    if (!backend) {
        std::fprintf(stderr, "kelvara_local_backend: %s\n", qPrintable(backend.error()));
        return 1;
    }
    // One AuthService: the accounts of the sign-in services, the backgrounds of the
    // seeded state; their signed-in users are known to every service.
    const auto signIn = kelvara::backend::addSignInServices(**backend, options.tls, false);
    // The development mailbox: what a phone would receive goes to the terminal (stdout carries
    // only the addresses line).
    signIn->marketplace.setMailbox([](const std::string &phone, const std::string &message) {
        std::fprintf(stderr, "mailbox +%s: %s\n", phone.c_str(), message.c_str());
        std::fflush(stderr);
    });
    // The switches are read, changed and written back whole, so those not named here keep their
    // values.
    if (parser.isSet(requireCaptcha)) {
        auto switches = signIn->marketplace.switches();
        switches.captchaRequired = true;
        signIn->marketplace.setSwitches(switches);
    }
    // The lookup given as outsideIdentities lets BackendState::userByToken recognise people who
    // signed in through the sign-in services, besides the seeded users.
    const auto grpc = kelvara::backend::addDefaultGrpcServices(
        **backend, {.accounts = signIn->accounts,
                    .outsideIdentities = kelvara::backend::signedInIdentities(*signIn)});
    // The lambda holds a bare pointer into signIn->accounts. signIn is declared earlier in main
    // and so is destroyed later than this object; keep that order when moving lines.
    kelvara::backend::BackgroundImages backgroundImages(
        [accounts = signIn->accounts.get()](const std::string &token) {
            return accounts->userIdOfToken(token);
        },
        *grpc.state);
    backgroundImages.install((*backend)->http());
    // The chat's real-time server and its uploads.
    kelvara::backend::RealtimeServer realtime((*backend)->realtime(), grpc.state);
    kelvara::backend::ChatUploads chatUploads(
        [accounts = signIn->accounts.get()](const std::string &token) {
            return accounts->userIdOfToken(token);
        },
        options.tls);
    chatUploads.install((*backend)->http());
    kelvara::backend::FeedbackReports feedback(
        [accounts = signIn->accounts.get()](const std::string &token) {
            return accounts->userIdOfToken(token);
        });
    feedback.install((*backend)->http());
    // The support chat's socket; the endpoint owns it.
    new kelvara::backend::SupportChatServer((*backend)->supportChat());
    // Stays empty without --media-server, and grpc.state->mediaServer then stays unset. Declared
    // outside the block so that a started server lives until main returns.
    std::optional<kelvara::backend::MediaServerRun> media;
    if (parser.isSet(mediaServer)) {
        const QString server = parser.value(mediaServer);
        // "bundled" is turned into an empty address, any other value is passed on as given.
        // --media-control is read only here, so it has no effect without --media-server.
        auto chosen = kelvara::backend::chooseMediaServer(
            server == u"bundled"_s ? QString() : server, parser.value(mediaControl));
        if (!chosen) {
            std::fprintf(stderr, "kelvara_local_backend: media server: %s\n",
                         qPrintable(chosen.error()));
            return 1;
        }
        media = std::move(*chosen);
        grpc.state->mediaServer = media->link;
    }
    auto addresses = (*backend)->start();
    if (!addresses) {
        std::fprintf(stderr, "kelvara_local_backend: %s\n", qPrintable(addresses.error()));
        return 1;
    }
    {
        // The servers are running since start(), so the state is now shared with their calls and
        // needs its mutex. The web address could not be filled in sooner because start() is what
        // reports it.
        std::scoped_lock lock(grpc.state->mutex);
        // Background paths begin with a slash, so the base must not end in one: base +
        // "/backgrounds/1.png" would otherwise contain two in a row.
        grpc.state->webBase =
            addresses->httpBase().toString(QUrl::StripTrailingSlash).toStdString();
    }
    auto line = addresses->toJson();
    if (media)
        line["mediaServerUrl"] = media->link->signalUrl();
    std::printf("%s\n", line.dump().c_str());
    // Into a pipe stdout is buffered in blocks; without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);

    if (::pipe(g_signalPipe) != 0)
        return 1;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Watches the pipe from the event loop and turns the handler's byte into quit(). A signal that
    // arrives before exec() is not lost: its byte waits in the pipe until the loop looks.
    QSocketNotifier stopper(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopper, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    const int code = QCoreApplication::exec();
    (*backend)->stop();
    return code;
}
