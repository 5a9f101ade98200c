/*
 * Builds a scrolling page with one row per document, the confidentiality one first and the terms
 * of use second. The rows come from a local table, and a tap hands the row's document and the page
 * body to the opener taken from the services.
 */
#include "features/settings/ui/information_page.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

ui::SvgIcon *tintedIcon(const QString &asset, int size)
{
    auto *icon = new ui::SvgIcon(asset, {}, size);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

} // namespace

InformationPage::InformationPage(const SettingsServices &services, const SettingsTexts &texts,
                                 QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"InformationWidget"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(16);
    struct Document {
        SettingsDocument document;
        QString icon;
        QString title;
        std::optional<QString> subtitle;
    };
    const Document documents[] = {
        {SettingsDocument::confidentiality, u"assets/new_icons/size20/ic_lock.svg"_s,
         texts.confidentiality, texts.confidentialityHint},
        {SettingsDocument::termsOfUse, u"assets/new_icons/size20/ic_document_text.svg"_s,
         texts.termsOfUse, std::nullopt},
    };
    for (const Document &d : documents) {
        // The callback holds copies, as the table is gone by the time of a tap. With no opener
        // set, a tap does nothing.
        auto *row = ui::makeListRow(
            {.title = d.title,
             .subtitle = d.subtitle,
             .leading = tintedIcon(d.icon, 20),
             .trailing = tintedIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, 24)},
            [open = services.openDocument, body, document = d.document] {
                if (open)
                    open(body, document);
            });
        // Only the terms are tested for, so a further document in the table would also be named
        // document:privacy.
        row->setObjectName(d.document == SettingsDocument::termsOfUse ? u"document:terms"_s
                                                                      : u"document:privacy"_s);
        column->addWidget(row);
    }
    column->addStretch(1);
    // setWidget turns the body's background fill on, so it is turned off again afterwards; done
    // earlier, that would be undone.
    setWidget(body);
    body->setAutoFillBackground(false);
}

} // namespace kelvara::settings
