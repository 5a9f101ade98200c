/*
 * Builds one foldable group from rows the caller already made. The constructor puts the header and
 * a body holding those rows into the fold, and the fold's openness then drives the chevron, so the
 * arrow follows the animation frame by frame. Titles come from outside and are shown as given.
 */
#include "features/participants/ui/panel/participants_section.h"

#include "ui_kit/controls/animation/turning_icon.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

ParticipantsSection::ParticipantsSection(ui::LazyKeyedRows *rows, QWidget *trailing,
                                         QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_header(new QWidget)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, m_header))
    , m_chevron(
          new ui::TurningIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, 24, m_header))
{
    m_header->setObjectName(u"sectionHeader"_s);
    m_title->setMaxLines(1);
    // Ignored lets the label shrink below its text width, so a long title gives way to the chevron
    // and the trailing control instead of widening the panel; the stretch of 1 below hands it the
    // width left over.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(4);
    headerRow->addWidget(m_chevron);
    headerRow->addWidget(m_title, 1);
    if (trailing)
        headerRow->addWidget(trailing);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 12, 0, 12);
    bodyColumn->addWidget(rows);
    m_fold = new ui::ExpandableSection(m_header, body, true, this, kFoldMs);
    m_fold->setObjectName(u"sectionFold"_s);
    // Openness runs from 0 to 1, so halfway through the fold the chevron stands at -0.125 of a
    // turn.
    connect(m_fold, &ui::ExpandableSection::opennessChanged, this,
            [this](qreal openness) { m_chevron->setTurn(-0.25 * openness); });
    // Set by hand: the connection is made after the fold was built open, so it has not run for
    // that first state.
    m_chevron->setTurn(-0.25); // starts open
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->addWidget(m_fold);
}

void ParticipantsSection::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString ParticipantsSection::title() const
{
    return m_title->text();
}

qreal ParticipantsSection::chevronTurn() const
{
    return m_chevron->turn();
}

} // namespace kelvara::room
