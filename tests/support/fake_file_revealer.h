#pragma once

#include "platform/files/file_revealer.h"

#include <QStringList>

namespace kelvara::testing {

// Keeps the files it was asked to show.
class FakeFileRevealer final : public platform::FileRevealer {
public:
    void reveal(const QString &path) override { revealed.append(path); }
    QStringList revealed;
};

} // namespace kelvara::testing
