#pragma once

#include "features/settings/ui/settings_services.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::settings {

struct SettingsTexts;

// The meeting's own settings as pages over the meeting: the main page, its three topics and
// the output quality, each named by its route. Back goes to the page it came from, and from
// the main page out of the panel. Only the theme is stored; the rest holds for the process.
class RoomSettingsPanel final : public QWidget {
    Q_OBJECT
public:
    RoomSettingsPanel(SettingsServices services, std::function<void()> leave,
                      QWidget *parent = nullptr);

    // The route of the page shown.
    [[nodiscard]] QString route() const { return m_routes.last(); }
    [[nodiscard]] QWidget *page() const { return m_page; }
    void open(const QString &route);
    void back();

private:
    void showRoute();
    [[nodiscard]] QWidget *makePage(const QString &route);
    [[nodiscard]] QString titleOf(const QString &route) const;

    SettingsServices m_services;
    std::function<void()> m_leave;
    const SettingsTexts *m_texts;
    QStringList m_routes;
    QVBoxLayout *m_column;
    ui::KitLabel *m_title;
    QWidget *m_page = nullptr;
};

} // namespace kelvara::settings
