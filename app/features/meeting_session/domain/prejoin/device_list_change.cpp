/*
 * Works out the hardware state that follows from a new device listing, and a log text describing
 * the step. The listing is split by kind, a selection is chosen for each kind by comparing the new
 * list with the old one, and the text is then built from both states. Nothing is changed in place:
 * the old state is only read and the new one is returned.
 */
#include "features/meeting_session/domain/prejoin/device_list_change.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelvara::platform::media::MediaDevice;

namespace kelvara::room {

namespace {

// Keeps the listing's order, which decides the device that choose() takes when several would do.
QList<MediaDevice> ofKind(const QList<MediaDevice> &devices, const QString &kind)
{
    QList<MediaDevice> found;
    std::ranges::copy_if(devices, std::back_inserter(found),
                         [&](const MediaDevice &d) { return d.kind == kind; });
    return found;
}

// The steps run from the strongest claim to the weakest: a selection still present wins even when
// a new device has just been plugged in.
std::optional<MediaDevice> choose(const QList<MediaDevice> &now, const QList<MediaDevice> &before,
                                  const std::optional<MediaDevice> &selected)
{
    if (selected &&
        std::ranges::any_of(now, [&](const MediaDevice &d) { return d.label == selected->label; }))
        return selected;
    // New means not equal to a device in the old list. With A and B before and A, C, B now, and
    // the selection gone, C is chosen. An empty old list makes each device new, so the first one
    // is taken.
    const auto plugged =
        std::ranges::find_if(now, [&](const MediaDevice &d) { return !before.contains(d); });
    if (plugged != now.end())
        return *plugged;
    if (!now.isEmpty())
        return now.front();
    return std::nullopt;
}

QString labels(const QList<MediaDevice> &devices)
{
    QStringList names;
    for (const MediaDevice &d : devices)
        names << d.label;
    return names.join(u", "_s);
}

QString labelOr(const std::optional<MediaDevice> &device)
{
    return device ? device->label : u"none"_s;
}

} // namespace

DeviceListChange applyDeviceList(const models::HardwareBlocState &state,
                                 const QList<MediaDevice> &devices)
{
    models::HardwareBlocState next = state;
    next.audioOutputs = ofKind(devices, platform::media::kAudioOutputKind);
    next.audioInputs = ofKind(devices, platform::media::kAudioInputKind);
    next.videoInputs = ofKind(devices, platform::media::kVideoInputKind);
    // The old lists come from `state`, since those in `next` are already replaced and would show
    // nothing as newly plugged in.
    next.selectedAudioOutput =
        choose(next.audioOutputs, state.audioOutputs, state.selectedAudioOutput);
    next.selectedAudioInput = choose(next.audioInputs, state.audioInputs, state.selectedAudioInput);
    next.selectedVideoInput = choose(next.videoInputs, state.videoInputs, state.selectedVideoInput);
    // Built before `next` is moved into the result, because it reads the new lists and selections.
    const QString record =
        u"Audio outputs: "_s + labels(next.audioOutputs) + u", audio inputs: "_s +
        labels(next.audioInputs) + u", video inputs: "_s + labels(next.videoInputs) +
        u". Audio output changed from "_s + labelOr(state.selectedAudioOutput) + u" to "_s +
        labelOr(next.selectedAudioOutput) + u", audio input changed from "_s +
        labelOr(state.selectedAudioInput) + u" to "_s + labelOr(next.selectedAudioInput) +
        u", video input changed from "_s + labelOr(state.selectedVideoInput) + u" to "_s +
        labelOr(next.selectedVideoInput) + u"."_s;
    return {std::move(next), record};
}

} // namespace kelvara::room
