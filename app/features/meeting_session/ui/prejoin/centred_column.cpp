/*
 * Nests a width-limited column inside an outer layout set on the page, so the page must not have a
 * layout yet.
 */
#include "features/meeting_session/ui/prejoin/centred_column.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kelvara::room {

QVBoxLayout *centredColumn(QWidget *page)
{
    auto *column = new QWidget(page);
    column->setMinimumWidth(300);
    column->setMaximumWidth(600);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(0);

    auto *outer = new QVBoxLayout(page);
    // The equal stretches above and below share the spare height.
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();
    return content;
}

} // namespace kelvara::room
