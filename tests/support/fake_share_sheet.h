#pragma once

#include "platform/files/share_sheet.h"

#include <QStringList>

namespace kelvara::testing {

// Keeps what it was asked to share.
class FakeShareSheet final : public platform::ShareSheet {
public:
    void shareFile(const QString &path) override { files.append(path); }
    void shareText(const QString &text) override { texts.append(text); }
    QStringList files;
    QStringList texts;
};

} // namespace kelvara::testing
