#pragma once

#include <QString>
#include <QWidget>

namespace kelvara::ui {

// A square vector icon turned about its centre by a fraction of a full turn (a section's
// chevron following its openness). It takes no clicks: the header around it does.
class TurningIcon final : public QWidget {
public:
    TurningIcon(QString asset, int size, QWidget *parent = nullptr);

    void setTurn(qreal turn);
    [[nodiscard]] qreal turn() const { return m_turn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    qreal m_turn = 0;
};

} // namespace kelvara::ui
