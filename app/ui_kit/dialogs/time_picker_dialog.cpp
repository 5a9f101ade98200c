#include "ui_kit/dialogs/time_picker_dialog.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/picker_veil.h"
#include "ui_kit/kit_texts.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
std::optional<QTime> parseTime24(const QString &text)
{
    static const QRegularExpression pattern(u"^([01][0-9]|2[0-3]):([0-5][0-9])$"_s);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

void pickTime24(QWidget *context, QTime initial, std::function<void(std::optional<QTime>)> answer)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        answer(std::nullopt);
        return;
    }
    const KitTexts &texts = textsOf<KitTexts>(context);
    auto *card = new PickerCard;
    card->setObjectName(u"timePicker"_s);
    auto *field = new AppTextField({.maxLength = 5});
    field->setObjectName(u"timePickerField"_s);
    field->setText(initial.toString(u"HH:mm"_s));
    auto *ok =
        new PriorityButton(texts.timeOk, PriorityButtonSize::medium, PriorityButtonStyle::primary);
    ok->setObjectName(u"timePickerOk"_s);
    auto *cancel = new PriorityButton(texts.timeCancel, PriorityButtonSize::medium,
                                      PriorityButtonStyle::secondary);
    cancel->setObjectName(u"timePickerCancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(field);
    column->addLayout(buttons);
    card->setFixedWidth(320);

    const auto close = showPicker<QTime>(window, card, std::move(answer));
    const auto accept = [field, close] {
        if (const auto time = parseTime24(field->text()))
            close(time);
    };
    ok->setOnTap(accept);
    cancel->setOnTap([close] { close(std::nullopt); });
    QObject::connect(field, &AppTextField::submitted, card, accept);
    // Only a whole time lets "OK" answer.
    QObject::connect(field, &AppTextField::textChanged, card, [ok, accept](const QString &text) {
        ok->setOnTap(parseTime24(text) ? std::function<void()>(accept) : std::function<void()>());
    });
    field->input()->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvara::ui
