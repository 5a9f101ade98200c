/*
 * Shows one PDF from a file, with a page counter and clickable areas over its links. The
 * constructor builds the header, reads the link sidecar, then loads the document; the link areas
 * are made once it is ready. From then on each changed() from the controller refreshes the counter
 * and moves the areas, so buttons, scrolling and zooming share one path. Page turns go to the
 * controller, and m_currentPage is read back from it, not counted here.
 */
#include "features/meetings/ui/document_viewer_page.h"

#include "features/meetings/ui/document_link_area.h"
#include "features/meetings/ui/document_view_controller.h"
#include "features/meetings/ui/pdf_ready_callback.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {
Q_LOGGING_CATEGORY(lcDocument, "kelvara.document")

QString sidecarOf(const QString &path)
{
    // "a/terms.pdf" gives "a/terms.links.json". The test is case-sensitive, and a path without
    // that ending keeps its full name: "a/terms" gives "a/terms.links.json" and "a/terms.PDF"
    // gives "a/terms.PDF.links.json".
    QString sidecar = path;
    if (sidecar.endsWith(u".pdf"_s))
        sidecar.chop(4);
    return sidecar + u".links.json"_s;
}

ui::SvgIconButton *pageButton(const QString &asset, const char *name, QWidget *parent)
{
    auto *button = new ui::SvgIconButton(asset, 24, std::nullopt, parent);
    button->setObjectName(QLatin1StringView(name));
    button->setTintFrom([](const QWidget *w) { return ui::appColorsOf(w).textPrimary; });
    return button;
}

} // namespace

DocumentViewerPage::DocumentViewerPage(const QString &title, const QString &path, Services services,
                                       QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_file(new QFile(path, this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
    , m_controller(new DocumentViewController(m_view))
    , m_counter(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this))
    , m_previous(
          pageButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s, "documentPrevious", this))
    , m_next(pageButton(u"assets/new_icons/size24/ic_chevron_right.svg"_s, "documentNext", this))
{
    setObjectName(u"documentViewerPage"_s);
    m_view->setObjectName(u"documentView"_s);
    m_counter->setObjectName(u"documentCounter"_s);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 8);
    header->setSpacing(12);
    if (m_services.back) {
        auto *back = new ui::AppBackButton(m_services.back, {}, 20, this);
        back->setObjectName(u"documentBack"_s);
        header->addWidget(back);
    }
    auto *heading = new ui::KitLabel(
        title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this);
    heading->setObjectName(u"documentTitle"_s);
    header->addWidget(heading, 1);
    header->addWidget(m_previous);
    header->addWidget(m_counter);
    header->addWidget(m_next);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(m_view, 1);

    m_previous->setOnTap([this] { goToPreviousPage(); });
    m_next->setOnTap([this] { goToNextPage(); });
    // In a scroll area, mouse and resize events of the content reach the viewport and not the
    // view, so the filter sits there.
    m_view->viewport()->installEventFilter(this);
    connect(m_controller, &DocumentViewController::changed, this, [this] {
        followViewerPage();
        placeLinkAreas();
    });
    m_counter->setText(counterText());

    // A sidecar that cannot be opened leaves m_links empty, and no areas are made. At most 1048576
    // bytes are read.
    QFile sidecar(sidecarOf(path));
    if (sidecar.open(QIODevice::ReadOnly))
        m_links = readDocumentLinks(sidecar.read(qint64{1} << 20));
    // Without the file the page stays usable as an empty one: the view gets no document, the
    // counter remains at 0/0 and the page buttons have nowhere to go.
    if (!m_file->open(QIODevice::ReadOnly)) {
        qCWarning(lcDocument).noquote() << "no such document:" << path;
        return;
    }
    m_view->setDocument(m_document);
    // Registered before load(), so that readiness is not missed if loading finishes at once. The
    // file is a member and stays open because the document reads from it.
    onceDocumentReady(m_document, this, [this] {
        makeLinkAreas();
        followViewerPage();
    });
    m_document->load(m_file);
}

DocumentViewerPage::~DocumentViewerPage()
{
    // The children are deleted only after this body has run, when the document may go before the
    // view.
    m_view->setDocument(nullptr); // the view must not paint a document going away
}

QString DocumentViewerPage::counterText() const
{
    // Gives "3/12" on the third of twelve pages and "0/0" until the document is ready.
    return QString::number(m_currentPage) + u'/' + QString::number(m_pageCount.value_or(0));
}

void DocumentViewerPage::goToPreviousPage()
{
    if (m_currentPage > 1)
        m_controller->goToPage(m_currentPage - 1);
}

void DocumentViewerPage::goToNextPage()
{
    // Stops at the last page. While the count is unknown the call goes through, and goToPage()
    // turns it down itself.
    if (!m_pageCount || m_currentPage != *m_pageCount)
        m_controller->goToPage(m_currentPage + 1);
}

void DocumentViewerPage::followViewerPage()
{
    // Runs once, when the count first becomes known. m_pageCount has to be set before
    // showWholeFromTopLeft(): that call moves the zoom and the bars, which can bring changed() and
    // so this method back in, and the test must then fail.
    if (!m_pageCount && m_controller->pageCount()) {
        m_pageCount = m_controller->pageCount();
        if (m_pageCount == 1)
            m_controller->showWholeFromTopLeft();
    }
    m_currentPage = m_controller->currentPage();
    m_counter->setText(counterText());
}

void DocumentViewerPage::makeLinkAreas()
{
    for (const auto &page : m_links)
        for (const auto &link : page.links) {
            // The viewport as parent gives the areas the same coordinates that pageRect() returns.
            // Areas are made page by page and link by link, the order placeLinkAreas() relies on
            // to match them up again.
            auto *area = new DocumentLinkArea(link.target, m_view->viewport());
            area->setObjectName(u"documentLink"_s);
            connect(area, &QAbstractButton::clicked, this, [this, target = link.target] {
                if (m_services.openLink)
                    m_services.openLink(target);
            });
            area->show();
            m_areas.push_back(area);
        }
    placeLinkAreas();
}

void DocumentViewerPage::placeLinkAreas()
{
    if (m_areas.empty())
        return;
    const int pages = std::min<int>(int(m_links.size()), m_document->pageCount());
    // The iterator walks m_areas in step with the links, so each link must advance it exactly
    // once, the hidden ones too; otherwise every later area would land on another link's place.
    auto area = m_areas.begin();
    for (int page = 0; page < int(m_links.size()); ++page)
        for (const auto &link : m_links[std::size_t(page)].links) {
            if (page >= pages || m_links[std::size_t(page)].pageSize.width() <= 0) {
                (*area++)->hide(); // a sidecar page the document does not have
                continue;
            }
            const QRect shown = m_controller->pageRect(page);
            // The sidecar gives areas relative to its own page size. A page 400 wide there and
            // shown 800 wide has scale 2, so a link at (50, 100) of size 100 by 20 is placed 100
            // right and 200 down from the page's corner, 200 by 40 large. A width of 0 was ruled
            // out above, as it would divide by zero.
            const qreal scale = shown.width() / m_links[std::size_t(page)].pageSize.width();
            const QRectF placed(shown.topLeft() + link.area.topLeft() * scale,
                                link.area.size() * scale);
            (*area++)->setGeometry(placed.toAlignedRect());
        }
}

void DocumentViewerPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::appColorsOf(this).surface);
}

bool DocumentViewerPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        // Returning true keeps the double click from the view itself.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_controller->toggleZoom();
            return true;
        }
        // Pages are centred in the viewport, so a new width can shift them without any scroll bar
        // moving. The event is still passed on below.
        if (event->type() == QEvent::Resize)
            placeLinkAreas();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::meetings
