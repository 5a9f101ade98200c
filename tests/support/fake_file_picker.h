#pragma once

#include "platform/files/file_picker.h"

#include <coroutine>
#include <memory>
#include <vector>

namespace kelvara::testing {

// A file picker the test answers by hand; it keeps every request it was shown.
class FakeFilePicker final : public platform::FilePicker {
public:
    // Answers the picker on screen: the paths, or none for a cancel.
    void answer(std::optional<QStringList> paths)
    {
        if (const std::shared_ptr<Shown> shown = std::exchange(m_shown, nullptr)) {
            shown->paths = std::move(paths);
            shown->done = true;
            if (shown->waiter)
                shown->waiter.resume();
        }
    }
    [[nodiscard]] bool isShown() const { return m_shown != nullptr; }

    std::vector<platform::FilePickRequest> requests;

protected:
    QCoro::Task<std::optional<QStringList>> show(QWidget *,
                                                 platform::FilePickRequest request) override
    {
        requests.push_back(std::move(request));
        m_shown = std::make_shared<Shown>();
        // A named awaiter: GCC destroys a temporary one twice when the frame resumes.
        Answer waiting{m_shown};
        std::optional<QStringList> paths = co_await waiting;
        co_return paths;
    }
    void closeShown() override { answer(std::nullopt); }

private:
    struct Shown {
        std::coroutine_handle<> waiter;
        std::optional<QStringList> paths;
        bool done = false;
    };
    struct Answer {
        std::shared_ptr<Shown> shown;
        [[nodiscard]] bool await_ready() const { return shown->done; }
        void await_suspend(std::coroutine_handle<> waiter) { shown->waiter = waiter; }
        std::optional<QStringList> await_resume() { return shown->paths; }
    };
    std::shared_ptr<Shown> m_shown;
};

} // namespace kelvara::testing
