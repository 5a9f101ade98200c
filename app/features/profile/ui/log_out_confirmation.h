#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::profile {

// "Log out?": "Leave" answers true, "No, I changed my mind" false, the cross or a tap
// outside the card none.
class LogOutConfirmation final : public QWidget {
    Q_OBJECT
public:
    explicit LogOutConfirmation(QWidget *parent = nullptr);

Q_SIGNALS:
    void answered(std::optional<bool> answer);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_modal;
};

// Shows the question over the window; onLeave runs only for true.
void askLogOut(QWidget *context, std::function<void()> onLeave);

} // namespace kelvara::profile
