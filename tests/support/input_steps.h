#pragma once

#include <QLineEdit>
#include <QPointingDevice>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvara::testing {

// What a person does to a control the test found by its object name; a missing control fails
// the test. They return only from themselves: call them through ASSERT_NO_FATAL_FAILURE where
// the next step needs them done.

// A click in the middle of the control.
inline void clickNamed(QWidget *control, const char *name)
{
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Focuses the field and types the text key by key.
inline void typeNamed(QLineEdit *input, const char *name, const QString &text)
{
    ASSERT_NE(input, nullptr) << name;
    input->setFocus();
    QTest::keyClicks(input, text);
}

enum class Pointer { mouse, touch };

// A press at from (the widget's coordinates), moves in even steps over by, and a release there;
// the events go to whatever lies under them, as a person's would.
inline void dragBy(QWidget *widget, QPoint from, QPoint by, Pointer pointer = Pointer::mouse)
{
    constexpr int steps = 8;
    if (pointer == Pointer::mouse) {
        // QTest hands mouse events to the widget named; the pressed child keeps them after.
        QWidget *under = widget->childAt(from);
        QWidget *target = under ? under : widget;
        const QPoint start = target->mapFrom(widget, from);
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(target, start + by * i / steps);
        QTest::mouseRelease(target, Qt::LeftButton, {}, start + by);
        return;
    }
    static QPointingDevice *const screen = QTest::createTouchDevice();
    QTest::touchEvent(widget, screen).press(0, from);
    for (int i = 1; i <= steps; ++i)
        QTest::touchEvent(widget, screen).move(0, from + by * i / steps);
    QTest::touchEvent(widget, screen).release(0, from + by);
}

} // namespace kelvara::testing
