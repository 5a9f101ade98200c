#pragma once

#include <QWidget>

namespace kelvara::ui {

class LoadingOverlay;

// The start page: the logo column on the background gradient, the version once known,
// and a busy veil on top. Routing away from it is the start-up holder's listener's job.
class SplashPage final : public QWidget {
    Q_OBJECT
public:
    explicit SplashPage(QWidget *parent = nullptr);
    // Empty until the start-up state is loaded.
    void setVersion(const QString &version);
    QString versionLine() const;
    LoadingOverlay *veil() const { return m_veil; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_version;
    LoadingOverlay *m_veil;
};

} // namespace kelvara::ui
