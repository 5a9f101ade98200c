#pragma once

#include "features/meetings/state/unique_links_bloc.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kelvara::meetings {

// What a screen of single-use links is given.
struct UniqueLinksServices {
    std::shared_ptr<UniqueLinksBloc> links;
    QString mainUrl;
    // Puts the text on the clipboard and shows the notice.
    std::function<void(QWidget *context, const QString &text, const QString &notice)>
        copyWithNotice;
    std::function<QDateTime()> now;
};

} // namespace kelvara::meetings
