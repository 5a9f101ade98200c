#pragma once

#include "core/settings/background_option.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QImage>

#include <functional>

namespace kelvara::ui {
class SvgIconButton;
}

namespace kelvara::settings {

struct SettingsTexts;

// One option of the background grid: none, blur and add as an icon over a label, an upload
// under way as a ring, a background as its preview picture (a delete button over it while
// hovered, unless the background is a system one). A selected tile has an accent border.
class BackgroundTile final : public ui::KitControl {
    Q_OBJECT
public:
    BackgroundTile(core::BackgroundOption option, bool selected, const SettingsTexts &texts,
                   std::function<void()> onDelete = {}, QWidget *parent = nullptr);

    [[nodiscard]] const core::BackgroundOption &option() const { return m_option; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // The preview picture once loaded; a null one shows the error placeholder.
    void setPicture(const QImage &picture);
    [[nodiscard]] ui::SvgIconButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    core::BackgroundOption m_option;
    bool m_selected;
    QImage m_picture;
    QWidget *m_icon = nullptr;
    QWidget *m_label = nullptr;
    ui::SvgIconButton *m_delete = nullptr;
    QWidget *m_spinner = nullptr;
};

// The option's id. Ids are only unique within a kind (a background may have the id of blur),
// so tiles are told apart and matched to the selection by kind and id together.
[[nodiscard]] qint64 backgroundOptionId(const core::BackgroundOption &option);
[[nodiscard]] QString backgroundOptionKey(const core::BackgroundOption &option);

} // namespace kelvara::settings
