#include "fault_board.h"

#include <algorithm>
#include <utility>

namespace kelvara::backend {

void FaultBoard::set(const std::string &path, Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults[path] = std::move(fault);
}

void FaultBoard::clear()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultBoard::take(const std::string &path)
{
    std::lock_guard lock(m_mutex);
    auto found = m_faults.find(path);
    if (found == m_faults.end())
        return std::nullopt;
    Fault fault = found->second;
    if (found->second.times > 0 && --found->second.times == 0)
        m_faults.erase(found);
    return fault;
}

void FaultBoard::record(ReceivedCall call)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void FaultBoard::forgetCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_cancels.clear();
}

std::vector<ReceivedCall> FaultBoard::calls(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ReceivedCall> result;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(result),
                 [&](const ReceivedCall &call) { return call.path == path; });
    return result;
}

int FaultBoard::count(const std::string &path) const
{
    return int(calls(path).size());
}

std::optional<ReceivedCall> FaultBoard::last(const std::string &path) const
{
    auto all = calls(path);
    if (all.empty())
        return std::nullopt;
    return all.back();
}

void FaultBoard::recordCancel(const std::string &path)
{
    std::lock_guard lock(m_mutex);
    ++m_cancels[path];
}

int FaultBoard::cancels(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_cancels.find(path);
    return found == m_cancels.end() ? 0 : found->second;
}

void FaultBoard::gather(const std::string &path, int count, std::function<void()> answer)
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(m_mutex);
        auto &kept = m_gathered[path];
        kept.push_back(std::move(answer));
        if (int(kept.size()) < count)
            return;
        ready = std::exchange(kept, {});
    }
    for (const auto &give : ready)
        give();
}

} // namespace kelvara::backend
