#include "core/root_view/root_view.h"

#include "core/settings/app_config_cubit.h"
#include "core/texts/localization_scope.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::core {

RootView::RootView(QWidget *pages, Language language, QWidget *parent)
    : QWidget(parent)
    , m_localization(new LocalizationScope(this, LocalizedTexts(language)))
    , m_pages(pages)
{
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

void RootView::setBannerLayer(QWidget *layer)
{
    delete m_banners;
    m_banners = layer;
    layer->setParent(this);
    placeLayers();
    layer->show();
}

void RootView::setAlertColumn(QWidget *column)
{
    delete m_alerts;
    m_alerts = column;
    column->setParent(this);
    placeLayers();
    column->show();
}

// A layer whose cards changed asks its parent for a new size.
bool RootView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placeLayers();
    return handled;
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
    if (m_banners) {
        // Only as tall as its cards, so the page below keeps its input.
        m_banners->setGeometry(0, 0, width(), std::min(height(), m_banners->sizeHint().height()));
        m_banners->raise();
    }
    if (m_alerts) {
        // The column sizes itself to its pile, at most the window's height.
        m_alerts->move(alertColumnInset, alertColumnInset);
        m_alerts->raise();
    }
}

} // namespace kelvara::core
