#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QWidget;

namespace kelvara::platform {

// What to ask the user for: files of the given extensions ("png", "pdf"; any file when empty).
struct FilePickRequest {
    QString kindName;       // the filter's name, e.g. "Images"
    QStringList extensions; // without the point
    bool allowMultiple = false;
};

// The system's file picker. It never blocks the event loop, and the latest request wins: a
// pick while an earlier one is open closes the earlier, which answers none.
class FilePicker {
public:
    FilePicker();
    virtual ~FilePicker() = default;
    FilePicker(const FilePicker &) = delete;
    FilePicker &operator=(const FilePicker &) = delete;

    // The picked paths (at least one), or none when cancelled or overtaken. `context` names the
    // window the picker belongs to; none means the active window.
    QCoro::Task<std::optional<QStringList>> pick(QWidget *context, FilePickRequest request);

protected:
    // Shows the picker and answers what was chosen, none when it was cancelled or closed.
    virtual QCoro::Task<std::optional<QStringList>> show(QWidget *context,
                                                         FilePickRequest request) = 0;
    // Closes a picker that show() has open; that show() then answers none.
    virtual void closeShown() = 0;

private:
    std::shared_ptr<quint64> m_latest; // shared with the picks, which may outlive the picker
};

// The desktop's file dialog, window-modal and asynchronous.
class DialogFilePicker final : public FilePicker {
public:
    DialogFilePicker();
    ~DialogFilePicker() override;

protected:
    QCoro::Task<std::optional<QStringList>> show(QWidget *context,
                                                 FilePickRequest request) override;
    void closeShown() override;

private:
    class Shown;
    std::shared_ptr<Shown> m_shown;
};

} // namespace kelvara::platform
