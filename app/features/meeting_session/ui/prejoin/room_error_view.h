#pragma once

#include "base/failures/failure.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
class SvgIcon;
} // namespace kelvara::ui

namespace kelvara::room {

// In place of a room screen that could not open: the error glyph, the failure's text in the
// current language and Back.
class RoomErrorView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGlyphSize = 88;

    RoomErrorView(Failure failure, std::function<void()> back, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] ui::SvgIcon *glyph() const { return m_glyph; }

private:
    Failure m_failure;
    ui::SvgIcon *m_glyph;
    ui::KitLabel *m_text;
    ui::PriorityButton *m_back;
};

} // namespace kelvara::room
