#pragma once

#include "features/settings/domain/settings_texts.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::core {
class AppConfigCubit;
}
namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::settings {

// A full settings page of the compact layout: a top bar with the title (and Back where the
// page has one to go back to) over the page's list. Both are made again in a new language.
class CompactSettingsPage final : public QWidget {
    Q_OBJECT
public:
    using TitleOf = std::function<QString(const SettingsTexts &)>;
    using MakeBody = std::function<QWidget *(const SettingsTexts &)>;
    CompactSettingsPage(core::AppConfigCubit &settings, TitleOf title, MakeBody body,
                        std::function<void()> back, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *body() const { return m_body; }

private:
    void build();

    TitleOf m_titleOf;
    MakeBody m_makeBody;
    const SettingsTexts *m_texts;
    QVBoxLayout *m_column;
    ui::KitLabel *m_title;
    QWidget *m_body = nullptr;
};

} // namespace kelvara::settings
