#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {

class KitButton;

// Explains a missing camera or microphone permission and offers the system settings.
// openSettings asks the platform to open this app's settings page and calls done after.
class PermissionSettingsDialog final : public QWidget {
    Q_OBJECT
public:
    PermissionSettingsDialog(QString message, QString iconAsset,
                             std::function<void(std::function<void()> done)> openSettings,
                             std::function<void()> onClose, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_message, m_icon;
    KitButton *m_notNow;
    KitButton *m_settings;
};

} // namespace kelvara::ui
