/*
 * Assembles a foldable section: a header with chevron, title and an optional trailing widget,
 * above a body that holds the given rows. ExpandableSection does the folding and reports its
 * openness as it moves, and the section turns that number into the chevron's angle, so the two
 * move together.
 */
#include "features/room/ui/participants_section.h"

#include "ui_kit/controls/kit_label.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// The header's chevron, pointing right when closed and turned by the section's openness.
class SectionChevron final : public QWidget {
public:
    explicit SectionChevron(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(24, 24);
    }
    // The turn is counted in full revolutions, positive clockwise: -0.25 becomes -90 degrees in
    // paintEvent, which makes the right-pointing icon point up.
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }
    [[nodiscard]] qreal turn() const { return m_turn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre of the 24 by 24 widget before the rotation, and the icon
        // is drawn from -12 to 12, so it spins in place instead of swinging around the corner.
        p.translate(12, 12);
        p.rotate(m_turn * 360);
        ui::paintSvg(p, u"assets/new_icons/size24/ic_chevron_right.svg"_s, QRectF(-12, -12, 24, 24),
                     ui::appUiColorsOf(this).iconPrimary);
    }

private:
    qreal m_turn = 0;
};

} // namespace

ParticipantsSection::ParticipantsSection(ui::LazyKeyedRows *rows, QWidget *trailing,
                                         QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_header(new QWidget)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, m_header))
    , m_chevron(new SectionChevron(m_header))
{
    m_header->setObjectName(u"sectionHeader"_s);
    m_title->setMaxLines(1);
    // With the Ignored policy a long title does not widen the section by its size hint; it gets
    // the width left over by the chevron and the trailing widget.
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
    // Openness 0.5, for example, gives a turn of -0.125, which is 45 degrees counter-clockwise.
    connect(m_fold, &ui::ExpandableSection::opennessChanged, this, [this](qreal openness) {
        static_cast<SectionChevron *>(m_chevron)->setTurn(-0.25 * openness);
    });
    // The connection is made after the fold was constructed, so the chevron's starting angle is
    // set by hand to match a fully open section.
    static_cast<SectionChevron *>(m_chevron)->setTurn(-0.25);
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
    return static_cast<const SectionChevron *>(m_chevron)->turn();
}

} // namespace kelvara::room
