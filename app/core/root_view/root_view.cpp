#include "core/root_view/root_view.h"

#include "core/settings/app_config_cubit.h"
#include "core/texts/localization_scope.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::core {

RootView::RootView(QWidget *pages, Language language, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
{
    // Made once every member is: putting a child on the frame already reaches event().
    m_localization = new LocalizationScope(this, LocalizedTexts(language));
    setObjectName(u"rootView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
}

void RootView::followSettings(AppConfigCubit &settings)
{
    settings.watch(this, [this](const AppConfigState &state) {
        m_localization->setTexts(LocalizedTexts(uiLanguageOf(state.appLocale)));
    });
}

RootView::~RootView()
{
    // Layers hosted by the window go with the frame they belong to.
    delete m_banners;
    delete m_alerts;
}

void RootView::setBannerLayer(QWidget *layer)
{
    delete m_banners;
    m_banners = layer;
    hostLayers();
    layer->show();
}

void RootView::setAlertColumn(QWidget *column)
{
    delete m_alerts;
    m_alerts = column;
    hostLayers();
    column->show();
}

void RootView::hostLayers()
{
    QWidget *host = window();
    if (m_host != host) {
        if (m_host && m_host != this)
            m_host->removeEventFilter(this);
        m_host = host;
        if (host != this)
            host->installEventFilter(this);
    }
    for (QWidget *layer : {m_banners.data(), m_alerts.data()})
        if (layer && layer->parentWidget() != host) {
            const bool shown = !layer->isHidden();
            layer->setParent(host);
            layer->setVisible(shown);
        }
    placeLayers();
}

void RootView::raiseLayersLater()
{
    // A popup raises itself right after it is put on the window; the layers go above it then.
    if (m_raiseQueued)
        return;
    m_raiseQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_raiseQueued = false;
        placeLayers();
    });
}

// A layer whose cards changed asks its parent for a new size.
bool RootView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
        placeLayers();
        break;
    case QEvent::ParentChange:
        hostLayers();
        break;
    case QEvent::ChildAdded:
        if (m_host == this)
            raiseLayersLater();
        break;
    default:
        break;
    }
    return handled;
}

bool RootView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && m_host != this) {
        if (event->type() == QEvent::ChildAdded)
            raiseLayersLater();
        else if (event->type() == QEvent::LayoutRequest)
            placeLayers();
    }
    return QWidget::eventFilter(watched, event);
}

void RootView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

// A tap on the frame outside any control takes the keyboard focus away from a text field.
void RootView::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void RootView::placeLayers()
{
    const QPoint origin = m_host && m_host != this ? mapTo(m_host, QPoint(0, 0)) : QPoint(0, 0);
    if (m_banners) {
        // Only as tall as its cards, so the page below keeps its input.
        m_banners->setGeometry(origin.x(), origin.y(), width(),
                               std::min(height(), m_banners->sizeHint().height()));
        m_banners->raise();
        // A banner asks for an answer the modal would not let one give.
        if (m_host)
            for (QObject *child : m_host->children())
                if (auto *veil = qobject_cast<QWidget *>(child);
                    veil && veil->isVisible() && veil->property(kModalVeilProperty).toBool()) {
                    m_banners->stackUnder(veil);
                    break;
                }
    }
    if (m_alerts) {
        // The column sizes itself to its pile, at most the window's height.
        m_alerts->move(origin + QPoint(alertColumnInset, alertColumnInset));
        m_alerts->raise();
    }
}

} // namespace kelvara::core
