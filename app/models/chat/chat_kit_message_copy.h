#pragma once

#include "models/chat/chat_kit_message.h"

#include <optional>

namespace kelvara::models {

// Empties an optional field in a copy.
struct ClearField {};
inline constexpr ClearField kClearField;

// One field of a copy: untouched (default), set to a value, or cleared.
template <class T> class FieldChange {
public:
    FieldChange() = default;
    FieldChange(T value) // NOLINT(google-explicit-constructor): reads as an assignment
        : m_change(std::optional<T>(std::move(value)))
    {
    }
    FieldChange(ClearField) // NOLINT(google-explicit-constructor): as above
        : m_change(std::optional<T>())
    {
    }

    template <class Field> void applyTo(Field &field) const
    {
        if (!m_change)
            return;
        if (*m_change)
            field = **m_change;
        else
            field = Field{};
    }

private:
    std::optional<std::optional<T>> m_change;
};

// What a copy changes. The author, id, kind, room and the kind's required content never
// change; a kind's own fields apply only to the kinds that have them.
struct ChatMessageChanges {
    FieldChange<qint64> createdAt{};
    FieldChange<JsonObjectValue> metadata{};
    FieldChange<QString> remoteId{};
    FieldChange<ChatMessage> repliedMessage{};
    FieldChange<bool> showStatus{};
    FieldChange<ChatMessageStatus> status{};
    FieldChange<qint64> updatedAt{};
    FieldChange<QString> mimeType{};        // audio, file
    FieldChange<QList<double>> waveForm{};  // audio
    FieldChange<bool> isLoading{};          // file
    FieldChange<double> height{};           // image, video
    FieldChange<double> width{};            // image, video
    FieldChange<LinkPreview> previewData{}; // text
};

ChatMessage messageCopyWith(const ChatMessage &message, const ChatMessageChanges &changes);

} // namespace kelvara::models
