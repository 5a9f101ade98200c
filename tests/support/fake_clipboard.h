#pragma once

#include "platform/clipboard/clipboard.h"

namespace kelvara::testing {

// A clipboard of its own, so tests never touch the desktop's.
class FakeClipboard final : public platform::Clipboard {
public:
    void setText(const QString &text) override { m_text = text; }
    [[nodiscard]] QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace kelvara::testing
