#pragma once

#include "core/settings/background_choices.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QScrollArea>

namespace kelvara::core {
class AppConfigCubit;
struct AppConfigState;
} // namespace kelvara::core

namespace kelvara::settings {

// One picture of the application background: it covers the tile, a pattern faintly; the
// chosen one has an accent border.
class AppBackgroundTile final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kSide = 88;
    AppBackgroundTile(core::BackgroundImageModel image, bool selected, QWidget *parent = nullptr);

    [[nodiscard]] const core::BackgroundImageModel &image() const { return m_image; }
    [[nodiscard]] bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    core::BackgroundImageModel m_image;
    bool m_selected;
};

// The six pictures of the theme shown (dark or light) in a horizontal list; a tap stores the
// picture for that theme. It follows every settings state.
class AppBackgroundPicker final : public QScrollArea {
    Q_OBJECT
public:
    explicit AppBackgroundPicker(core::AppConfigCubit &settings, QWidget *parent = nullptr);

    [[nodiscard]] QList<AppBackgroundTile *> tiles() const;

private:
    void showChoices(const core::AppConfigState &state);

    core::AppConfigCubit &m_settings;
};

} // namespace kelvara::settings
