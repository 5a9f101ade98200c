/*
 * Builds a rounded box with an icon on the left and a title over a text on the right. Both
 * wordings arrive as pointers to members of ParticipantsTexts and are bound through localizeText,
 * so the labels start empty and the caller passes no finished string.
 */
#include "features/participants/ui/breakout/session_rooms_warning.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelvara::room {
namespace {

class WarningFrame final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).fieldFill);
    }
};

} // namespace

// The box comes back without a parent, so the caller has to put it into a layout or give it one;
// the icon, labels and layouts then go with it.
QWidget *sessionRoomsWarning(QString ParticipantsTexts::*title, QString ParticipantsTexts::*text)
{
    auto *frame = new WarningFrame;
    auto *icon = new ui::SvgIcon(
        QStringLiteral("assets/new_icons/size24/ic_exclamation_circle.svg"), {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textWarning; });
    auto *titleLabel = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    localizeText(titleLabel, &ui::KitLabel::setText, title);
    auto *textLabel = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    localizeText(textLabel, &ui::KitLabel::setText, text);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(titleLabel);
    texts->addWidget(textLabel);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // Top alignment keeps the icon beside the title when the text runs over several lines.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return frame;
}

} // namespace kelvara::room
