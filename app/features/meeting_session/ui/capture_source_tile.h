#pragma once

#include "platform/media/capture_source.h"
#include "ui_kit/controls/buttons/kit_control.h"

namespace kelvara::room {

// One screen or window of the share picker: its thumbnail covering a picture area with
// rounded corners (empty without a thumbnail), a border while selected, and its name in at
// most two lines below. A tap anywhere on the tile selects it. The picker hands it the source
// anew when the window's title or picture changed.
class CaptureSourceTile final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;
    static constexpr int kSelectedBorder = 3;
    static constexpr int kNameGap = 12;

    CaptureSourceTile(platform::media::CaptureSource source, bool selected,
                      std::function<void(const platform::media::CaptureSource &)> select,
                      QWidget *parent = nullptr);
    [[nodiscard]] const platform::media::CaptureSource &source() const { return m_source; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSource(platform::media::CaptureSource source);
    void setSelected(bool selected);
    // The picture area and the name's box, in the tile's own coordinates.
    [[nodiscard]] QRectF pictureRect() const;
    [[nodiscard]] QRectF nameRect() const;
    // The name under the picture: a screen's in the interface's language.
    [[nodiscard]] QString shownName() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    [[nodiscard]] qreal nameHeight() const;

    platform::media::CaptureSource m_source;
    bool m_selected;
};

} // namespace kelvara::room
