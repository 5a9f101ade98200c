/*
 * Lists the audio outputs as radio rows and rebuilds them from each devices state. A tap only
 * reports the device through the callback; the mark moves when a later state names another
 * selected output.
 */
#include "features/settings/ui/audio_output_list.h"

#include "features/settings/ui/settings_rows.h"
#include "models/devices/audio_output_label.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

using platform::media::MediaDevice;

// The texts are kept by reference and read again on later states, so they have to outlive the
// widget.
AudioOutputList::AudioOutputList(HardwareHolder *hardware, const SettingsTexts &texts,
                                 Choose choose, QWidget *parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_choose(std::move(choose))
{
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // Without a holder no state will arrive, so an empty one is shown once and its notice stays.
    if (hardware)
        hardware->watch(this,
                        [this](const models::HardwareBlocState &devices) { showOutputs(devices); });
    else
        showOutputs({});
}

void AudioOutputList::showOutputs(const models::HardwareBlocState &devices)
{
    clearRows(this);
    if (devices.audioOutputs.isEmpty()) {
        auto *none = new ui::KitLabel(
            m_texts.noAudioOutput,
            [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
        none->setObjectName(u"noAudioOutput"_s);
        layout()->addWidget(none);
        return;
    }
    const models::AudioOutputLabels labels{m_texts.speakerphone, m_texts.earpiece,
                                           m_texts.headphones};
    for (const MediaDevice &output : devices.audioOutputs) {
        // Devices are matched by id; when none is selected, no row is marked.
        const bool selected =
            devices.selectedAudioOutput && devices.selectedAudioOutput->deviceId == output.deviceId;
        auto *row =
            new ui::RadioOptionRow(selected, models::audioOutputLabel(output.deviceId, labels));
        row->setObjectName(u"audioOutput:"_s + output.deviceId);
        // The device is copied into the callback, because the list it comes from belongs to the
        // state and may be gone by the time of a tap.
        row->setOnTap([this, output] { m_choose(output); });
        layout()->addWidget(row);
    }
}

} // namespace kelvara::settings
