#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QWidget>

#include <functional>

namespace kelvara::meetings {

// A label over a full-width box around a picker's content (a date, a time): the box takes the
// field colour while the pointer is over it or while it is selected. A tap runs the action.
class LabeledPickerBox final : public QWidget {
    Q_OBJECT
public:
    LabeledPickerBox(const QString &label, QWidget *content, std::function<void()> action,
                     QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool filled() const;

private:
    class Box;
    Box *m_box;
};

} // namespace kelvara::meetings
