/*
 * Lays out a label, a copy button and the link's text in one line. The row doesn't copy anything
 * itself: the callback takes no argument, so the caller has to bind the link to it.
 */
#include "features/meetings/ui/link_copy_row.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

LinkCopyRow::LinkCopyRow(const QString &label, const QString &link, std::function<void()> copy,
                         QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const auto style = [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; };
    auto *name = new ui::KitLabel(
        label, style, [](const QWidget *w) { return ui::appColorsOf(w).textSecondary; }, this);
    // A fixed width makes the glyphs and links of stacked rows line up whatever their labels.
    name->setFixedWidth(188);
    row->addWidget(name);
    auto *glyph = new ui::SvgIconButton(
        u"assets/new_icons/size20/ic_square_doubled_down_left.svg"_s, 20, {}, this);
    glyph->setObjectName(u"copyLink"_s);
    glyph->setCursor(Qt::PointingHandCursor);
    glyph->setOnTap(std::move(copy));
    row->addWidget(glyph);
    auto *text = new ui::KitLabel(
        link, style, [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this);
    text->setObjectName(u"linkText"_s);
    text->setMaxLines(1);
    // Ignored drops the text's own width from the layout, so a long link can't widen the row; the
    // stretch of 1 gives it the space that is left.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
}

} // namespace kelvara::meetings
