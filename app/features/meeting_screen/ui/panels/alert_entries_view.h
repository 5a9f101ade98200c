#pragma once

#include "features/meeting_session/domain/values/alerts_values.h"

#include <QHash>
#include <QScrollArea>

namespace kelvara::ui {
class AnimatedKeyedList;
}

namespace kelvara::room {

// The notification cards in the alerts' order, scrolling: the person's avatar and name, what
// happened and how long ago. A card that comes grows in and one that goes shrinks away. The
// times are read from the clock each time the alerts are shown.
class AlertEntriesView final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;

    explicit AlertEntriesView(QWidget *parent = nullptr);
    void showAlerts(const QList<models::AlertEntity> &alerts);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restack();

    ui::AnimatedKeyedList *m_list;
    // Cards made for a new list, handed to the keyed list as their entries come.
    QHash<QString, QWidget *> m_made;
    QStringList m_order;
    int m_stackedWidth = -1;
};

} // namespace kelvara::room
