#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QAbstractScrollArea;
class QScrollBar;

namespace kelvara::chat {

struct ScrollMetrics {
    double pixels = 0;
    double maxScrollExtent = 0;
};

inline constexpr double kScrolledAwayDistance = 120;

// True when the list is more than 120 px away from its end; false without a list.
bool isScrolledAway(std::optional<ScrollMetrics> metrics);

// Whether the message list is scrolled away from its newest messages; changes only when the
// value does.
class ScrolledAwayFlag final : public QObject {
    Q_OBJECT
public:
    explicit ScrolledAwayFlag(QAbstractScrollArea *list, QObject *parent = nullptr);
    bool value() const { return m_value; }

Q_SIGNALS:
    void changed(bool scrolledAway);

private:
    void update();

    QPointer<QScrollBar> m_bar;
    bool m_value = false;
};

} // namespace kelvara::chat
