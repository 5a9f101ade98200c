#pragma once

#include "support/state_wait.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvara::testing {

// The exported entry run in this process, as the program runs it: a script plays the user
// inside the program's event loop, and what the program shows is read from its window and
// its log (the route of every navigation, the start steps). Nothing waits a fixed time: every
// wait is for a state, with a deadline.
class ProgramRun final {
public:
    // What run() gives when the script stopped before ending the program, or the program
    // did not end within the deadline.
    static constexpr int kScriptStopped = 90;
    static constexpr int kTimedOut = 91;

    // Runs the program until it ends and gives its exit code. `script` starts once the
    // program's event loop runs; it ends the program (quit(), or a choice in a window the
    // program shows) or returns early on a failed assertion, which stops the program.
    int run(const std::function<void(ProgramRun &)> &script);

    // The routes shown so far, in order, and the start steps begun.
    [[nodiscard]] const QStringList &routes() const { return m_routes; }
    [[nodiscard]] const QStringList &startSteps() const { return m_steps; }
    [[nodiscard]] QString route() const { return m_routes.value(m_routes.size() - 1); }
    bool waitForRoute(const QString &name, int ms = kStateWaitMs) const;
    // Waits for a log line of the category that holds every one of `texts`.
    bool waitForLog(const QString &category, const QStringList &texts, int ms = kStateWaitMs) const;

    [[nodiscard]] static QMainWindow *window();
    // The first widget of that object name in the program's windows; nullptr when none.
    [[nodiscard]] static QWidget *find(const QString &name);
    // Waits until the widget is there and shown.
    static QWidget *waitForShown(const QString &name, int ms = kStateWaitMs);
    static bool click(const QString &name);
    static bool type(const QString &name, const QString &text);
    // The texts of the alert cards the root view shows.
    [[nodiscard]] static QStringList shownAlerts();

    // Closes the window as the user does, confirming the exit question when it comes.
    void quit();

private:
    void noteLog(const QString &message);
    static void onMessage(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);

    QStringList m_log; // "category message"
    QStringList m_routes;
    QStringList m_steps;
    bool m_ending = false;
};

} // namespace kelvara::testing
