#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::profile {

// "Delete profile?": the filled button keeps the profile, the text-styled "Delete" answers
// true. Changes nothing itself.
class DeleteProfileConfirmation final : public QWidget {
    Q_OBJECT
public:
    explicit DeleteProfileConfirmation(QWidget *parent = nullptr);

Q_SIGNALS:
    void answered(std::optional<bool> answer);

protected:
    void paintEvent(QPaintEvent *) override;
};

// Shows the confirmation as a modal dialog; onConfirmed runs only for true.
void confirmProfileDeletion(QWidget *context, std::function<void()> onConfirmed);

} // namespace kelvara::profile
