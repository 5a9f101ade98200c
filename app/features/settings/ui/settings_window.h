#pragma once

#include "core/settings/app_config_enums.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/settings_services.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::settings {

// The settings window: its sections as a tab strip in a window narrower than 1,000 px, else as
// a side menu, and the selected section's page. It opens on its origin's first section and
// changes section only when the user picks one.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1000;
    static constexpr QSize kNarrowMax{632, 738};
    static constexpr QSize kWideMax{1088, 738};

    // `host` is the window the popup covers: its width chooses the form.
    SettingsWindow(SettingsServices services, core::SettingsFrom origin, QWidget *host,
                   QWidget *parent = nullptr);

    [[nodiscard]] core::SettingsOption section() const { return m_section; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] const std::vector<SettingsSectionEntry> &sections() const { return m_entries; }
    [[nodiscard]] QWidget *page() const { return m_page; }
    void selectSection(core::SettingsOption section);
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    QWidget *makeSections();
    QWidget *makePage();
    [[nodiscard]] bool hostIsWide() const;

    SettingsServices m_services;
    core::SettingsFrom m_origin;
    SettingsPageFlags m_flags;
    QPointer<QWidget> m_host;
    const SettingsTexts *m_texts;
    std::vector<SettingsSectionEntry> m_entries;
    core::SettingsOption m_section;
    bool m_wide;
    bool m_followingHost = false;
    QWidget *m_frame = nullptr;
    QWidget *m_page = nullptr;
};

// Shows the window in an anchored popup over context's window; done runs once it is closed.
void openSettingsWindow(QWidget *context, const QWidget *anchor, SettingsServices services,
                        core::SettingsFrom origin, std::function<void()> done = {});

} // namespace kelvara::settings
