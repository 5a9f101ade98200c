/*
 * Declares a self-painted error card that reports the user's choice through callbacks and leaves
 * its removal to the caller.
 */
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {

class KitButton;

// Tells that something failed: title, message, "Close" and, with onRetry, "Retry".
class ErrorDialog final : public QWidget {
    Q_OBJECT
public:
    ErrorDialog(QString message, std::optional<QString> title, std::function<void()> onRetry,
                std::function<void()> onClose, QWidget *parent = nullptr);
    QString title() const;
    QString message() const { return m_message; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_message;
    // None stands for the translated default, which title() looks up.
    std::optional<QString> m_title;
    KitButton *m_closeButton;
    // Null without onRetry; Close is then centred alone.
    KitButton *m_retryButton = nullptr;
};

} // namespace kelvara::ui
