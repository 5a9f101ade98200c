#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::room {

// The "Online support" side panel: its header (close, then the title) over the support chat,
// which takes the body once it is given.
class SupportChatPanel final : public QWidget {
    Q_OBJECT
public:
    explicit SupportChatPanel(std::function<void()> close, QWidget *parent = nullptr);

    // The support chat's own view, in place of the empty body.
    void setBody(QWidget *body);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_body;
};

} // namespace kelvara::room
