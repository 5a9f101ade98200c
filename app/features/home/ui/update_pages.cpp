/*
 * Holds two pages about updating. The prompt puts its texts and two buttons in a dialog frame and
 * leaves the actions to the callbacks in its Services. The forced page has no buttons: it stacks a
 * heading and lines of text under a gap kept free in its layout, and paintEvent() draws the
 * picture into that gap.
 */
#include "features/home/ui/update_pages.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

Q_LOGGING_CATEGORY(lcUpdate, "kelvara.update")

constexpr int pictureSide = 160;

// Makes a centred, still empty label. Style and colour are functions of the widget rather than
// fixed values, and heading is captured by value because they outlive this call.
ui::KitLabel *text(bool heading, QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {},
        [heading](const QWidget *w) {
            return heading ? ui::appTextStylesOf(w).medium24 : ui::appTextStylesOf(w).regular16;
        },
        [heading](const QWidget *w) {
            return heading ? ui::appUiColorsOf(w).textPrimary : ui::appUiColorsOf(w).textSecondary;
        },
        parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

UpdatePromptPage::UpdatePromptPage(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(u"updatePrompt"_s);
    // Content and frame start without a parent; adding the frame to the outer layout makes it a
    // child of this page.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(
        localizeText(text(true, content), &ui::KitLabel::setText, &HomeTexts::updateAvailable));
    column->addWidget(
        localizeText(text(false, content), &ui::KitLabel::setText, &HomeTexts::updateText));
    auto *update = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                       ui::PriorityButtonStyle::primary, content),
                                &ui::PriorityButton::setLabel, &HomeTexts::updateNow);
    update->setObjectName(u"updateNow"_s);
    update->setIconAsset(u"assets/new_icons/size20/ic_arrow_2_circle_path_left.svg"_s);
    update->setButtonWidth(-1);
    // An empty openStore and one that returns false both end in the debug line. The handler
    // doesn't close the prompt on success either.
    update->setOnTap([this] {
        // Without a store page the prompt stays as it is.
        if (!m_services.openStore || !m_services.openStore())
            qCDebug(lcUpdate) << "no store page to open on this system";
    });
    column->addWidget(update);
    auto *later = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                      ui::PriorityButtonStyle::secondary, content),
                               &ui::PriorityButton::setLabel, &HomeTexts::remindLater);
    later->setObjectName(u"remindLater"_s);
    later->setButtonWidth(-1);
    // The page doesn't hide itself: closing is up to the callback, and without one the tap does
    // nothing.
    later->setOnTap([this] {
        if (m_services.close)
            m_services.close();
    });
    column->addWidget(later);
    auto *frame = new ui::DesktopDialogFrame(content, ui::appUiColorsOf(this).cardBackground, 8);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame, 0, Qt::AlignCenter);
}

ForcedUpdatePage::ForcedUpdatePage(QString title, const QStringList &texts, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"forcedUpdate"_s);
    auto *column = new QVBoxLayout(this);
    column->addStretch();
    // Room for the picture and 24 pixels under it, 184 in all. This must stay the second item,
    // after the stretch, because paintEvent() finds it by index.
    column->addSpacing(pictureSide + 24);
    auto *heading = text(true, this);
    heading->setObjectName(u"forcedUpdateTitle"_s);
    heading->setText(std::move(title));
    column->addWidget(heading);
    // One label for each string, in the order given; an empty list leaves the heading alone.
    for (const QString &line : texts) {
        auto *label = text(false, this);
        label->setText(line);
        column->addWidget(label);
    }
    column->addStretch();
}

void ForcedUpdatePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Item 1 is the gap, so the picture moves with the centred texts at every height.
    const int top = layout()->itemAt(1)->geometry().top();
    ui::paintSvg(painter, u"assets/logos/update.svg"_s,
                 QRectF((width() - pictureSide) / 2.0, top, pictureSide, pictureSide),
                 std::nullopt);
}

} // namespace kelvara::home
