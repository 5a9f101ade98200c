/*
 * Runs the share dialog as two detached coroutines. The first waits for the list of sources and
 * puts the picker in a veil over the window; the second starts the share when a source is picked,
 * while the dialog closes without waiting for the result.
 */
#include "features/room/ui/screen_share_dialog.h"

#include "base/state/detach.h"
#include "features/room/ui/screen_share_source_picker.h"
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::CaptureSource;
using platform::media::CaptureSourceKind;

constexpr qreal kElevation = 24;

QCoro::Task<> shareSource(std::shared_ptr<platform::media::MediaRoom> room, QString sourceId)
{
    platform::media::ScreenShareCaptureOptions options;
    options.sourceId = std::move(sourceId);
    auto sharing = room->setScreenShareEnabled(true, options); // named: g++ 12 temporaries
    const platform::media::MediaResult shared = co_await sharing;
    // The dialog is dismissed independently of this result, so a failure is reported in the log
    // alone.
    if (!shared)
        qWarning("Screen share did not start: %s", qUtf8Printable(shared.error().message));
}

QCoro::Task<> showPicker(QPointer<QWidget> context,
                         std::shared_ptr<platform::media::MediaEngine> engine,
                         std::shared_ptr<platform::media::MediaRoom> room)
{
    auto listing = engine->captureSources({CaptureSourceKind::Screen, CaptureSourceKind::Window});
    const auto sources = co_await listing;
    // The page may be destroyed during the wait; the QPointer is null then and no dialog is built.
    if (!context)
        co_return;
    // The picker needs a callback that closes the veil before the veil exists. Both callbacks
    // share this box, which is filled below, and the QPointer inside turns null once the veil is
    // destroyed.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    // A failed listing still opens the picker, with an empty list.
    auto *picker = new ScreenShareSourcePicker(
        sources ? *sources : QList<CaptureSource>{}, [veil, room](const CaptureSource &source) {
            detach(shareSource(room, source.id), u"Meeting: screen share"_s);
            if (*veil)
                (*veil)->dismiss();
        });
    auto *frame =
        new ui::DesktopDialogFrame(picker, ui::appUiColorsOf(context).backgroundRaised, kElevation);
    const auto dismiss = [veil] {
        if (*veil)
            (*veil)->dismiss();
    };
    *veil = ui::DialogVeil::show(context->window(), frame, dismiss);
    // The veil lies over the window; it goes with the meeting page that opened it.
    QObject::connect(context, &QObject::destroyed, *veil, dismiss);
}

} // namespace

void openScreenSharePicker(QWidget *context, std::shared_ptr<platform::media::MediaEngine> engine,
                           std::shared_ptr<platform::media::MediaRoom> room)
{
    if (!engine || !room)
        return;
    detach(showPicker(context, std::move(engine), std::move(room)),
           u"Meeting: screen share sources"_s);
}

} // namespace kelvara::room
