#include "composition/meeting/background_file_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

room::BackgroundFilePicker backgroundFileDialog()
{
    return []() -> QCoro::Task<std::optional<models::PickedFile>> {
        QPointer<QFileDialog> dialog =
            new QFileDialog(QApplication::activeWindow(), {}, {}, u"Images (*.png *.jpg *.jpeg)"_s);
        dialog->setFileMode(QFileDialog::ExistingFile);
        auto finishing = qCoro(dialog.data(), &QFileDialog::finished);
        dialog->open();
        const int result = co_await std::move(finishing);
        std::optional<models::PickedFile> picked;
        const QStringList files = dialog ? dialog->selectedFiles() : QStringList();
        if (dialog)
            dialog->deleteLater();
        if (result == QDialog::Accepted && !files.isEmpty())
            picked = models::PickedFile{files.first(), QFileInfo(files.first()).size()};
        co_return picked;
    };
}

} // namespace kelvara::composition
