#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::room {

// The name field of the pre-join form. The profile feature owns the field; the composition
// root hands it over behind this seam.
class JoinNameEntry {
public:
    struct Options {
        bool editable = true;      // false in the waiting room
        bool remember = false;     // the holder's saveUsername
        bool offerRemember = true; // false for a guest
        std::function<void()> onToggleRemember;
    };

    virtual ~JoinNameEntry() = default;
    [[nodiscard]] virtual QWidget *view() const = 0;
    [[nodiscard]] virtual QString name() const = 0;
    virtual void setName(const QString &name) = 0;
    virtual void setOptions(Options options) = 0;
    // Called for every change of the text, the first one set by setName included.
    virtual void onNameChanged(std::function<void(const QString &)> changed) = 0;
};

} // namespace kelvara::room
