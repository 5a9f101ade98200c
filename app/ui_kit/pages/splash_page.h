#pragma once

#include <QWidget>

#include <functional>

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

namespace kelvara::ui {

// Where the start page sends the user once start-up has loaded.
struct StartRedirectTarget {
    QString routeName;          // "meeting" or "authEnterName"
    bool enterNameFlag = false; // the AuthEnterNameArgs flag
    friend bool operator==(const StartRedirectTarget &, const StartRedirectTarget &) = default;
};
StartRedirectTarget startRedirectTarget(bool signedIn);

// The start listener: sets the backend clients up first, and only then redirects.
void runStartListener(const std::function<void(std::function<void()> done)> &setUpBackendClients,
                      std::function<void()> redirect);

} // namespace kelvara::ui
