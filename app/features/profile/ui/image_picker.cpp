#include "features/profile/ui/image_picker.h"

#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

void pickImageFile(QWidget *context,
                   std::function<void(std::optional<models::PickedFile>)> onPicked)
{
    auto *dialog =
        new QFileDialog(context->window(), {}, {}, u"Images (*.png *.jpg *.jpeg *.bmp *.webp)"_s);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialog, &QFileDialog::finished, context,
        [dialog, onPicked = std::move(onPicked)](int result) {
            const QStringList files = dialog->selectedFiles();
            if (result != QDialog::Accepted || files.isEmpty()) {
                onPicked(std::nullopt);
                return;
            }
            onPicked(models::PickedFile{files.first(), QFileInfo(files.first()).size()});
        });
    dialog->open();
}

} // namespace kelvara::profile
