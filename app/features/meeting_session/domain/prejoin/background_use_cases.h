/*
 * Puts callable objects between callers and the virtual-background repository, so that a caller
 * can hold just the operation it needs. Each object keeps a plain pointer to a repository it does
 * not own, so the repository must outlive it. The call operators are ordinary functions, not
 * coroutines: they start the repository's method and return its task directly, and that task does
 * not refer back to the object called. The objects hold no other state, and failures reach the
 * caller inside the returned value.
 */
#pragma once

#include "base/state/failure_or_task.h"
#include "features/meeting_session/data/virtual_background_repository.h"

// One object per virtual-background operation; each hands its one value to the repository and
// returns its result unchanged.
namespace kelvara::room {

class GetBackgroundsUseCase {
public:
    explicit GetBackgroundsUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    // Always the first hundred, whatever the caller would ask for.
    QCoro::Task<FailureOr<models::BackgroundsPageEntity>> operator()() const
    {
        // A fixed request, so backgrounds past the hundredth are not reachable through this
        // object.
        return m_repository->getBackgrounds(models::GetBackgroundsRequestModel{0, 100});
    }

private:
    VirtualBackgroundRepository *m_repository;
};

class UploadBackgroundUseCase {
public:
    explicit UploadBackgroundUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(models::PickedFile file) const
    {
        // The file was taken by value, so it can be moved on without touching a caller's copy.
        return m_repository->uploadBackground(std::move(file));
    }

private:
    VirtualBackgroundRepository *m_repository;
};

class DeleteBackgroundUseCase {
public:
    explicit DeleteBackgroundUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(qint64 id) const
    {
        // The id alone names the background here, while downloading takes the whole entity.
        return m_repository->deleteBackground(id);
    }

private:
    VirtualBackgroundRepository *m_repository;
};

// Stores which background option is selected; GetSelectedBackgroundUseCase reads the selection
// back as the same type.
class UpdateBackgroundUseCase {
public:
    explicit UpdateBackgroundUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(core::BackgroundOption option) const
    {
        return m_repository->updateSelectedBackground(std::move(option));
    }

private:
    VirtualBackgroundRepository *m_repository;
};

class DownloadBackgroundUseCase {
public:
    explicit DownloadBackgroundUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<FailureOr<QByteArray>> operator()(core::BackgroundEntity entity) const
    {
        return m_repository->downloadBackground(std::move(entity));
    }

private:
    VirtualBackgroundRepository *m_repository;
};

class GetSelectedBackgroundUseCase {
public:
    explicit GetSelectedBackgroundUseCase(VirtualBackgroundRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<FailureOr<core::BackgroundOption>> operator()() const
    {
        return m_repository->getSelectedBackground();
    }

private:
    VirtualBackgroundRepository *m_repository;
};

} // namespace kelvara::room
