/*
 * Asks a yes-or-no question on a modal page and reports the answer once. The widget is itself the
 * veil's content, so dismissing the veil deletes the question too. Every way out goes through
 * answer().
 */
#include "ui_kit/dialogs/exit_question.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/kit_texts.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

// The texts are read from window, as this widget is not yet built, and are fixed from then on.
ExitQuestion::ExitQuestion(QWidget *window, std::function<void(bool quit)> answered)
    : ExitQuestion(window,
                   {textsOf<KitTexts>(window).quitTitle, textsOf<KitTexts>(window).quitSubtitle,
                    textsOf<KitTexts>(window).quit, textsOf<KitTexts>(window).stay},
                   std::move(answered))
{
}

ExitQuestion::ExitQuestion(QWidget *window, const Texts &texts,
                           std::function<void(bool quit)> answered)
    : QWidget(window)
    , m_answered(std::move(answered))
    , m_title(texts.title)
    , m_subtitle(texts.subtitle)
{
    setObjectName(u"exitQuestion"_s);
    AppModal::Options options;
    options.size = ModalSize::small;
    // Only the width is limited here; the window bounds the height.
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = m_title;
    if (!m_subtitle.isEmpty())
        options.subtitle = m_subtitle;
    auto *modal = new AppModal(
        options, nullptr, [this] { answer(false); }, this);
    m_quit =
        new PriorityButton(texts.quit, PriorityButtonSize::large, PriorityButtonStyle::primary);
    m_quit->setObjectName(u"quit"_s);
    m_quit->setOnTap([this] { answer(true); });
    auto *gap = new QWidget;
    gap->setFixedWidth(12);
    m_stay =
        new PriorityButton(texts.stay, PriorityButtonSize::large, PriorityButtonStyle::secondary);
    m_stay->setObjectName(u"stay"_s);
    m_stay->setOnTap([this] { answer(false); });
    modal->setFooter({m_quit, gap, m_stay});
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(modal);
    setTabOrder(m_quit, m_stay);

    m_veil = DialogVeil::show(
        window, this, [this] { answer(false); },
        {.shade = DialogVeil::Shade::page, .dismissOnOutsideTap = true, .fill = true});
    // Comes after show(), when the veil is visible and its focus trap entered, so that Quit ends
    // up with the keyboard.
    m_quit->setFocus(Qt::OtherFocusReason);
}

// Emptying m_answered first makes a second tap or Esc do nothing. An empty callback would count as
// already answered, so the constructor must be given a real one. The veil goes before the callback
// runs, which may therefore open another modal.
void ExitQuestion::answer(bool quit)
{
    if (!m_answered)
        return;
    const auto answered = std::exchange(m_answered, {});
    m_veil->dismiss();
    answered(quit);
}

} // namespace kelvara::ui
