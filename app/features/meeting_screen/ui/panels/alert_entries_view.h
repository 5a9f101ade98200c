#pragma once

#include "features/meeting_session/domain/values/alerts_values.h"

#include <QScrollArea>

class QVBoxLayout;

namespace kelvara::room {

// The notification cards in the alerts' order, scrolling: the person's avatar and name, what
// happened and how long ago. The times are read from the clock when the cards are made.
class AlertEntriesView final : public QScrollArea {
    Q_OBJECT
public:
    explicit AlertEntriesView(QWidget *parent = nullptr);
    void showAlerts(const QList<models::AlertEntity> &alerts);

private:
    QWidget *m_cards;
    QVBoxLayout *m_column;
};

} // namespace kelvara::room
