#pragma once

#include <QWidget>

#include <QString>

#include <functional>

namespace kelvara::ui {

class DialogVeil;
class PriorityButton;

// "Quit Kelvara?" over the whole window: "Quit" answers true; "Stay", Esc, the cross or a tap
// outside the card answer false. Answers once, then goes. Other questions give their own
// texts, in the window's language; an empty subtitle leaves it out.
class ExitQuestion final : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title, subtitle, quit, stay;
    };
    ExitQuestion(QWidget *window, std::function<void(bool quit)> answered);
    ExitQuestion(QWidget *window, const Texts &texts, std::function<void(bool quit)> answered);
    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; } // empty when it has none

private:
    void answer(bool quit);

    std::function<void(bool)> m_answered;
    QString m_title;
    QString m_subtitle;
    PriorityButton *m_quit;
    PriorityButton *m_stay;
    DialogVeil *m_veil = nullptr;
};

} // namespace kelvara::ui
