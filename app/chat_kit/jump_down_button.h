#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::chat_kit {

// The round button that takes the list back to its newest message, with the unread count at
// its top-right corner.
class JumpDownButton final : public QWidget {
    Q_OBJECT
public:
    explicit JumpDownButton(std::function<void()> onPress, QWidget *parent = nullptr);
    void setBadge(std::optional<QString> badge);
    [[nodiscard]] std::optional<QString> badge() const { return m_badge; }
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onPress;
    std::optional<QString> m_badge;
};

} // namespace kelvara::chat_kit
