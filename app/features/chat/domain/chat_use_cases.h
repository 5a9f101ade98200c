/*
 * Wraps the chat repository's operations in small callable objects, so a bloc is handed the
 * operations it needs and not the repository itself. The objects hold a reference and no state of
 * their own: copies are cheap and act on the same connection and the same uploads. The repository
 * has to outlive them and the tasks they return.
 */
#pragma once

#include "features/chat/data/chat_repository.h"

namespace kelvara::chat {

// One object per chat operation, each over the shared repository.

class OpenChatConnectionUseCase {
public:
    explicit OpenChatConnectionUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    // The strings are taken by value and moved on, so the task doesn't depend on the caller's
    // variables while it is suspended.
    QCoro::Task<FailureOr<Unit>> operator()(QString roomId, QString displayName) const
    {
        return m_repository.openConnection(std::move(roomId), std::move(displayName));
    }

private:
    ChatRepository &m_repository;
};

class SendChatRequestUseCase {
public:
    explicit SendChatRequestUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(models::ChatRequestEntity request) const
    {
        return m_repository.sendRequest(std::move(request));
    }

private:
    ChatRepository &m_repository;
};

class WatchChatEventsUseCase {
public:
    explicit WatchChatEventsUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    // Not a task: the stream or the failure is there at once. The pointer is borrowed, callers
    // listen on it and don't delete it.
    [[nodiscard]] FailureOr<ChatEventStream *> operator()() const
    {
        return m_repository.watchEvents();
    }

private:
    ChatRepository &m_repository;
};

class CloseChatConnectionUseCase {
public:
    explicit CloseChatConnectionUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    // A plain function that passes the repository's task on, not a coroutine. The task doesn't
    // refer to this object, which lets onConnect call a local copy and leave while the closing
    // still runs.
    QCoro::Task<FailureOr<Unit>> operator()() const { return m_repository.closeConnection(); }

private:
    ChatRepository &m_repository;
};

class UploadChatImageUseCase {
public:
    explicit UploadChatImageUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    // Takes the bytes already read, where the file upload below takes a path. ChatBloc passes its
    // room id as the second argument.
    QCoro::Task<FailureOr<QString>> operator()(QByteArray image, QString requestId) const
    {
        return m_repository.uploadChatImage(std::move(image), std::move(requestId));
    }

private:
    ChatRepository &m_repository;
};

class UploadChatFileUseCase {
public:
    explicit UploadChatFileUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<QString>> operator()(QString path, QString requestId) const
    {
        return m_repository.uploadChatFileLogged(std::move(path), std::move(requestId));
    }

private:
    ChatRepository &m_repository;
};

// Cancels the chat's latest upload; nothing happens when none runs.
class ChatBlocNewUseCase {
public:
    explicit ChatBlocNewUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    FailureOr<Unit> operator()() const
    {
        m_repository.cancelUpload();
        return Unit{};
    }

private:
    ChatRepository &m_repository;
};

class DownloadChatAttachmentUseCase {
public:
    explicit DownloadChatAttachmentUseCase(ChatRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(QUrl url, QString name) const
    {
        return m_repository.downloadAttachment(std::move(url), std::move(name));
    }

private:
    ChatRepository &m_repository;
};

} // namespace kelvara::chat
