#include "program_run.h"

#include <kelvara/app.h>

#include <QApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

ProgramRun *g_current = nullptr;
QtMessageHandler g_previous = nullptr;

// Longer than any start, shorter than the test's own limit.
constexpr int kRunDeadlineMs = 120000;

} // namespace

void ProgramRun::onMessage(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (g_current && context.category)
        g_current->noteLog(QLatin1StringView(context.category) + u' ' + message);
    if (g_previous)
        g_previous(type, context, message);
}

void ProgramRun::noteLog(const QString &line)
{
    m_log.append(line);
    static const QString route = u"kelvara.app route: "_s;
    static const QString step = u"kelvara.startup start step: "_s;
    if (line.startsWith(route))
        m_routes.append(line.mid(route.size()).section(u' ', 0, 0));
    else if (line.startsWith(step))
        m_steps.append(line.mid(step.size()));
}

int ProgramRun::run(const std::function<void(ProgramRun &)> &script)
{
    m_log.clear();
    m_routes.clear();
    m_steps.clear();
    m_ending = false;
    g_current = this;
    // The call log is off as shipped; the scripts read the calls from it.
    QLoggingCategory::setFilterRules(u"kelvara.grpc.debug=true"_s);
    g_previous = qInstallMessageHandler(&ProgramRun::onMessage);
    QTimer::singleShot(0, qApp, [this, &script] {
        script(*this);
        if (!m_ending) {
            ADD_FAILURE() << "the script stopped on the route " << route().toStdString();
            QCoreApplication::exit(kScriptStopped);
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, qApp, [] {
        ADD_FAILURE() << "the program did not end in time";
        QCoreApplication::exit(kTimedOut);
    });
    deadline.start(kRunDeadlineMs);
    const int code = app::run({});
    qInstallMessageHandler(g_previous);
    g_current = nullptr;
    return code;
}

bool ProgramRun::waitForRoute(const QString &name, int ms) const
{
    return QTest::qWaitFor([&] { return route() == name; }, ms);
}

bool ProgramRun::waitForLog(const QString &category, const QStringList &texts, int ms) const
{
    return QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(m_log, [&](const QString &line) {
                return line.startsWith(category + u' ') &&
                       std::ranges::all_of(texts,
                                           [&](const QString &t) { return line.contains(t); });
            });
        },
        ms);
}

QMainWindow *ProgramRun::window()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(widget))
            return main;
    return nullptr;
}

QWidget *ProgramRun::find(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
        if (auto *found = top->findChild<QWidget *>(name))
            return found;
    }
    return nullptr;
}

QWidget *ProgramRun::waitForShown(const QString &name, int ms)
{
    QWidget *widget = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            widget = find(name);
            return widget && widget->isVisible();
        },
        ms);
    return shown ? widget : nullptr;
}

bool ProgramRun::click(const QString &name)
{
    QWidget *control = waitForShown(name);
    if (!control)
        return false;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    return true;
}

bool ProgramRun::type(const QString &name, const QString &text)
{
    auto *input = qobject_cast<QLineEdit *>(waitForShown(name));
    if (!input)
        return false;
    input->setFocus();
    QTest::keyClicks(input, text);
    return true;
}

QStringList ProgramRun::shownAlerts()
{
    QStringList texts;
    if (QWidget *column = find(u"alertColumn"_s))
        for (QWidget *card : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (card->isVisible() && !card->accessibleName().isEmpty())
                texts.append(card->accessibleName());
    return texts;
}

void ProgramRun::quit()
{
    QMainWindow *main = window();
    if (!main)
        return;
    m_ending = true;
    main->close();
    // The home shell asks first.
    if (QWidget *confirm = find(u"quit"_s); confirm && confirm->isVisible())
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
}

} // namespace kelvara::testing
