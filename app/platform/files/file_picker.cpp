#include "platform/files/file_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::platform {

FilePicker::FilePicker()
    : m_latest(std::make_shared<quint64>(0))
{
}

QCoro::Task<std::optional<QStringList>> FilePicker::pick(QWidget *context, FilePickRequest request)
{
    const std::shared_ptr<quint64> latest = m_latest;
    const quint64 mine = ++*latest;
    if (mine > 1)
        closeShown();
    auto showing = show(context, std::move(request));
    std::optional<QStringList> picked = co_await std::move(showing);
    // `this` may be gone by now; the counter is not.
    if (*latest != mine || (picked && picked->isEmpty()))
        picked.reset();
    co_return picked;
}

class DialogFilePicker::Shown {
public:
    QPointer<QFileDialog> dialog;
};

DialogFilePicker::DialogFilePicker()
    : m_shown(std::make_shared<Shown>())
{
}

DialogFilePicker::~DialogFilePicker()
{
    if (m_shown->dialog)
        m_shown->dialog->reject();
}

QCoro::Task<std::optional<QStringList>> DialogFilePicker::show(QWidget *context,
                                                               FilePickRequest request)
{
    QWidget *owner = context ? context->window() : QApplication::activeWindow();
    QString filter;
    if (!request.extensions.isEmpty()) {
        QStringList patterns;
        for (const QString &extension : request.extensions)
            patterns.append(u"*."_s + extension);
        filter = request.kindName + u" ("_s + patterns.join(u' ') + u')';
    }
    QPointer<QFileDialog> dialog = new QFileDialog(owner, {}, {}, filter);
    dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
    m_shown->dialog = dialog;
    auto finishing = qCoro(dialog.data(), &QFileDialog::finished);
    dialog->open();
    const int result = co_await std::move(finishing);
    std::optional<QStringList> picked;
    if (dialog) {
        if (result == QDialog::Accepted)
            picked = dialog->selectedFiles();
        dialog->deleteLater();
    }
    co_return picked;
}

void DialogFilePicker::closeShown()
{
    // After the new request is under way, so the earlier pick does not answer inside it.
    if (m_shown->dialog)
        QMetaObject::invokeMethod(m_shown->dialog.data(), &QDialog::reject, Qt::QueuedConnection);
}

} // namespace kelvara::platform
