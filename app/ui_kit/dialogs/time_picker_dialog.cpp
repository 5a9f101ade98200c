#include "ui_kit/dialogs/time_picker_dialog.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

class TimePickerCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(card, appColorsOf(this).surface);
    }
};

} // namespace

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
    auto *card = new TimePickerCard;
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

    auto pending = std::make_shared<std::function<void(std::optional<QTime>)>>(std::move(answer));
    auto finish = [pending](std::optional<QTime> time) {
        if (auto reply = std::exchange(*pending, nullptr))
            reply(time);
    };
    auto veil = std::make_shared<QPointer<DialogVeil>>();
    auto close = [veil, finish](std::optional<QTime> time) {
        if (*veil)
            (*veil)->dismiss();
        finish(time);
    };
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
    *veil = DialogVeil::show(window, card, [close] { close(std::nullopt); },
                             {DialogVeil::Shade::dim, true, false});
    QObject::connect(card, &QObject::destroyed, window, [finish] { finish(std::nullopt); });
    field->input()->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvara::ui
