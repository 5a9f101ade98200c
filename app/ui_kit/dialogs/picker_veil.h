#pragma once

#include "ui_kit/dialogs/dialog_veil.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::ui {

// The rounded card a picker stands on, in the theme's dialog colour.
class PickerCard final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

// Shows a picker's card over window on a dimmed veil and answers once: with what the returned
// close is given, or none when the veil goes otherwise (Esc, a tap beside it, the window
// closing).
template <class T>
std::function<void(std::optional<T>)> showPicker(QWidget *window, PickerCard *card,
                                                 std::function<void(std::optional<T>)> answer)
{
    auto pending = std::make_shared<std::function<void(std::optional<T>)>>(std::move(answer));
    auto finish = [pending](std::optional<T> value) {
        if (auto reply = std::exchange(*pending, nullptr))
            reply(std::move(value));
    };
    auto veil = std::make_shared<QPointer<DialogVeil>>();
    auto close = [veil, finish](std::optional<T> value) {
        if (*veil)
            (*veil)->dismiss();
        finish(std::move(value));
    };
    *veil = DialogVeil::show(window, card, [close] { close(std::nullopt); },
                             {DialogVeil::Shade::dim, true, false});
    QObject::connect(card, &QObject::destroyed, window, [finish] { finish(std::nullopt); });
    return close;
}

} // namespace kelvara::ui
