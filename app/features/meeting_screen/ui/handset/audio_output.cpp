/*
 * Offers the sound outputs in two forms, a bottom sheet with a button for each and a single button
 * with a popup menu. Both follow the hardware holder's state, remake their choices when it reports
 * one, and send the chosen device back as an event instead of marking it themselves. The sheet
 * also handles mute: it shows no output as selected while muted and unmutes when one is picked.
 * The menu works with the selection alone.
 */
#include "features/meeting_screen/ui/handset/audio_output.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/handset/handset_controls.h"
#include "models/devices/audio_output_label.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/dialogs/bottom_sheet.h"
#include "ui_kit/dialogs/dialog_veil.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace hardware_event = models::hardware_event;
using platform::media::MediaDevice;

// A width of -1 sets no fixed width, so the sheet's column decides it.
ui::PriorityButton *sheetButton(const QString &name, const QString &label,
                                ui::PriorityButtonStyle style, std::function<void()> tap,
                                QWidget *parent)
{
    auto *button = new ui::PriorityButton(label, ui::PriorityButtonSize::large, style, parent);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(tap));
    return button;
}

} // namespace

// The three texts are passed by position, so their order here must match what the shared helper
// expects.
QString audioOutputLabel(const QString &deviceId, const HandsetTexts &texts)
{
    return models::audioOutputLabel(deviceId,
                                    {texts.speakerphone, texts.earpiece, texts.headphones});
}

// The mute function is kept because both the mute button and the output buttons call it; close is
// used once and moves into its button.
AudioOutputSheet::AudioOutputSheet(HardwareHolder &hardware, std::function<void(bool mute)> mute,
                                   std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_hardware(hardware)
    , m_mute(std::move(mute))
    , m_outputs(new QWidget(this))
{
    setObjectName(u"audioOutputSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 32);
    column->setSpacing(12);
    column->addWidget(m_outputs);
    auto *outputs = new QVBoxLayout(m_outputs);
    outputs->setContentsMargins(0, 0, 0, 0);
    outputs->setSpacing(12);
    const auto &texts = textsOf<HandsetTexts>(this);
    // This button only ever asks for mute on. Sound comes back by picking an output.
    auto *muteButton = sheetButton(
        u"muteSound"_s, texts.muteSound, ui::PriorityButtonStyle::secondary,
        [this] { m_mute(true); }, this);
    column->addWidget(muteButton);
    column->addWidget(sheetButton(u"returnToCall"_s, texts.returnToCall,
                                  ui::PriorityButtonStyle::primaryInvert, std::move(close), this));
    // The mute button is a child of the sheet and the watch is tied to the sheet too, so the
    // captured pointer is good for as long as the callback can run.
    m_hardware.watch(this, [this, muteButton](const models::HardwareBlocState &state) {
        rebuild(state);
        muteButton->setActive(state.isAudioOutputMuted);
    });
}

// Replaces the whole set of output buttons. Layout items do not own their widgets, so each button
// is deleted along with its item.
void AudioOutputSheet::rebuild(const models::HardwareBlocState &state)
{
    auto *outputs = static_cast<QVBoxLayout *>(m_outputs->layout());
    while (QLayoutItem *item = outputs->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto &texts = textsOf<HandsetTexts>(this);
    for (const MediaDevice &output : state.audioOutputs) {
        // Needs a selected device, a matching id and sound on. With the earpiece selected but
        // muted, no output is highlighted and the mute button is the active one.
        const bool selected = state.selectedAudioOutput &&
                              state.selectedAudioOutput->deviceId == output.deviceId &&
                              !state.isAudioOutputMuted;
        outputs->addWidget(sheetButton(
            u"audioOutput:"_s + output.deviceId, audioOutputLabel(output.deviceId, texts),
            selected ? ui::PriorityButtonStyle::primary : ui::PriorityButtonStyle::secondary,
            [this, output] {
                // Mute is read at the tap, not when the button was made, and is lifted before the
                // device is chosen. The device is captured by copy, so the tap does not depend on
                // the state's list staying the same.
                if (m_hardware.state().isAudioOutputMuted)
                    m_mute(false);
                m_hardware.add(hardware_event::SetSelectedAudioOutput{output});
            },
            m_outputs));
    }
    // The number of outputs may have changed, so the sheet is fitted to its new content.
    adjustSize();
}

void openAudioOutputSheet(QWidget *context, HardwareHolder &hardware)
{
    // The sheet needs its close function before the veil exists, so both closures share a box that
    // is filled once showBottomSheet returns. The QPointer inside turns null when the veil is
    // destroyed, which makes a late close do nothing.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    auto *sheet = new AudioOutputSheet(
        hardware,
        [&hardware](bool mute) { hardware.add(hardware_event::ToggleAudioOutputMute{mute}); },
        [veil] {
            if (*veil)
                (*veil)->dismiss();
        });
    *veil = ui::showBottomSheet(context, sheet, [veil] {
        if (*veil)
            (*veil)->dismiss();
    });
}

AudioOutputButton::AudioOutputButton(HardwareHolder &hardware, QWidget *parent)
    : QWidget(parent)
    , m_hardware(hardware)
    , m_menu(new ui::PopupMenuPanel(
          [](bool) {
              auto *button = handsetButton(ui::KelvaraIcons::sound, u"audioOutputButton"_s);
              button->setOnTap([] {});
              return button;
          },
          {},
          [this](const QVariant &chosen) {
              // The value is an index into the outputs, checked against the list as it is now: if
              // 2 was offered and just two outputs are left, the choice is ignored.
              const auto &outputs = m_hardware.state().audioOutputs;
              const int index = chosen.toInt();
              if (index >= 0 && index < outputs.size())
                  m_hardware.add(hardware_event::SetSelectedAudioOutput{outputs[index]});
          },
          {.menuWidth = kMenuWidth, .showCheckmark = true, .belowShift = QPoint(0, 0)}, this))
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_menu);
    m_hardware.watch(this, [this](const models::HardwareBlocState &state) { refresh(state); });
}

// Each entry's value is its place in audioOutputs, which is how the menu's callback finds the
// device again, so no entry may be skipped or reordered. If no output matches the selected id,
// selected stays empty and no entry is marked.
void AudioOutputButton::refresh(const models::HardwareBlocState &state)
{
    std::vector<ui::MenuEntry> entries;
    const auto &texts = textsOf<HandsetTexts>(this);
    std::optional<QVariant> selected;
    for (int i = 0; i < state.audioOutputs.size(); ++i) {
        const MediaDevice &output = state.audioOutputs[i];
        entries.emplace_back(ui::MenuActionItem{.value = i,
                                                .label = audioOutputLabel(output.deviceId, texts),
                                                .name = u"audioOutputEntry:"_s + output.deviceId});
        if (state.selectedAudioOutput && state.selectedAudioOutput->deviceId == output.deviceId)
            selected = i;
    }
    m_menu->setSelected(selected);
    m_menu->setEntries(std::move(entries));
}

} // namespace kelvara::room
