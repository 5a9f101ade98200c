// The background picker over the virtual-background holder and the local backend: what the list
// shows, what its controls send, the upload limits, the local image cache and a restart.
#include "features/meeting_session/backgrounds_fixture.h"

#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/meeting_session/ui/prejoin/background_picker.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"
#include "support/fake_permission_service.h"
#include "support/png_grab.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/backgrounds.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::virtual_background_event;

class BackgroundPickerTest : public BackgroundsFixture {
protected:
    void TearDown() override
    {
        settle(); // the repository goes with the fixture: no call of it may be left running
        picker.reset();
        bloc.reset();
        BackgroundsFixture::TearDown();
    }

    // A holder as the root view keeps it (each new choice applied and recorded for a signed-in
    // user), and its picker shown once the stored choice is restored.
    // With a host, the picker is the body of a modal page over it, as the meeting shows it.
    void openPicker(bool canApplyEffects = false, QWidget *host = nullptr,
                    room::BackgroundPicker::Thumbnails thumbnails = {})
    {
        settle();
        picker.reset();
        bloc = makeBloc();
        auto *holder = bloc.get();
        bloc->watch(bloc.get(), [holder, shown = std::make_shared<core::BackgroundOption>(
                                             bloc->state().selectedBgOption)](
                                    const models::VirtualBackgroundState &state) {
            if (std::exchange(*shown, state.selectedBgOption) == state.selectedBgOption)
                return;
            holder->add(event::OnOptionChanged{false, state.selectedBgOption});
        });
        const qsizetype restored = records(protocol::LogEventType::getSelectedBackground);
        bloc->add(event::Init{});
        auto preview = std::make_shared<room::VirtualBgPreviewBloc>(
            permissions,
            [engine = engine]() -> QCoro::Task<platform::media::MediaResultOf<
                                    platform::media::Shared<platform::media::MediaEngine>>> {
                co_return platform::media::Shared<platform::media::MediaEngine>{engine};
            });
        picker = std::make_unique<room::BackgroundPicker>(*bloc, preview, canApplyEffects,
                                                          std::move(thumbnails));
        if (host)
            ui::showSmallModal(host, picker.get(), u"Background selection"_s);
        else
            picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker->window()));
        ASSERT_TRUE(waitUntil(
            [&] { return records(protocol::LogEventType::getSelectedBackground) > restored; }));
        settle();
    }

    [[nodiscard]] qsizetype records(protocol::LogEventType type) const
    {
        return std::ranges::count_if(log.entries(),
                                     [type](const auto &entry) { return entry.eventType == type; });
    }
    // Nothing loads and every choice sent to the backend has had its answer, for a while: a
    // choice that a later one overtakes may send nothing at all.
    void settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        std::optional<std::pair<int, qsizetype>> last;
        EXPECT_TRUE(waitUntil([&] {
            const bool loading = bloc && (isLoading(bloc->state().status) ||
                                          isLoading(bloc->state().downloadStatus));
            const std::pair now{faults().count(kUpdateSelected),
                                records(protocol::LogEventType::updateSelectedBackground)};
            if (loading || now.first != now.second || now != last)
                quiet.restart();
            last = now;
            return quiet.elapsed() >= 150;
        })) << (bloc ? toText(bloc->state()).toStdString() : std::string())
            << " calls " << faults().count(kUpdateSelected) << " records "
            << records(protocol::LogEventType::updateSelectedBackground);
    }

    template <class Request> Request lastRequest(const char *path)
    {
        Request request;
        if (const auto call = faults().last(path))
            request.ParseFromString(call->requestBytes);
        return request;
    }

    QListWidget *list() const { return picker->findChild<QListWidget *>(u"backgroundList"_s); }
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < list()->count(); ++row)
            shown.append(list()->item(row)->text());
        return shown;
    }
    [[nodiscard]] QString chosen() const
    {
        for (int row = 0; row < list()->count(); ++row)
            if (list()->item(row)->checkState() == Qt::Checked)
                return list()->item(row)->text();
        return {};
    }
    void clickRow(const QString &text)
    {
        const auto found = list()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect place = list()->visualItemRect(found.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    }
    void tap(const QString &name)
    {
        auto *button = picker->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString text(const QString &name) const { return picker->findChild<QLabel *>(name)->text(); }
    QWidget *uploadFailure() const
    {
        return picker->findChild<QWidget *>(u"backgroundUploadFailure"_s);
    }

    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    std::unique_ptr<room::VirtualBackgroundBloc> bloc;
    std::unique_ptr<room::BackgroundPicker> picker;
};

TEST_F(BackgroundPickerTest, ListsOwnAndSharedBackgroundsWithBlurOnlyWhereTheCameraIsFiltered)
{
    const struct {
        bool canApplyEffects;
        QStringList rows;
    } cases[] = {
        {false, {u"No background"_s, u"Shared background 1"_s, u"Own background 2"_s}},
        {true,
         {u"No background"_s, u"Background blur"_s, u"Shared background 1"_s,
          u"Own background 2"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.canApplyEffects);
        openPicker(c.canApplyEffects);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return rows() == c.rows; }))
            << rows().join(u", "_s).toStdString();
        // The choice is the backend's, told apart from the list.
        EXPECT_TRUE(waitUntil([&] { return chosen() == u"Shared background 1"_s; }))
            << chosen().toStdString();
    }
    auto *camera = picker->findChild<room::CameraPreview *>(u"backgroundPreview"_s);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(waitUntil([&] { return camera->showsVideo(); })) << "the own camera is shown";
    EXPECT_EQ(engine->openTracks(), 1);
    grabToPng(*picker, u"background_picker"_s);
    picker->hide();
    EXPECT_TRUE(waitUntil([&] { return engine->openTracks() == 0; })) << "closing stops it";
}

// The meeting opens it inside its own window, on the one modal veil, not as a window of its own.
TEST_F(BackgroundPickerTest, OpensAsAModalPageInsideTheWindow)
{
    ui::AppBackground window;
    window.resize(1280, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each listed picture is asked for once and shown in its tile.
    QList<qint64> asked;
    openPicker(false, &window, [&asked](core::BackgroundEntity picture) -> QCoro::Task<QImage> {
        asked.append(picture.id);
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(picture.id == 2 ? Qt::red : Qt::blue);
        co_return image;
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(picker->window(), &window);
    EXPECT_NE(window.findChild<ui::DialogVeil *>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 3; }));
    const auto centreOf = [&](const QString &row) {
        const QImage tile =
            list()->findItems(row, Qt::MatchExactly).value(0)->icon().pixmap(112, 72).toImage();
        return tile.pixelColor(tile.width() / 2, tile.height() / 2);
    };
    EXPECT_TRUE(waitUntil([&] { return centreOf(u"Own background 2"_s) == QColor(Qt::red); }));
    EXPECT_EQ(centreOf(u"Shared background 1"_s), QColor(Qt::blue));
    std::ranges::sort(asked);
    EXPECT_EQ(asked, (QList<qint64>{1, 2}));
    grabToPng(window, u"background_picker_modal"_s);
    static_cast<void>(picker.release()); // the modal page owns it, and goes with the window
}

// Up to 10 MiB is uploaded and becomes the choice; one byte more is refused before sending.
TEST_F(BackgroundPickerTest, UploadsUpToTenMibAndRefusesOneByteMore)
{
    openPicker();
    if (HasFatalFailure())
        return;
    picked = fileOf(u"largest.png"_s, qint64(backend::BackgroundImages::kMaxBytes));
    tap(u"backgroundUpload"_s);
    ASSERT_TRUE(waitUntil([&] { return rows().contains(u"Uploading…"_s); }))
        << "a place held while it goes";
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 4 && !rows().contains(u"Uploading…"_s); }));
    EXPECT_EQ(images->uploads(), 1);
    const QString uploaded = rows().at(1);
    EXPECT_TRUE(uploaded.startsWith(u"Own background "_s)) << uploaded.toStdString();
    EXPECT_TRUE(waitUntil([&] { return chosen() == uploaded; })) << "listed first, it is chosen";

    picked = fileOf(u"too-large.png"_s, qint64(backend::BackgroundImages::kMaxBytes) + 1);
    tap(u"backgroundUpload"_s);
    ASSERT_TRUE(waitUntil([&] { return uploadFailure()->isVisible(); }));
    EXPECT_EQ(uploadFailure()->findChild<QLabel *>()->text(),
              u"The uploaded virtual background must be no larger than 10 MB"_s);
    // Refused before it goes: a file sent would have been counted before any answer to it.
    EXPECT_EQ(images->uploads(), 1) << "nothing sent";
    tap(u"backgroundDismiss"_s);
    EXPECT_TRUE(waitUntil([&] { return !uploadFailure()->isVisible(); }));
}

TEST_F(BackgroundPickerTest, TenOwnBackgroundsShowTheLimitWithoutOpeningAFilePicker)
{
    seedOwnBackgrounds(10);
    openPicker();
    if (HasFatalFailure())
        return;
    tap(u"backgroundUpload"_s);
    ASSERT_TRUE(waitUntil([&] { return !text(u"backgroundNotice"_s).isEmpty(); }));
    EXPECT_EQ(text(u"backgroundNotice"_s), u"You can upload at most 10 backgrounds of your own"_s);
    EXPECT_EQ(picks, 0);
}

// The first choice of a picture downloads it; the second reads it from the database; the choice
// is recorded at the backend and comes back after a restart.
TEST_F(BackgroundPickerTest, AChosenPictureIsDownloadedOnceAndKeptAcrossARestart)
{
    openPicker();
    if (HasFatalFailure())
        return;
    const int downloads = images->downloads(); // the restored choice's picture
    const auto choose = [&](const QString &row, qint64 id) {
        const int updates = faults().count(kUpdateSelected);
        clickRow(row);
        ASSERT_TRUE(waitUntil([&] { return faults().count(kUpdateSelected) == updates + 1; }));
        settle();
        EXPECT_EQ(lastRequest<v1::UpdateSelectedBackgroundRequest>(kUpdateSelected).backgroundid(),
                  id);
        EXPECT_EQ(chosen(), row);
    };
    choose(u"Own background 2"_s, 2);
    EXPECT_EQ(images->downloads(), downloads + 1);
    EXPECT_TRUE(isStored(2));
    choose(u"No background"_s, 0);
    choose(u"Own background 2"_s, 2);
    EXPECT_TRUE(isSucceeded(bloc->state().downloadStatus));
    EXPECT_EQ(images->downloads(), downloads + 1) << "the second from the database";

    settle();
    picker.reset();
    bloc.reset();
    restart();
    openPicker();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(waitUntil([&] { return chosen() == u"Own background 2"_s; }))
        << chosen().toStdString();
}

TEST_F(BackgroundPickerTest, DeletesOnlyOwnBackgrounds)
{
    openPicker();
    if (HasFatalFailure())
        return;
    auto *remove = picker->findChild<QPushButton *>(u"backgroundDelete"_s);
    clickRow(u"Shared background 1"_s);
    EXPECT_FALSE(remove->isEnabled());
    clickRow(u"Own background 2"_s);
    tap(u"backgroundDelete"_s);
    ASSERT_TRUE(waitUntil([&] { return faults().count(kDeleteBackground) == 1; }));
    EXPECT_EQ(lastRequest<v1::DeleteBackgroundRequest>(kDeleteBackground).backgroundid(), 2);
    EXPECT_TRUE(waitUntil([&] { return !rows().contains(u"Own background 2"_s); }));
}

// A listing that fails when the picker opens again keeps what was shown and says why.
TEST_F(BackgroundPickerTest, AFailedListingKeepsTheListShownWithItsReason)
{
    openPicker();
    if (HasFatalFailure())
        return;
    const QStringList shown = rows();
    backend::Fault fault;
    fault.code = grpc::StatusCode::UNAVAILABLE;
    faults().set(kGetBackgrounds, fault);
    picker->hide();
    picker->show();
    ASSERT_TRUE(waitUntil([&] { return isFailed(bloc->state().status); }));
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(text(u"backgroundNotice"_s),
              failureMessage(*failureIn(bloc->state().status), Language::en));
    EXPECT_FALSE(text(u"backgroundNotice"_s).isEmpty());
}

} // namespace
} // namespace kelvara::testing
