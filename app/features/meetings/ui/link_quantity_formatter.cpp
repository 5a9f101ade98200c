/*
 * Builds a text filter that refuses a whole edit if it holds a non-digit and otherwise passes it
 * to linkQuantityText.
 */
#include "features/meetings/ui/link_quantity_formatter.h"

#include "features/meetings/domain/unique_links_texts.h"

namespace kelvara::meetings {

ui::InputFormatter linkQuantityFormatter()
{
    return [](const QString &before, const QString &after) {
        // One such character undoes the edit: typing x after 12 gives 12x, and 12 comes back.
        for (const QChar c : after)
            if (!c.isDigit())
                return before;
        return linkQuantityText(after);
    };
}

} // namespace kelvara::meetings
