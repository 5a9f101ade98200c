/*
 * Builds one tappable list row and replaces it whole on a language change. The tap callback given
 * to the constructor lives in the rebuilding lambda, which hands it to the new row.
 */
#include "features/participants/ui/breakout/session_rooms_entry.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SessionRoomsEntry::SessionRoomsEntry(std::function<void()> open, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"sessionRoomsEntry"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The row is made again in the new language: its texts are fixed when it is built.
    onLanguageChange(this, [this, column, open = std::move(open)] {
        // takeAt only detaches the layout item; the item and its widget are separate objects, so
        // both are deleted. Without this the old row would stay beside the new one. On an empty
        // layout the loop does nothing.
        while (QLayoutItem *old = column->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        auto *chevron = new ui::SvgIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, {}, 24);
        chevron->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
        // The callback is passed on but stays in the capture, because the next language change
        // needs it for another row.
        column->addWidget(
            ui::makeListRow({.title = textsOf<ParticipantsTexts>(this).sessionRooms,
                             .subtitle = textsOf<ParticipantsTexts>(this).sessionRoomsSubtitle,
                             .trailing = chevron},
                            open));
    });
}

} // namespace kelvara::room
