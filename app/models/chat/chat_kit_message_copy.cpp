#include "models/chat/chat_kit_message_copy.h"

#include "base/values/overloaded.h"

namespace kelvara::models {

ChatMessage messageCopyWith(const ChatMessage &message, const ChatMessageChanges &changes)
{
    ChatMessage copy = message;
    changes.createdAt.applyTo(copy.createdAt);
    changes.metadata.applyTo(copy.metadata);
    changes.remoteId.applyTo(copy.remoteId);
    changes.repliedMessage.applyTo(copy.repliedMessage);
    changes.showStatus.applyTo(copy.showStatus);
    changes.status.applyTo(copy.status);
    changes.updatedAt.applyTo(copy.updatedAt);
    std::visit(overloaded{
                   [&](ChatAudioMessage &audio) {
                       changes.mimeType.applyTo(audio.mimeType);
                       changes.waveForm.applyTo(audio.waveForm);
                   },
                   [&](ChatFileMessage &file) {
                       changes.isLoading.applyTo(file.isLoading);
                       changes.mimeType.applyTo(file.mimeType);
                   },
                   [&](ChatImageMessage &image) {
                       changes.height.applyTo(image.height);
                       changes.width.applyTo(image.width);
                   },
                   [&](ChatVideoMessage &video) {
                       changes.height.applyTo(video.height);
                       changes.width.applyTo(video.width);
                   },
                   [&](ChatTextMessage &text) { changes.previewData.applyTo(text.previewData); },
                   [](auto &) {},
               },
               copy.content);
    return copy;
}

} // namespace kelvara::models
