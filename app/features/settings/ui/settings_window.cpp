/*
 * Builds the settings window and shows it in a popup. Three values decide what it shows: the
 * section, the wide or narrow form, and the texts. They change through a tap on a section, a
 * resize of the host and a new settings state, and each real change ends in rebuild(), which
 * replaces the whole frame. The window doesn't close itself: it emits closeRequested, which
 * openSettingsWindow ties to the popup.
 */
#include "features/settings/ui/settings_window.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/audio_settings_page.h"
#include "features/settings/ui/general_settings_page.h"
#include "features/settings/ui/information_page.h"
#include "features/settings/ui/settings_card.h"
#include "features/settings/ui/video_settings_page.h"
#include "features/settings/ui/virtual_bg_settings_page.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/info_tiles.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

using core::SettingsFrom;
using core::SettingsOption;

constexpr int kMargin = 24;
constexpr int kSideMenuWidth = 176;
constexpr int kPageMaxWidth = 716;

core::SettingsOption initialSection(SettingsFrom origin)
{
    return origin == SettingsFrom::prepare ? SettingsOption::virtualBackground
                                           : SettingsOption::general;
}

QString sectionName(SettingsOption section)
{
    return u"section:"_s + values::textOfName(values::enumName(section));
}

// The line between the side menu and the page, drawn in the divider colour as it shows over the
// card: an opaque colour fills fast, where a translucent one is blended row by row.
class SectionsDivider final : public QWidget {
public:
    SectionsDivider()
    {
        setObjectName(u"sectionsDivider"_s);
        setFixedWidth(1);
        // Promises Qt that paintEvent covers every pixel, so no background is drawn first. The
        // fill must therefore stay opaque.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const auto &colors = ui::appUiColorsOf(this);
        const QColor line = colors.divider;
        const QColor card = colors.cardBackground;
        // Blends one channel by the divider's alpha. With alpha 0.1, a line channel of 1.0 over a
        // card channel of 0.2 gives 1.0 * 0.1 + 0.2 * 0.9 = 0.28.
        const auto over = [&line](float top, float under) {
            return top * line.alphaF() + under * (1 - line.alphaF());
        };
        QPainter(this).fillRect(event->rect(), QColor::fromRgbF(over(line.redF(), card.redF()),
                                                                over(line.greenF(), card.greenF()),
                                                                over(line.blueF(), card.blueF())));
    }
};

} // namespace

// The members are initialised in the order the class declares them, and two depend on it: m_texts
// reads m_services, as the parameter has been moved from by then, and hostIsWide() reads m_host.
// services.settings must not be null.
SettingsWindow::SettingsWindow(SettingsServices services, SettingsFrom origin, QWidget *host,
                               QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_origin(origin)
    , m_flags(pageFlagsFor(origin))
    , m_host(host)
    , m_texts(&settingsTextsFor(m_services.settings->state()))
    , m_section(initialSection(origin))
    , m_wide(hostIsWide())
{
    setObjectName(u"appSettingsWindow"_s);
    // A document opens as a page of the window below, so the popup goes first.
    if (auto open = std::move(m_services.openDocument))
        m_services.openDocument = [this, open](QWidget *from, SettingsDocument document) {
            // Pages are built from m_services, so they get this wrapper instead of the callback
            // given. It is put in only if there was a callback, so a page can still test for none.
            Q_EMIT closeRequested();
            open(from, document);
        };
    new SettingsCardBody(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    m_services.settings->watch(this, [this](const core::AppConfigState &state) {
        const SettingsTexts *texts = &settingsTextsFor(state);
        // Texts are compared by address, so a state that changes some other setting leaves the
        // frame and its page alone. The exchange stores the new pointer before rebuild() reads
        // m_texts.
        if (std::exchange(m_texts, texts) != texts)
            rebuild();
    });
    // Needs the layout made above, which rebuild() fetches through layout() and casts without a
    // check.
    rebuild();
    resize(sizeHint());
}

bool SettingsWindow::hostIsWide() const
{
    // A width of exactly 1000 is already wide. Without a host, or once it is destroyed and the
    // QPointer is null, the form is narrow.
    return m_host && m_host->width() >= kWideFrom;
}

// The form's largest size, cut to leave a margin of 24 on each side of the host, but at least 320
// by 320. A 1200 by 700 host gives the wide 1088 by 738 cut to 1152 by 652, so 1088 by 652. In a
// host narrower than 368 the minimum wins over the margin.
QSize SettingsWindow::sizeHint() const
{
    QSize most = m_wide ? kWideMax : kNarrowMax;
    if (m_host)
        most = most.boundedTo(m_host->size() - QSize(2 * kMargin, 2 * kMargin));
    return most.expandedTo({320, 320});
}

void SettingsWindow::selectSection(SettingsOption section)
{
    // Picking the open section again must not rebuild, or the page would be replaced and lose its
    // scroll position.
    if (section == m_section)
        return;
    m_section = section;
    rebuild();
}

// The whole frame is made again: its tab labels, menu marks and page follow the section, the
// form and the language at once. The old one goes on the next turn, since a tap on it may be
// what asked for this.
void SettingsWindow::rebuild()
{
    // The entries carry translated labels, so they are fetched again before makeSections() reads
    // them.
    m_entries = settingsSections(m_origin, m_services.otherDesktopPlatform, *m_texts);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (m_frame) {
        // deleteLater leaves the old frame alive until control is back in the event loop. Hiding
        // it and taking it out of the layout now keeps it from sharing the window with the new
        // one.
        m_frame->hide();
        layout->removeWidget(m_frame);
        m_frame->deleteLater();
    }
    m_frame = new QWidget(this);
    auto *frame = new QVBoxLayout(m_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(kMargin);
    auto *header = new QHBoxLayout;
    auto *title = new ui::KitLabel(
        m_texts->title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    title->setObjectName(u"settingsTitle"_s);
    header->addWidget(title, 1);
    auto *close = ui::makeCloseIconButton([this] { Q_EMIT closeRequested(); });
    close->setObjectName(u"closeSettings"_s);
    header->addWidget(close, 0, Qt::AlignTop);
    frame->addLayout(header);
    m_page = makePage();
    if (m_wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(makeSections(), 0, Qt::AlignTop);
        row->addSpacing(kMargin);
        row->addWidget(new SectionsDivider);
        // At the full 1088 the page could have 1088 - 48 - 176 - 24 - 1 = 839. It stops at 716,
        // and the stretch at the end takes the other 123, so the page stays next to the divider.
        m_page->setMaximumWidth(kPageMaxWidth);
        row->addWidget(m_page, 1);
        row->addStretch(0);
        frame->addLayout(row, 1);
    } else {
        frame->addWidget(makeSections());
        // This is -4: it shortens the frame's spacing of 24, leaving 20 between the tabs and the
        // page.
        frame->addSpacing(20 - kMargin);
        frame->addWidget(m_page, 1);
    }
    layout->addWidget(m_frame);
}

QWidget *SettingsWindow::makeSections()
{
    auto *strip = new QWidget;
    strip->setObjectName(m_wide ? u"sectionsMenu"_s : u"sectionsTabs"_s);
    if (m_wide)
        strip->setFixedWidth(kSideMenuWidth);
    // The casts give both branches one type, so the loop below can fill a column or a row alike.
    QBoxLayout *line = m_wide ? static_cast<QBoxLayout *>(new QVBoxLayout(strip))
                              : static_cast<QBoxLayout *>(new QHBoxLayout(strip));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(m_wide ? 0 : kMargin);
    for (const SettingsSectionEntry &entry : m_entries) {
        const bool selected = entry.section == m_section;
        // Copied for the tap handler, which outlives this loop; entry refers into m_entries, which
        // rebuild() replaces.
        const SettingsOption section = entry.section;
        ui::KitControl *item = nullptr;
        if (m_wide) {
            item = new ui::SettingsMenuItem(entry.label, entry.iconAsset, selected);
            item->setFixedSize(kSideMenuWidth, 56);
        } else {
            item =
                new ui::PlainTapArea(new ui::IconTabLabel(entry.iconAsset, entry.label, selected));
        }
        item->setObjectName(sectionName(section));
        item->setProperty("selected", selected);
        item->setOnTap([this, section] { selectSection(section); });
        line->addWidget(item);
    }
    // Packs the tabs to the left. The side menu needs no stretch: its items have a fixed height
    // and rebuild() aligns it to the top.
    if (!m_wide)
        line->addStretch(1);
    return strip;
}

QWidget *SettingsWindow::makePage()
{
    switch (m_section) {
    case SettingsOption::general:
        return new GeneralSettingsPage(m_services, m_flags, *m_texts);
    case SettingsOption::video:
        return new VideoSettingsPage(m_services, m_flags, *m_texts);
    case SettingsOption::audio:
        return new AudioSettingsPage(m_services, m_flags, *m_texts);
    case SettingsOption::info:
        return new InformationPage(m_services, *m_texts);
    case SettingsOption::virtualBackground:
        return new VirtualBgSettingsPage(m_services, m_origin, *m_texts);
    }
    // Reached only for a value without a case above. rebuild() uses the result unchecked, so this
    // is an empty page and not null.
    return new QWidget;
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    // A widget can be shown many times; m_followingHost lets the filter be installed on the first
    // show only.
    QWidget::showEvent(event);
    // Watched from here on, after the popup's own watch: the later filter runs first, so the
    // popup re-places the card at the size chosen for the new width.
    if (m_host && !std::exchange(m_followingHost, true))
        m_host->installEventFilter(this);
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The host already has its new width when this event arrives. Going from 1100 to 990 crosses
    // 1000 and rebuilds; going from 1100 to 1200 only resizes. The exchange comes first because
    // rebuild() and sizeHint() both read m_wide.
    if (watched == m_host && event->type() == QEvent::Resize) {
        const bool wide = hostIsWide();
        if (std::exchange(m_wide, wide) != wide)
            rebuild();
        resize(sizeHint());
    }
    // The resize is only observed: the base class returns false, so the host still handles it.
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::paintEvent(QPaintEvent *)
{
    paintSettingsCard(*this);
}

void openSettingsWindow(QWidget *context, const QWidget *anchor, SettingsServices services,
                        SettingsFrom origin, std::function<void()> done)
{
    if (!context)
        return;
    // The host is the top-level window around context, so that window's width, not the width of
    // context, picks the form.
    auto *window = new SettingsWindow(std::move(services), origin, context->window());
    auto *popup = ui::AnchoredPopup::show(context, window, std::nullopt, 0, anchor,
                                          [done = std::move(done)](const auto &) {
                                              if (done)
                                                  done();
                                          });
    if (!popup)
        return;
    // With popup as the context object the connection ends when the popup is destroyed, so the
    // handler can't run on a dangling pointer.
    QObject::connect(window, &SettingsWindow::closeRequested, popup,
                     [popup] { popup->closeWith(std::nullopt); });
}

} // namespace kelvara::settings
