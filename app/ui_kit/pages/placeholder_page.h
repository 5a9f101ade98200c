#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kelvara::ui {

class KitButton;

// The page of a place whose screen is not there yet: says so and leads back (the button,
// Esc or Alt+Left).
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(std::function<void()> back, QWidget *parent = nullptr);

    QString message() const;
    // Without an action there is nowhere to go back to, and no Back is shown.
    void setBack(std::function<void()> back);
    // Drawn as a rounded card of its own (inside a popup) instead of on the page background.
    void setCardLook(bool card);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshTexts();

    std::function<void()> m_goBack;
    QLabel *m_title;
    QLabel *m_body;
    KitButton *m_back;
    bool m_card = false;
};

} // namespace kelvara::ui
