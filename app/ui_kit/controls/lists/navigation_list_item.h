#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <optional>

namespace kelvara::ui {

// A card button of a navigation strip: an optional leading icon, a title over a subtitle
// (one line each, elided) and an optional trailing icon; the selected card is drawn inverted.
// The whole card is tappable, selected or not.
class NavigationListItem final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 176;
    static constexpr int kHeight = 84;

    struct Content {
        QString title;
        QString subtitle;
        std::optional<QString> leadingAsset{};
        std::optional<QString> trailingAsset{};
        bool selected = false;
        friend bool operator==(const Content &, const Content &) = default;
    };

    explicit NavigationListItem(Content content, QWidget *parent = nullptr);
    void setContent(Content content);
    [[nodiscard]] const Content &content() const { return m_content; }
    [[nodiscard]] QColor fillColour() const;
    [[nodiscard]] QColor subtitleColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Content m_content;
};

} // namespace kelvara::ui
