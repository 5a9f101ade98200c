#pragma once

#include <QWidget>

namespace kelvara::settings {

// The card the settings window and the terms dialog are drawn on: rounded 16, a 1 px border.
// With a SettingsCardBody the card paints only its rounded top and bottom rows.
void paintSettingsCard(QWidget &widget);

// The card between its rounded top and bottom rows, under the card's other children and kept
// to its size. It paints every pixel it covers, so nothing under it is painted first.
class SettingsCardBody final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCardBody(QWidget &card);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
};

} // namespace kelvara::settings
