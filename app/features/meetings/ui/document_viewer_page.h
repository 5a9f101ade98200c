#pragma once

#include "features/meetings/domain/document_links.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QFile;
class QPdfDocument;
class QPdfView;

namespace kelvara::ui {
class KitLabel;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

class DocumentLinkArea;
class DocumentViewController;

// The page of one shipped PDF document: a header with its title, a back button, and the
// page counter between the previous and next buttons; under it the pages, a double click
// toggling the zoom and each link of the document's sidecar an area that opens it.
class DocumentViewerPage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        // Hands a tapped link on (the launcher's allow-list decides); none: links do nothing.
        std::function<void(const QUrl &)> openLink{};
        // Leaves the page; none: no back button.
        std::function<void()> back{};
    };

    // `path` names the document (":/assets/docs/terms_of_use.pdf"); its link sidecar sits
    // beside it (":/assets/docs/terms_of_use.links.json"), a document without one has no links.
    DocumentViewerPage(const QString &title, const QString &path, Services services,
                       QWidget *parent = nullptr);
    ~DocumentViewerPage() override;

    [[nodiscard]] DocumentViewController *controller() const { return m_controller; }
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] std::vector<DocumentLinkArea *> linkAreas() const { return m_areas; }

    void goToPreviousPage();
    void goToNextPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void followViewerPage();
    void placeLinkAreas();
    void makeLinkAreas();

    Services m_services;
    QFile *m_file;
    QPdfDocument *m_document;
    QPdfView *m_view;
    DocumentViewController *m_controller;
    ui::KitLabel *m_counter;
    ui::SvgIconButton *m_previous;
    ui::SvgIconButton *m_next;
    std::vector<DocumentPageLinks> m_links;
    std::vector<DocumentLinkArea *> m_areas; // page by page, in the sidecar's order
    int m_currentPage = 0;
    std::optional<int> m_pageCount;
};

} // namespace kelvara::meetings
