#pragma once

#include <QString>

namespace kelvara::platform {

// The system clipboard's text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    [[nodiscard]] virtual QString text() const = 0;
};

// Through QClipboard.
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
    [[nodiscard]] QString text() const override;
};

} // namespace kelvara::platform
