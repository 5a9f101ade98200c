#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

namespace kelvara::ui {

class LoadingSpinner;

// A borderless text button: the label alone, brighter under the pointer, greyed without a
// tap callback; a 20 px spinner takes the label's place while busy.
class AppTextButton final : public KitControl {
    Q_OBJECT
public:
    explicit AppTextButton(QString label = {}, QWidget *parent = nullptr);
    void setLabel(QString label);
    [[nodiscard]] const QString &label() const { return m_label; }
    void setBusyState(bool busy);
    QColor labelColor() const;
    QSize sizeHint() const override;
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    LoadingSpinner *m_spinner = nullptr;
};

} // namespace kelvara::ui
