#pragma once

#include "features/meeting_screen/domain/tile_rules.h"
#include "ui_kit/painting/look_cache.h"

#include <QColor>

#include <QWidget>

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// The participant's name on a pill: centred, at most two lines, cut with an ellipsis.
class TileNamePlate final : public QWidget {
    Q_OBJECT
public:
    explicit TileNamePlate(QWidget *parent = nullptr);

    void setName(const QString &name);
    [[nodiscard]] QString name() const;
    void setSizeClass(TileSizeClass sizeClass);
    // Its height and width for a name given at most maxWidth.
    [[nodiscard]] QSize sizeFor(int maxWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QMargins padding() const;

    ui::KitLabel *m_label;
    TileSizeClass m_sizeClass = TileSizeClass::large;
    ui::LookCache<std::pair<QColor, QColor>> m_look; // fill, outline
};

} // namespace kelvara::room
