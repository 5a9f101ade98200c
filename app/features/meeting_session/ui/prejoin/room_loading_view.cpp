/*
 * Builds a plain widget with a centred spinner; the caller chooses the spinner's object name, so
 * each place using it can be told apart.
 */
#include "features/meeting_session/ui/prejoin/room_loading_view.h"

#include "ui_kit/controls/icons.h"

#include <QVBoxLayout>

namespace kelvara::room {

QWidget *roomLoadingView(const QString &spinnerName, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *layout = new QVBoxLayout(view);
    auto *spinner = new ui::LoadingSpinner(36);
    spinner->setObjectName(spinnerName);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return view;
}

} // namespace kelvara::room
