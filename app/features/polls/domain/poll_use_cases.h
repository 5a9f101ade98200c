/*
 * Wraps the poll repository's operations in small callable objects, so that a state holder can be
 * given just the operations it uses. Each call passes its arguments on and returns the
 * repository's task or result as it is, failures included; nothing is checked or cached on the
 * way. Objects built on one repository share it by reference, so it has to outlive them and their
 * copies.
 */
#pragma once

#include "features/polls/data/poll_repository.h"

namespace kelvara::polls {

// One object per poll operation, each over the shared repository.

class ConnectPollServiceUseCase {
public:
    explicit ConnectPollServiceUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    // A caller has two things to test: the outer FailureOr tells whether the connect worked, the
    // inner optional whether a poll is running.
    QCoro::Task<FailureOr<std::optional<models::PollEntity>>> operator()(QString roomId) const
    {
        return m_repository.connectPoll(std::move(roomId));
    }

private:
    // The reference member leaves the object copyable but not assignable.
    PollRepository &m_repository;
};

class WatchPollEventsUseCase {
public:
    explicit WatchPollEventsUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    // Answers at once, with no task to await. The pointer may be read only after the FailureOr was
    // found to hold a value.
    [[nodiscard]] FailureOr<PollEventStream *> operator()() const
    {
        return m_repository.watchPollEvents();
    }

private:
    PollRepository &m_repository;
};

class GivePollAnswerUseCase {
public:
    explicit GivePollAnswerUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(QString pollId, QString questionId,
                                            QList<models::GivenAnswer> answers) const
    {
        // The repository takes the answers first and the ids after them. Both ids are QString, so
        // swapping them would still compile.
        return m_repository.giveAnswer(std::move(answers), std::move(pollId),
                                       std::move(questionId));
    }

private:
    PollRepository &m_repository;
};

class AbortPollUseCase {
public:
    explicit AbortPollUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(QString pollId) const
    {
        return m_repository.abortPoll(std::move(pollId));
    }

private:
    PollRepository &m_repository;
};

class GetPollUseCase {
public:
    explicit GetPollUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::PollEntity>> operator()(QString pollId) const
    {
        return m_repository.receivePoll(std::move(pollId));
    }

private:
    PollRepository &m_repository;
};

class GetPollIdsUseCase {
public:
    explicit GetPollIdsUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<QStringList>> operator()(QString roomId, QString sessionId) const
    {
        return m_repository.receivePollIds(std::move(roomId), std::move(sessionId));
    }

private:
    PollRepository &m_repository;
};

class ClosePollConnectionUseCase {
public:
    explicit ClosePollConnectionUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()() const
    {
        return m_repository.callClosePollConnectionUseCase();
    }

private:
    PollRepository &m_repository;
};

// What the editor starts a poll with.
struct StartPollParams {
    QString roomId;
    QString roomSid;
    QString userId;
    QList<protocol::StartPollQuestion> questions;
    protocol::StartPollSettings settings;
};
KELVARA_FIELDS(StartPollParams, roomId, roomSid, userId, questions, settings);

// The user id stays here: the server knows who asks.
class StartPollUseCase {
public:
    explicit StartPollUseCase(PollRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(StartPollParams params) const
    {
        // The params are this call's own copy, so moving the fields out leaves the caller's value
        // as it was.
        return m_repository.startPoll(std::move(params.questions), std::move(params.roomId),
                                      std::move(params.roomSid), std::move(params.settings));
    }

private:
    PollRepository &m_repository;
};

} // namespace kelvara::polls
