/*
 * Builds the scrolling page where single-use invite links are issued and handled, and ties it to a
 * shared UniqueLinksBloc. Taps on its controls go out as events added to the bloc, and two watched
 * parts of the bloc's state come back. The form flag decides whether m_formPlace shows the form or
 * the button that brings it back. The status of the creation request either asks for the form to
 * be hidden or raises the error dialog. Copying is the exception: copyLinks hands the text to an
 * injected callback without any event.
 */
#include "features/meetings/ui/unique_links_page.h"

#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/meetings/ui/themed_label.h"
#include "features/meetings/ui/unique_links_list.h"
#include "features/meetings/ui/unique_links_page_form.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
constexpr int kMaxContentWidth = 600;

} // namespace

// Both parameters are moved into members first, so everything below, the lambdas included, has to
// read m_args and m_services; args and services are left moved-from.
UniqueLinksPage::UniqueLinksPage(UniqueLinksPageArgs args, Services services, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_services(std::move(services))
    , m_formPlace(new QVBoxLayout)
    , m_showForm(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                        ui::PriorityButtonStyle::primary))
    , m_list(new UniqueLinksList(
          m_services.links, {.copy = [this](const QStringList &codes) { copyLinks(codes); },
                             .chosen =
                                 [this](SelectedInvitesAction action) {
                                     UniqueLinksBloc &links = *m_services.links;
                                     switch (action) {
                                     case SelectedInvitesAction::copy: {
                                         QStringList codes;
                                         // The link field of an invite is passed on as a bare
                                         // code; copyLinks turns it into the full address, just as
                                         // it does for the codes coming from the list's own copy
                                         // callback.
                                         for (const auto &invite : links.state().selectedInvites)
                                             codes.append(invite.link);
                                         copyLinks(codes);
                                         break;
                                     }
                                     case SelectedInvitesAction::createTxt:
                                         links.add(event::CreateFile{m_args.roomId});
                                         break;
                                     case SelectedInvitesAction::remove:
                                         links.add(event::DeleteInvites{m_args.roomId, false});
                                         break;
                                     }
                                 }}))
{
    setObjectName(u"uniqueLinksPage"_s);
    auto *title =
        themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).medium18; }, false);
    title->setObjectName(u"uniqueLinksTitle"_s);
    // The room's title is data, not a translated text, so it is set once instead of going through
    // localizeText like the labels around it.
    title->setText(m_args.title);
    title->setMaxLines(1);
    auto *subtitle =
        themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).regular14; }, true);
    localizeText(subtitle, &ui::KitLabel::setText, &UniqueLinksTexts::pageSubtitle);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24);
    close->setObjectName(u"uniqueLinksClose"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    close->setOnTap([this] {
        // The close callback is optional: without one the cross does nothing.
        if (m_services.close)
            m_services.close();
    });
    auto *explanation =
        themedLabel([](const QWidget *w) { return ui::appTextStylesOf(w).regular14; }, true);
    localizeText(explanation, &ui::KitLabel::setText, &UniqueLinksTexts::pageExplanation);
    m_showForm->setObjectName(u"linksShowForm"_s);
    m_showForm->setButtonWidth(-1);
    localizeText(m_showForm, &ui::PriorityButton::setLabel, &UniqueLinksTexts::generatingLinks);
    m_showForm->setOnTap([this] { m_services.links->add(event::ToggleGenerateLinksForm{}); });

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    auto *header = new QHBoxLayout;
    header->addLayout(titles, 1);
    header->addWidget(close, 0, Qt::AlignTop);
    m_formPlace->setContentsMargins(0, 0, 0, 0);
    // The button stays in this layout for the page's whole life and is only hidden; each form is
    // added below it.
    m_formPlace->addWidget(m_showForm);

    auto *content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    column->addLayout(header);
    column->addWidget(explanation);
    column->addLayout(m_formPlace);
    column->addWidget(new ui::ListDivider);
    column->addWidget(m_list);
    column->addStretch(1);
    // A resizable scroll area stretches its widget to the viewport, so the width-capped column
    // sits in a wrapper that takes the full width and centres it. In a viewport 1000 wide, the 600
    // cap leaves at least 200 free on either side.
    auto *centred = new QWidget;
    auto *middle = new QHBoxLayout(centred);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(content, 1, Qt::AlignHCenter);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"uniqueLinksScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(centred);
    // The page's background shows through (setWidget turned the fill on).
    centred->setAutoFillBackground(false);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    UniqueLinksBloc &links = *m_services.links;
    links.watch(
        this, [](const models::UniqueLinksBlocState &s) { return s.isGenerateLinksForm; },
        [this](bool shown) { showForm(shown); });
    // The list takes the form's place once a batch is issued; a refusal is told in the dialog.
    links.watch(
        this, [](const models::UniqueLinksBlocState &s) { return s.createInvitesStatus; },
        [this](const RequestStatus &status) {
            // Only the two final outcomes are acted on; any other status falls through. Success
            // passes false explicitly, unlike the button and the form's cross, which send the
            // event with its default. A failure that carries no details still opens the dialog,
            // with an empty text.
            if (isSucceeded(status))
                m_services.links->add(event::ToggleGenerateLinksForm{false});
            else if (const auto *failed = std::get_if<RequestFailure>(&status))
                ui::showErrorDialog(
                    this, failed->failure
                              ? messageFor(*failed->failure, LocalizedTexts(languageOf(this)))
                              : QString());
        });
}

// Runs from the watcher of isGenerateLinksForm, so the bloc's flag is what decides and this method
// only makes the widgets follow it.
void UniqueLinksPage::showForm(bool shown)
{
    m_showForm->setVisible(!shown);
    if (m_form) {
        // The form's own cross can be what led here, so deletion waits for the event loop instead
        // of destroying a button in the middle of its tap. Clearing the pointer at once keeps
        // form() from handing out a widget that is about to go.
        m_form->deleteLater();
        m_form = nullptr;
    }
    // A form shown again starts empty.
    if (shown) {
        m_form = new UniqueLinksPageForm(m_args.roomId, m_services.links, m_services.now);
        m_formPlace->addWidget(m_form);
    }
}

// Builds one full link per code and joins them with a blank line between, so codes A and B give
// link A, an empty line, link B. An empty list still reaches the callback, as an empty text.
void UniqueLinksPage::copyLinks(const QStringList &codes)
{
    QStringList links;
    for (const QString &code : codes)
        links.append(UniqueLinksBloc::inviteLink(m_services.mainUrl, m_args.roomId, code));
    if (m_services.copyWithNotice)
        m_services.copyWithNotice(this, links.join(u"\n\n"_s),
                                  textsOf<UniqueLinksTexts>(this).meetingLinkCopied);
}

} // namespace kelvara::meetings
