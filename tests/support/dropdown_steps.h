#pragma once

#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::testing {

// Opens the drop-down and clicks the row labelled so, as a person would; a missing drop-down
// or row fails the test (call through ASSERT_NO_FATAL_FAILURE).
inline void chooseDropdownItem(ui::AppDropdown *box, const QString &label)
{
    ASSERT_NE(box, nullptr);
    box->toggle();
    ASSERT_NE(box->list(), nullptr);
    box->list()->finishAnimations();
    ui::CheckmarkItem *row = nullptr;
    for (auto *item : box->list()->findChildren<ui::CheckmarkItem *>())
        if (item->label() == label)
            row = item;
    ASSERT_NE(row, nullptr) << label.toStdString();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
}

} // namespace kelvara::testing
