#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::home {

// "Update available": "Update now" asks for the store page and stays when there is none;
// "Remind me later" closes the prompt.
class UpdatePromptPage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::function<bool()> openStore; // false: no store page on this system
        std::function<void()> close;
    };
    explicit UpdatePromptPage(Services services, QWidget *parent = nullptr);

private:
    Services m_services;
};

// The page that stands in the way until the application is updated: the update picture and
// the texts it is given.
class ForcedUpdatePage final : public QWidget {
    Q_OBJECT
public:
    ForcedUpdatePage(QString title, const QStringList &texts, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kelvara::home
