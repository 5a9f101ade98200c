#pragma once

#include <QString>

namespace kelvara::models {

// The three names of a handset's audio routes, in the shown language.
struct AudioOutputLabels {
    QString speakerphone;
    QString earpiece;
    QString headphones;
};

// A route is told by its identifier: "speaker" in it, else "earpiece", else headphones.
[[nodiscard]] QString audioOutputLabel(const QString &deviceId, const AudioOutputLabels &labels);

} // namespace kelvara::models
