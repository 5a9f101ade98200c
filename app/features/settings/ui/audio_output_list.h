#pragma once

#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/settings_services.h"

#include <QWidget>

#include <functional>

namespace kelvara::settings {

// The audio outputs as radio rows named by their routes, the selected one marked, or the
// notice that there are none; it follows the devices holder.
class AudioOutputList final : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const platform::media::MediaDevice &output)>;
    AudioOutputList(HardwareHolder *hardware, const SettingsTexts &texts, Choose choose,
                    QWidget *parent = nullptr);

private:
    void showOutputs(const models::HardwareBlocState &devices);

    const SettingsTexts &m_texts;
    Choose m_choose;
};

} // namespace kelvara::settings
