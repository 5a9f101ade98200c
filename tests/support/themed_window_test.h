#pragma once

#include "core/texts/localization_scope.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QSize>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvara::testing {

// A shown window of the given size in the dark theme, whose language a test switches: where
// dialogs and cards are opened and looked at.
class ThemedWindowTest : public ::testing::Test {
protected:
    explicit ThemedWindowTest(QSize size)
        : m_size(size)
    {
    }
    void SetUp() override
    {
        ui::ThemeScope::install(&m_window, ui::ThemeExtensions::dark());
        m_window.resize(m_size);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void setLanguage(Language language)
    {
        delete m_window.findChild<LocalizationScope *>();
        new LocalizationScope(&m_window, LocalizedTexts(language));
    }

    QWidget m_window;

private:
    QSize m_size;
};

} // namespace kelvara::testing
