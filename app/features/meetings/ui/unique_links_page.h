#pragma once

#include "features/meetings/ui/unique_links_services.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::meetings {

class UniqueLinksList;
class UniqueLinksPageForm;

// What the links page is opened with.
struct UniqueLinksPageArgs {
    QString roomId;
    QString title; // the room's display title
};

// The owner's page of a private meeting's single-use links: the form of the next batch (or the
// button that brings it back), and the links issued while the page lives with what can be done
// with the ticked ones. A refused batch shows the error dialog.
class UniqueLinksPage final : public QWidget {
    Q_OBJECT
public:
    struct Services : UniqueLinksServices {
        std::function<void()> close;
    };

    UniqueLinksPage(UniqueLinksPageArgs args, Services services, QWidget *parent = nullptr);

    // None while the form is hidden.
    [[nodiscard]] UniqueLinksPageForm *form() const { return m_form; }
    [[nodiscard]] UniqueLinksList *list() const { return m_list; }

private:
    void showForm(bool shown);
    void copyLinks(const QStringList &codes);

    UniqueLinksPageArgs m_args;
    Services m_services;
    QVBoxLayout *m_formPlace;
    UniqueLinksPageForm *m_form = nullptr;
    ui::PriorityButton *m_showForm;
    UniqueLinksList *m_list;
};

} // namespace kelvara::meetings
