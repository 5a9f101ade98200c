// The longest stall of the UI thread while a 10 MiB background image is applied from the local
// cache, against applying blur: a 1 ms timer on the UI thread records how late each of its
// ticks comes while the holder reads the image and hands it to the filter. Median and worst of
// RUNS (default 15) rounds each, the two taking turns.
#include "core/database/local_database.h"
#include "core/storage/json_box.h"
#include "core/storage/serial_worker.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "protocol/backend/account/grpc_background_calls.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/grpc/session_authority.h"
#include "support/bench_timing.h"
#include "support_media/in_process_background_filter.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;
namespace event = kelvara::models::virtual_background_event;

namespace {

constexpr qint64 kImageId = 7;

class NoSession final : public protocol::SessionAuthority {
public:
    [[nodiscard]] SessionKind sessionKind() const override { return SessionKind::SignedOut; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

// A PNG of noise just under 10 MiB: noise does not compress, so the file is as large as the
// picture's pixels.
QByteArray tenMibPicture()
{
    QImage image(1868, 1868, QImage::Format_RGB888);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y)
        random->fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)),
                          image.bytesPerLine() / int(sizeof(quint32)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return bytes;
}

// The longest wait beyond 1 ms between ticks of a 1 ms timer while `until` is false.
double longestStallMs(const std::function<void()> &start, const std::function<bool()> &until)
{
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QElapsedTimer since;
    qint64 longest = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, since.nsecsElapsed());
        since.restart();
    });
    since.start();
    ticks.start();
    start();
    while (!until())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // One more tick, so that a stall at the very end is seen too.
    const qint64 settled = since.nsecsElapsed();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    longest = std::max({longest, settled});
    return std::max(0.0, double(longest) / 1e6 - 1.0);
}

using kelvara::bench::median;

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTemporaryDir folder;

    auto database = std::make_shared<core::LocalDatabase>(folder.filePath(u"bench.sqlite"_s));
    core::DownloadedBackgroundsTableAccess table(database);
    const QByteArray picture = tenMibPicture();
    core::DownloadedVirtualBackgroundSqlModel row;
    row.id = QString::number(kImageId);
    row.bytes = picture;
    if (!QCoro::waitFor(table.insert(row))) {
        std::fprintf(stderr, "the picture was not stored\n");
        return 1;
    }
    auto worker = std::make_shared<core::SerialWorker>(u"state"_s);
    auto box = QCoro::waitFor(core::JsonBox::open(worker, folder.path(), u"preferences"_s));
    if (!box)
        return 1;
    core::KeyValueCache cache(*box);
    room::LocalBackgroundStore local(table, cache);
    protocol::GrpcChannelClients clients;
    NoSession session;
    protocol::GrpcServerErrorMapper calls(clients, session);
    room::BackgroundsApiClient api(
        std::make_unique<protocol::GrpcBackgroundCalls>(calls), QUrl(u"https://127.0.0.1:1"_s),
        std::make_shared<protocol::AuthorizedHttpClient>(
            QSslConfiguration::defaultConfiguration(), [] { return std::nullopt; }, nullptr));
    protocol::InMemoryEventLogSink log;
    room::VirtualBackgroundRepository repository(local, api, log);

    media::InProcessMediaHub hub;
    auto engine = std::make_shared<media::InProcessMediaEngine>(hub);
    engine->setBackgroundFilterSupported(true);
    auto filter =
        std::static_pointer_cast<media::InProcessBackgroundFilter>(engine->backgroundFilter());
    room::VirtualBackgroundBloc bloc(
        room::BackgroundUseCases{
            room::GetBackgroundsUseCase(repository), room::UpdateBackgroundUseCase(repository),
            room::DeleteBackgroundUseCase(repository), room::UploadBackgroundUseCase(repository),
            room::DownloadBackgroundUseCase(repository),
            room::GetSelectedBackgroundUseCase(repository)},
        [engine]() -> QCoro::Task<media::MediaResultOf<media::Shared<media::MediaEngine>>> {
            co_return media::Shared<media::MediaEngine>{engine};
        },
        []() -> QCoro::Task<std::optional<models::PickedFile>> { co_return std::nullopt; });

    core::BackgroundEntity image;
    image.id = kImageId;
    const auto apply = [&](core::BackgroundOption option) {
        const qsizetype sent = filter->commands().size();
        return longestStallMs(
            [&] {
                bloc.add(event::OnOptionChanged{true, option});
            },
            [&] { return filter->commands().size() > sent; });
    };
    apply(image); // warm-up: the database file opens, the engine's filter is looked up
    apply(core::BackgroundBlur{});
    std::vector<double> imageStalls;
    std::vector<double> blurStalls;
    for (int run = 0; run < runs; ++run) {
        imageStalls.push_back(apply(image));
        blurStalls.push_back(apply(core::BackgroundBlur{}));
    }
    if (filter->commands().last() != u"blur:15"_s ||
        !filter->commands().contains(u"image:"_s + QString::number(picture.size()))) {
        std::fprintf(stderr, "the filter did not get what was applied\n");
        return 1;
    }
    std::printf("picture: %.1f MiB, %d runs\n", double(picture.size()) / (1024 * 1024), runs);
    std::printf("longest UI stall, cached image: median %.2f ms, worst %.2f ms\n",
                median(imageStalls), *std::ranges::max_element(imageStalls));
    std::printf("longest UI stall, blur:         median %.2f ms, worst %.2f ms\n",
                median(blurStalls), *std::ranges::max_element(blurStalls));
    database->close();
    return *std::ranges::max_element(imageStalls) <= 16.0 ? 0 : 1;
}
