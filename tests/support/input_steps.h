#pragma once

#include <QLineEdit>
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

} // namespace kelvara::testing
