/*
 * Turns the platform's file picker into the two callbacks that the background and avatar features
 * ask for. Both go through one coroutine that picks a single image and reports its path and size.
 * The background caller receives the task itself, the avatar caller a callback.
 */
#include "composition/picture_pickers.h"

#include "base/state/detach.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// The picker is taken by reference, so the caller has to keep it alive until the task ends.
QCoro::Task<std::optional<models::PickedFile>> pickPicture(platform::FilePicker &picker,
                                                           QWidget *context, QStringList extensions)
{
    auto picking = picker.pick(
        context,
        {.kindName = u"Images"_s, .extensions = std::move(extensions), .allowMultiple = false});
    const std::optional<QStringList> paths = co_await std::move(picking);
    std::optional<models::PickedFile> picked;
    // No answer and an empty list both give nullopt. The size is read from disk after the pick.
    if (paths && !paths->isEmpty())
        picked = models::PickedFile{paths->first(), QFileInfo(paths->first()).size()};
    co_return picked;
}

} // namespace

room::BackgroundFilePicker backgroundPicturePicker(std::shared_ptr<platform::FilePicker> picker)
{
    return [picker = std::move(picker)]() {
        return pickPicture(*picker, nullptr, {u"png"_s, u"jpg"_s, u"jpeg"_s});
    };
}

profile::ImagePicker avatarPicturePicker(std::shared_ptr<platform::FilePicker> picker)
{
    return [picker = std::move(picker)](
               QWidget *context, std::function<void(std::optional<models::PickedFile>)> onPicked) {
        // This lambda captures nothing on purpose: parameters are copied into the coroutine's
        // frame, while captures would die with the lambda when the outer call returns.
        const auto answer =
            [](std::shared_ptr<platform::FilePicker> picker, QPointer<QWidget> context,
               std::function<void(std::optional<models::PickedFile>)> onPicked) -> QCoro::Task<> {
            auto picking =
                pickPicture(*picker, context, {u"png"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s, u"webp"_s});
            std::optional<models::PickedFile> picked = co_await std::move(picking);
            // A cancelled pick still calls back, with nullopt.
            if (context && onPicked)
                onPicked(std::move(picked));
        };
        detach(answer(picker, context, std::move(onPicked)), u"Profile: picking a picture"_s);
    };
}

} // namespace kelvara::composition
