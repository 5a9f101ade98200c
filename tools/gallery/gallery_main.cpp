// The design-system gallery: every control in both themes and its interaction states, and
// animations at start, middle and end, as PNG files with a manifest. Any Qt warning while
// rendering fails the run.
#include "gallery_sheet.h"

#include "ui_kit/controls/animation/lottie_view.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/info_tiles.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/dialogs/permission_dialog.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/notification_stack.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/pages/splash_page.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/painting/shapes.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace kelvara::ui;
using kelvara::gallery::GallerySheet;

namespace {

std::atomic<int> g_warnings{0};
QtMessageHandler g_previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's own notices are not ours to fix.
    const bool platformNoise =
        message.contains(u"propagateSizeHints"_s) || message.startsWith(u"QStandardPaths:"_s);
    if (type != QtDebugMsg && type != QtInfoMsg && !platformNoise)
        ++g_warnings;
    if (g_previous)
        g_previous(type, context, message);
}

// A window in one theme, its background the theme's card colour.
class Frame final : public QWidget {
public:
    explicit Frame(bool dark)
    {
        ThemeScope::install(this, dark ? ThemeExtensions::dark() : ThemeExtensions::light());
        setAttribute(Qt::WA_DontShowOnScreen);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
    }
    void add(QWidget *w) { layout()->addWidget(w); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), appUiColorsOf(this).backgroundBase);
    }
};

// A bare window in one theme, painted with the theme's base background, for controls
// that place themselves (overlays, piles, modals).
class ThemedWindow final : public QWidget {
public:
    ThemedWindow(bool dark, QSize size)
    {
        ThemeScope::install(this, dark ? ThemeExtensions::dark() : ThemeExtensions::light());
        setAttribute(Qt::WA_DontShowOnScreen);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), appUiColorsOf(this).backgroundBase);
    }
};

// A themed window with a column of controls.
class Column final : public QWidget {
public:
    Column(bool dark, int width)
    {
        ThemeScope::install(this, dark ? ThemeExtensions::dark() : ThemeExtensions::light());
        setAttribute(Qt::WA_DontShowOnScreen);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(16);
        setFixedWidth(width);
    }
    void add(QWidget *w) { layout()->addWidget(w); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), appUiColorsOf(this).cardBackground);
    }
};

// Paints a shape function on the theme's background.
class ShapeCanvas final : public QWidget {
public:
    ShapeCanvas(QSize size, std::function<void(QPainter &, QWidget *)> draw)
        : m_draw(std::move(draw))
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_draw(p, this);
    }

private:
    std::function<void(QPainter &, QWidget *)> m_draw;
};

struct StateCase {
    const char *name;
    InteractionStates states;
    bool tappable;
};
const StateCase kStates[] = {
    {"idle", {}, true},
    {"hovered", {true, false, false, false, false}, true},
    {"pressed", {false, true, false, false, false}, true},
    {"disabled", {}, false},
};

void buttons(GallerySheet &sheet, const QString &theme, bool dark)
{
    const std::pair<KitButtonKind, const char *> kinds[] = {
        {KitButtonKind::app, "app-button"},
        {KitButtonKind::accent, "accent-button"},
        {KitButtonKind::secondary, "secondary-button"},
        {KitButtonKind::backHeader, "back-header"},
        {KitButtonKind::selectableTag, "selectable-tag"},
    };
    for (const auto &[kind, name] : kinds) {
        for (const auto &state : kStates) {
            Frame frame(dark);
            for (auto scale : {KitButtonScale::large, KitButtonScale::middle, KitButtonScale::small,
                               KitButtonScale::mini}) {
                auto *b = new KitButton(kind, u"Start work"_s, scale);
                if (kind == KitButtonKind::backHeader)
                    b->setIcon(KelvaraIcons::caret_down);
                if (state.tappable)
                    b->setOnTap([] {});
                b->setExtraStates(state.states);
                frame.add(b);
            }
            auto *selected = new KitButton(kind, u"Selected"_s);
            selected->setSelected(true);
            frame.add(selected);
            sheet.shoot(frame, QString::fromLatin1(name), theme, QString::fromLatin1(state.name));
        }
    }
    const std::pair<PriorityButtonStyle, const char *> styles[] = {
        {PriorityButtonStyle::primary, "primary"},
        {PriorityButtonStyle::primaryInvert, "primary-invert"},
        {PriorityButtonStyle::secondary, "secondary"},
    };
    for (const auto &[style, name] : styles) {
        for (const auto &state : kStates) {
            Frame frame(dark);
            for (auto size : {PriorityButtonSize::large, PriorityButtonSize::medium,
                              PriorityButtonSize::small}) {
                auto *b = new PriorityButton(u"Join"_s, size, style);
                b->setIconAsset(u"assets/new_icons/size24/ic_video.svg"_s);
                if (state.tappable)
                    b->setOnTap([] {});
                b->setExtraStates(state.states);
                frame.add(b);
                auto *icon =
                    PriorityButton::iconOnly(u"assets/new_icons/size24/ic_mic.svg"_s, size, style);
                if (state.tappable)
                    icon->setOnTap([] {});
                icon->setExtraStates(state.states);
                frame.add(icon);
            }
            auto *busy = new PriorityButton(u"Busy"_s, PriorityButtonSize::medium, style);
            busy->setOnTap([] {});
            busy->setBusyState(true);
            busy->setSpinnerPhase(0.3);
            frame.add(busy);
            auto *active = new PriorityButton(u"Active"_s, PriorityButtonSize::medium, style);
            active->setActive(true);
            frame.add(active);
            kelvara::gallery::advance(250); // the busy cross-fade ends
            sheet.shoot(frame, u"priority-button-"_s + QString::fromLatin1(name), theme,
                        QString::fromLatin1(state.name));
        }
    }
}

void selection(GallerySheet &sheet, const QString &theme, bool dark)
{
    {
        Frame frame(dark);
        for (bool on : {false, true}) {
            auto *s = new AppSwitch(on);
            s->setOnChanged([](bool) {});
            frame.add(s);
            auto *locked = new AppSwitch(on);
            frame.add(locked);
        }
        auto *loading = new AppSwitch(true);
        loading->setOnChanged([](bool) {});
        loading->setLoading(true);
        loading->finishAnimations();
        frame.add(loading);
        sheet.shoot(frame, u"switch"_s, theme, u"states"_s);
    }
    for (const char *phase : {"start", "middle", "end"}) {
        Frame frame(dark);
        auto *s = new AppSwitch(false);
        s->setOnChanged([](bool) {});
        auto *dot = new RadioDot(false);
        frame.add(s);
        frame.add(dot);
        frame.show();
        if (QLatin1StringView(phase) != "start"_L1) {
            s->setValue(true);
            dot->setSelected(true);
            kelvara::gallery::advance(QLatin1StringView(phase) == "middle"_L1 ? 70 : 0);
            if (QLatin1StringView(phase) == "end"_L1) {
                s->finishAnimations();
                dot->finishAnimations();
            }
        }
        sheet.shoot(frame, u"switch-and-dot-animation"_s, theme, QString::fromLatin1(phase));
    }
    {
        Frame frame(dark);
        auto *a = new LabeledRadio(u"gallery"_s, u"gallery"_s, false, u"Standard"_s);
        a->setOnChanged([](auto) {});
        auto *b = new LabeledRadio(u"speaker"_s, u"gallery"_s, false, u"Speaker"_s);
        b->setOnChanged([](auto) {});
        auto *off = new LabeledRadio({}, {}, true, u"Disabled"_s);
        frame.add(a);
        frame.add(b);
        frame.add(off);
        for (std::optional<bool> v :
             {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
            auto *box = new LabeledCheckbox(v, u"All day"_s);
            box->setOnChanged([](bool) {});
            frame.add(box);
        }
        auto *hovered = new LabeledCheckbox(true, u"Hovered"_s);
        hovered->setOnChanged([](bool) {});
        hovered->setExtraStates({true, false, false, false, false});
        frame.add(hovered);
        auto *consent = new ConsentCheckboxRow(true, u"Remember the name for future meetings"_s);
        consent->setOnToggle([] {});
        consent->setFixedSize(260, consent->heightForWidth(260));
        frame.add(consent);
        sheet.shoot(frame, u"radio-and-checkbox"_s, theme, u"states"_s);
    }
    {
        Column column(dark, 360);
        for (const auto &[label, selected, hovered] :
             {std::tuple{"System", true, false}, std::tuple{"Light", false, true},
              std::tuple{"Dark", false, false}}) {
            auto *row = new RadioOptionRow(selected, QString::fromLatin1(label));
            row->setOnTap([] {});
            row->setExtraStates({hovered, false, false, false, false});
            column.add(row);
        }
        sheet.shoot(column, u"radio-option-rows"_s, theme, u"states"_s);
    }
}

void icons(GallerySheet &sheet, const QString &theme, bool dark)
{
    Frame frame(dark);
    frame.add(
        new SvgIcon(u"assets/new_icons/size24/ic_gear.svg"_s, appUiColorsOf(&frame).textPrimary));
    auto *button = new SvgIconButton(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, 24,
                                     appUiColorsOf(&frame).textSecondary);
    button->setOnTap([] {});
    frame.add(button);
    frame.add(new SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 28));
    for (qreal phase : {0.0, 0.5, 1.0}) {
        auto *spinner = new LoadingSpinner(36);
        spinner->setPhase(phase);
        frame.add(spinner);
    }
    frame.add(new ProductLogo);
    frame.add(new UserAvatar(u"Anna Maria Lee"_s, 28));
    frame.add(new UserAvatar(u"иван"_s, 28, true));
    frame.add(new UserAvatar(QString(), 20));
    auto *stars = new RatingStars([](int) {}, 3);
    frame.add(stars);
    sheet.shoot(frame, u"icons-spinner-logo-avatar-stars"_s, theme, u"idle"_s);
}

void reactions(GallerySheet &sheet, const QString &theme, bool dark)
{
    const QString names[] = {u"Celebration"_s, u"Clap"_s, u"Dislike"_s, u"Fire"_s,     u"Heart"_s,
                             u"Laugh"_s,       u"LIke"_s, u"Sad"_s,     u"Surprised"_s};
    Frame pictures(dark);
    for (const auto &name : names) {
        auto *image = new QLabel;
        image->setPixmap(QPixmap::fromImage(
            readImageLimited(assetPath(u"assets/reactions/"_s + name + u".png"_s))
                .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        pictures.add(image);
    }
    sheet.shoot(pictures, u"reactions"_s, theme, u"pictures"_s);
    const std::pair<QString, qreal> moments[] = {
        {u"start"_s, 0.1}, {u"middle"_s, 0.5}, {u"end"_s, 0.9}};
    for (const auto &[moment, at] : moments) {
        Frame frame(dark);
        for (const auto &name : {u"Heart"_s, u"Like"_s, u"Fire"_s}) {
            auto *view = new LottieView(u"assets/lottie/reactions/"_s + name + u".json"_s, 96);
            view->setFrame(int(view->frameCount() * at));
            frame.add(view);
        }
        sheet.shoot(frame, u"reactions-animation"_s, theme, moment);
    }
}

void painters(GallerySheet &sheet, const QString &theme, bool dark)
{
    Frame frame(dark);
    frame.add(new ShapeCanvas({220, 80}, [](QPainter &p, QWidget *w) {
        const auto path = tailedBoxPath({200, 64}).translated(10, 2);
        p.fillPath(path, appUiColorsOf(w).cardBackground);
        p.setPen(QPen(appColorsOf(w).white, 1));
        p.drawPath(path);
    }));
    frame.add(new ShapeCanvas({120, 60}, [](QPainter &p, QWidget *w) {
        p.fillPath(arrowTooltipPath(QRectF(10, 5, 100, 50)), appUiColorsOf(w).hintBackground);
    }));
    for (auto side : {HintSide::top, HintSide::bottom, HintSide::left, HintSide::right}) {
        frame.add(new ShapeCanvas({150, 70}, [side](QPainter &p, QWidget *w) {
            const QSizeF size(132, 60);
            const qreal o = (side == HintSide::top || side == HintSide::bottom) ? 66 : 30;
            p.translate(9, 5);
            p.fillPath(bubblePath(side, size, o), appUiColorsOf(w).hintBackground);
            paintText(p, bubbleBody(side, size),
                      {u"Zoom in"_s, appTextStylesOf(w).regular14, appUiColorsOf(w).textInverse,
                       Qt::AlignCenter});
        }));
    }
    sheet.shoot(frame, u"painters"_s, theme, u"idle"_s);

    ThemedWindow window(dark, QSize(420, 200));
    auto *anchor = new PriorityButton(u"Hover me"_s, PriorityButtonSize::small,
                                      PriorityButtonStyle::secondary, &window);
    anchor->move(8, 120);
    anchor->resize(anchor->sizeHint());
    window.show();
    auto *hint =
        HintTooltip::attach(anchor, u"Choose a date"_s, {HintSide::top, 4, 300, true, true});
    kelvara::gallery::advance(260);
    Q_UNUSED(hint);
    sheet.shoot(window, u"hint-tooltip"_s, theme, u"forced-at-left-edge"_s);
}

void notices(GallerySheet &sheet, const QString &theme, bool dark)
{
    const std::vector<AlertItem> alerts{
        {u"1"_s,
         NotificationKind::info,
         u"Recording started"_s,
         u"Everyone sees the mark"_s,
         true,
         {}},
        {u"2"_s, NotificationKind::success, u"Link copied"_s, {}, true, {}},
        {u"3"_s,
         NotificationKind::warn,
         u"Weak connection"_s,
         u"Video quality is lowered"_s,
         true,
         {}},
        {u"4"_s,
         NotificationKind::critical,
         u"Microphone unavailable"_s,
         u"Check the device"_s,
         false,
         {}},
        {u"5"_s,
         NotificationKind::action,
         QString(),
         u"Anna asks to join the meeting"_s,
         false,
         {}},
    };
    for (bool hovered : {false, true}) {
        ThemedWindow window(dark, QSize(460, hovered ? 700 : 260));
        auto *list = new AlertListView([](const AlertItem &) {}, &window);
        list->move(16, 16);
        window.show();
        list->setAlerts(alerts);
        list->setHovered(hovered);
        list->finishAnimations();
        sheet.shoot(window, u"alert-list"_s, theme, hovered ? u"hovered"_s : u"collapsed"_s);
    }
    {
        Frame frame(dark);
        auto *card = new NoticeCard({u"n"_s,
                                     u"You are in the waiting room"_s,
                                     u"assets/new_icons/size24/ic_info_circle.svg"_s,
                                     {},
                                     {}},
                                    {});
        card->setFixedSize(card->sizeHint());
        frame.add(card);
        auto *labelled =
            new NoticeCard({u"m"_s, u"A new version is ready"_s, {}, u"Update"_s, {}}, {});
        labelled->setFixedSize(labelled->sizeHint());
        frame.add(labelled);
        sheet.shoot(frame, u"notice-cards"_s, theme, u"idle"_s);
    }
    for (bool expanded : {false, true}) {
        ThemedWindow window(dark, QSize(600, 200));
        auto *stack = new NotificationStackView({}, &window);
        stack->setGeometry(0, 0, 600, 200);
        std::vector<AlertItem> queue(alerts.begin(), alerts.end());
        for (auto &item : queue)
            item.iconAsset = u"assets/new_icons/size24/ic_info_circle.svg"_s;
        window.show();
        stack->setNotifications(queue);
        if (expanded)
            QMetaObject::invokeMethod(stack, [stack] {
                QMouseEvent e(QEvent::MouseButtonRelease, QPointF(300, 195), QPointF(300, 195),
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(stack, &e);
            });
        kelvara::gallery::advance(20);
        stack->finishAnimations();
        sheet.shoot(window, u"notification-stack"_s, theme,
                    expanded ? u"expanded"_s : u"collapsed"_s);
    }
}

void pages(GallerySheet &sheet, const QString &theme, bool dark)
{
    for (bool loaded : {false, true}) {
        SplashPage splash;
        ThemeScope::install(&splash, dark ? ThemeExtensions::dark() : ThemeExtensions::light());
        splash.setAttribute(Qt::WA_DontShowOnScreen);
        splash.resize(800, 600);
        splash.veil()->spinner()->setPhase(0.25);
        if (loaded)
            splash.setVersion(u"1.4.0"_s);
        sheet.shoot(splash, u"splash"_s, theme, loaded ? u"loaded"_s : u"loading"_s);
    }
    {
        AppBackground background;
        ThemeScope::install(&background, dark ? ThemeExtensions::dark() : ThemeExtensions::light());
        background.setAttribute(Qt::WA_DontShowOnScreen);
        background.resize(640, 360);
        auto *content = new QWidget;
        auto *stack = new LoadingOverlayStack(content, &background);
        stack->setGeometry(320, 0, 320, 360);
        stack->setLoading(true);
        stack->overlay()->spinner()->setPhase(0.6);
        sheet.shoot(background, u"background-and-overlay"_s, theme, u"loading"_s);
    }
    {
        ThemedWindow window(dark, QSize(1200, 700));
        auto *body = new ShapeCanvas({400, 120}, [](QPainter &p, QWidget *w) {
            p.fillRect(QRect(0, 0, w->width(), w->height()), appUiColorsOf(w).fieldFill);
        });
        AppModal::Options options{
            ModalSize::large, {770, 805}, true, u"Settings"_s, u"Camera, microphone and layout"_s};
        auto *modal = new AppModal(options, body, {}, &window);
        modal->setGeometry(window.rect());
        sheet.shoot(window, u"modal"_s, theme, u"idle"_s);
    }
    {
        ThemedWindow window(dark, QSize(900, 500));
        AppModal::Options options{ModalSize::small,
                                  {547, QWIDGETSIZE_MAX},
                                  true,
                                  u"Log out?"_s,
                                  u"Are you sure you want to log out of your profile?"_s};
        auto *modal = new AppModal(options, nullptr, {}, &window);
        auto *leave = new PriorityButton(u"Yes, log out"_s, PriorityButtonSize::large,
                                         PriorityButtonStyle::primary);
        leave->setOnTap([] {});
        auto *gap = new QWidget;
        gap->setFixedSize(12, 1);
        auto *stay = new PriorityButton(u"No, I changed my mind"_s, PriorityButtonSize::large,
                                        PriorityButtonStyle::secondary);
        stay->setOnTap([] {});
        modal->setFooter({leave, gap, stay});
        modal->setGeometry(window.rect());
        sheet.shoot(window, u"modal"_s, theme, u"small-with-footer"_s);
    }
    for (bool retry : {false, true}) {
        Frame frame(dark);
        auto *dialog =
            new ErrorDialog(u"The meeting could not be created. Check the connection."_s, {},
                            retry ? std::function<void()>([] {}) : std::function<void()>(), [] {});
        dialog->setFixedSize(dialog->sizeHint());
        frame.add(dialog);
        sheet.shoot(frame, u"error-dialog"_s, theme, retry ? u"with-retry"_s : u"close-only"_s);
    }
}

void fields(GallerySheet &sheet, const QString &theme, bool dark)
{
    Column column(dark, 420);
    column.add(new AppTextField({.label = u"Meeting name"_s,
                                 .required = true,
                                 .hint = u"Daily"_s,
                                 .helperText = u"From 2 to 50 characters"_s}));
    auto *filled = new AppTextField({.label = u"E-mail"_s,
                                     .errorText = u"Check the address"_s,
                                     .helperText = u"hidden by the error"_s});
    filled->setText(u"anna@"_s);
    column.add(filled);
    column.add(new AppTextField({.hint = u"Disabled"_s, .enabled = false}));
    AppTextField::Options counted;
    counted.hint = u"Description"_s;
    counted.maxLines = 4;
    counted.minLines = 3;
    counted.maxLength = 200;
    counted.showCounter = true;
    column.add(new AppTextField(counted));
    column.add(new KitTextField({.label = u"Enter the code from the image"_s,
                                 .hint = u"Code"_s,
                                 .note = u"Six characters"_s,
                                 .noteItalic = true}));
    column.add(new KitTextField({.label = u"Last Name"_s, .error = u"Must be filled"_s}));
    auto *search = new KitTextField({.hint = u"Enter participant's name"_s});
    auto *glass = new SvgIcon(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, {}, 20);
    glass->setTintFrom([search](const QWidget *) { return search->hintColor(); });
    search->setLeading(glass);
    column.add(search);
    sheet.shoot(column, u"text-fields"_s, theme, u"states"_s);
}

void rows(GallerySheet &sheet, const QString &theme, bool dark)
{
    Column column(dark, 460);
    column.add(
        makeListRow({u"Confidentiality"_s, u"How we keep your data"_s,
                     u"assets/new_icons/size24/ic_info_circle.svg"_s, nullptr, nullptr,
                     new SvgIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, Qt::gray, 24)},
                    [] {}));
    column.add(makeSwitchSettingRow(
        u"Notifications"_s, u"Sounds and banners"_s, u"assets/new_icons/size24/ic_megaphone.svg"_s,
        true, [](bool) {}, false));
    column.add(makeSettingActionRow(u"Log File Export"_s, u"Save the event log"_s, [] {
        auto *b = new KitButton(KitButtonKind::secondary, u"Export"_s, KitButtonScale::small);
        b->setOnTap([] {});
        return b;
    }()));
    column.add(new SettingsMenuItem(u"General"_s, u"assets/new_icons/size24/ic_gear.svg"_s, true));
    column.add(
        new SettingsMenuItem(u"Devices"_s, u"assets/new_icons/size24/ic_video.svg"_s, false));
    auto *check = new CheckmarkItem(
        u"A very long option label that is cut with an ellipsis at the end"_s, true, 56);
    check->setOnTap([] {});
    column.add(check);
    column.add(makeSwitchRow(u"Newsletter by e-mail"_s, u"Once a month"_s, false, [](bool) {}));
    column.add(makeSwitchRow(u"Locked option"_s, {}, true, {}));
    sheet.shoot(column, u"list-rows"_s, theme, u"states"_s);
}

void smallControls(GallerySheet &sheet, const QString &theme, bool dark)
{
    Frame frame(dark);
    frame.add(makeCloseIconButton([] {}));
    frame.add(new AppBackButton({}, {}));
    auto *badged = new LabelBadge(
        new SvgIcon(u"assets/new_icons/size24/ic_bubble_left_and_right.svg"_s, Qt::gray, 32),
        u"12"_s, true);
    badged->setFixedSize(44, 40);
    frame.add(badged);
    auto *left = new SessionRoomsHeaderAction(true);
    left->setOnTap([] {});
    frame.add(left);
    auto *right = new SessionRoomsHeaderAction(false);
    right->setOnTap([] {});
    right->setExtraStates({true, false, false, false, false});
    frame.add(right);
    auto *dots = new GridPageDots(4);
    dots->setPosition(1);
    dots->setFixedSize(dots->sizeHint());
    frame.add(dots);
    auto *chip = new RemovableChip(u"Poor sound quality"_s, false, KelvaraIcons::icon_xmark);
    chip->setOnTap([] {});
    frame.add(chip);
    auto *selectedChip = new RemovableChip(u"Selected"_s, true);
    selectedChip->setOnTap([] {});
    frame.add(selectedChip);
    frame.add(new RemovableChip(u"Disabled"_s, false));
    frame.add(new CounterChip(u"10:59"_s));
    sheet.shoot(frame, u"small-controls"_s, theme, u"states"_s);
}

void tabs(GallerySheet &sheet, const QString &theme, bool dark)
{
    for (const char *phase : {"start", "middle", "end"}) {
        Column column(dark, 420);
        auto *underline = new UnderlineTabBar({u"Entire Screen"_s, u"Window"_s}, 0, {});
        column.add(underline);
        auto *dots = new PageDotsIndicator(0);
        column.add(dots);
        column.add(new PillTabBar({u"Active"_s, u"Invitations"_s}, 0, {}));
        column.add(new LineTabBar({u"General"_s, u"Devices"_s, u"Notifications"_s}, 1, {}));
        column.resize(column.sizeHint());
        column.show();
        kelvara::gallery::advance(10);
        underline->finishAnimations();
        if (QLatin1StringView(phase) != "start"_L1) {
            underline->setCurrent(1);
            dots->setCurrent(2);
            kelvara::gallery::advance(QLatin1StringView(phase) == "middle"_L1 ? 100 : 0);
            if (QLatin1StringView(phase) == "end"_L1) {
                underline->finishAnimations();
                dots->finishAnimations();
            }
        }
        sheet.shoot(column, u"tab-bars"_s, theme, QString::fromLatin1(phase));
    }
}

void richTexts(GallerySheet &sheet, const QString &theme, bool dark)
{
    Column column(dark, 460);
    column.add(makeLinkifiedText(
        u"Agenda at example.com/agenda, and HTTPS://Docs.Example.org for Anna and Dan"_s, u"an"_s));
    column.add(makeHighlightedText(
        u"Anna Maria Lee, Dan Brown and a long tail of other participants that is cut"_s, u"an"_s,
        1));
    column.add(makeTextWithLink(u"You already have an account?"_s, u"Sign in"_s, [] {}));
    column.add(makeHintNote(u"The link works for 24 hours."_s, QColor(0xE6, 0x8A, 0x1D), u"Renew"_s,
                            [] {}));
    sheet.shoot(column, u"rich-texts"_s, theme, u"idle"_s);
}

void floating(GallerySheet &sheet, const QString &theme, bool dark)
{
    // An open dropdown and an open menu, after their opening motion.
    ThemedWindow window(dark, QSize(900, 560));
    std::vector<DropdownItem> items;
    for (int i = 1; i <= 8; ++i)
        items.push_back({i, QString::number(i) + u" rooms"_s, {}});
    auto *dropdown = new AppDropdown(items, 2, {.label = u"Number of rooms"_s}, &window);
    dropdown->setOnChanged([](const QVariant &) {});
    dropdown->setGeometry(16, 16, 300, dropdown->sizeHint().height());
    std::vector<MenuEntry> entries{
        MenuActionItem{1,
                       u"Make a moderator"_s,
                       {},
                       u"assets/new_icons/size24/ic_person_crop_circle_badge_edit.svg"_s},
        MenuActionItem{2, u"Turn off the microphone"_s, u"Everyone hears nothing"_s,
                       u"assets/new_icons/size24/ic_mic_slash.svg"_s},
        MenuActionItem{
            3, u"Remove from the meeting"_s, {}, u"assets/new_icons/size24/ic_trash.svg"_s}};
    auto *menu = new PopupMenuPanel(
        [](bool open) {
            auto *icon = new SvgIcon(u"assets/new_icons/size24/ic_ellipsis_vertical.svg"_s,
                                     open ? QColor(0x85, 0x53, 0xBE) : QColor(Qt::gray), 24);
            return icon;
        },
        entries, [](const QVariant &) {}, {.menuWidth = 280, .showCheckmark = true, .selected = 2},
        &window);
    menu->setGeometry(840, 500, 24, 24);
    window.show();
    kelvara::gallery::advance(10);
    dropdown->toggle();
    menu->tapAnchor();
    kelvara::gallery::advance(30);
    sheet.shoot(window, u"dropdown-and-menu"_s, theme, u"opening"_s);
    kelvara::gallery::advance(PopupMenuPanel::kOpenMs + 60);
    sheet.shoot(window, u"dropdown-and-menu"_s, theme, u"open"_s);

    // A window too short for the menu: its first row stays whole and the rest scrolls.
    ThemedWindow shortWindow(dark, QSize(360, 84));
    auto *shortMenu = new PopupMenuPanel(
        [](bool) {
            return new SvgIcon(u"assets/new_icons/size24/ic_ellipsis_vertical.svg"_s,
                               QColor(Qt::gray), 24);
        },
        entries, [](const QVariant &) {}, {.menuWidth = 280}, &shortWindow);
    shortMenu->setGeometry(16, 8, 24, 24);
    shortWindow.show();
    kelvara::gallery::advance(10);
    shortMenu->tapAnchor();
    kelvara::gallery::advance(PopupMenuPanel::kOpenMs + 60);
    sheet.shoot(shortWindow, u"menu-short-window"_s, theme, u"open"_s);

    ThemedWindow host(dark, QSize(800, 500));
    host.show();
    auto *card = new ErrorDialog(
        u"Log out of the account?"_s, u"Logout"_s, [] {}, [] {});
    card->resize(card->sizeHint());
    auto *popup = AnchoredPopup::show(&host, card, QPointF(60, 40), -80, nullptr, {});
    kelvara::gallery::advance(AnchoredPopup::kTransitionMs / 2);
    sheet.shoot(host, u"anchored-popup"_s, theme, u"middle"_s);
    popup->finishAnimations();
    kelvara::gallery::advance(20);
    sheet.shoot(host, u"anchored-popup"_s, theme, u"end"_s);
}

void tiles(GallerySheet &sheet, const QString &theme, bool dark)
{
    {
        Column column(dark, 420);
        column.add(new IconTabLabel(u"assets/new_icons/size24/ic_gear.svg"_s, u"General"_s, true));
        column.add(
            new IconTabLabel(u"assets/new_icons/size24/ic_video.svg"_s, u"Devices"_s, false));
        column.add(new AccentInfoCard(QColor(0x85, 0x53, 0xBE), u"Turn on notifications"_s,
                                      u"So that you do not miss a meeting that starts."_s));
        column.add(new HeaderTile(u"Create a new meeting"_s, u"Meetings"_s));
        sheet.shoot(column, u"tiles"_s, theme, u"idle"_s);
    }
    for (const auto &[name, frame] :
         {std::pair{"start", 0}, std::pair{"middle", 15}, std::pair{"end", 29}}) {
        Frame frame_(dark);
        auto *lottie = new LottieView(u"assets/lottie/reactions/recording.json"_s, 64);
        lottie->setFrame(frame);
        frame_.add(lottie);
        sheet.shoot(frame_, u"lottie-recording"_s, theme, QString::fromLatin1(name));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    g_previous = qInstallMessageHandler(countWarnings);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"gallery"_s;
    QDir().mkpath(out);
    GallerySheet sheet{QDir(out)};
    for (bool dark : {false, true}) {
        const QString theme = dark ? u"dark"_s : u"light"_s;
        buttons(sheet, theme, dark);
        selection(sheet, theme, dark);
        icons(sheet, theme, dark);
        reactions(sheet, theme, dark);
        painters(sheet, theme, dark);
        notices(sheet, theme, dark);
        pages(sheet, theme, dark);
        fields(sheet, theme, dark);
        rows(sheet, theme, dark);
        smallControls(sheet, theme, dark);
        tabs(sheet, theme, dark);
        richTexts(sheet, theme, dark);
        floating(sheet, theme, dark);
        tiles(sheet, theme, dark);
    }
    if (!sheet.writeManifest())
        qWarning("Could not write the manifest");
    qInfo("Gallery: %d pictures in %s, %d warnings", sheet.count(), qUtf8Printable(out),
          int(g_warnings));
    return g_warnings == 0 ? 0 : 1;
}
