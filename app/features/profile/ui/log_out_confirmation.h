#pragma once

#include <QPointF>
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
    QSize sizeHint() const override; // the card's

Q_SIGNALS:
    void answered(std::optional<bool> answer);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_modal;
    QSize m_cardSize;
};

// Shows the question as a card growing out of `anchor` (window coordinates) into the centre
// of context's window; onLeave runs only for true. Without an anchor nothing is shown.
void askLogOut(QWidget *context, std::optional<QPointF> anchor, std::function<void()> onLeave);

} // namespace kelvara::profile
