#include "models/devices/audio_output_label.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

QString audioOutputLabel(const QString &deviceId, const AudioOutputLabels &labels)
{
    const QString id = deviceId.toLower();
    if (id.contains(u"speaker"_s))
        return labels.speakerphone;
    if (id.contains(u"earpiece"_s))
        return labels.earpiece;
    return labels.headphones;
}

} // namespace kelvara::models
