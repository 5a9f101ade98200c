#include "features/support/ui/support_rating_block.h"

#include "core/texts/texts_table.h"
#include "features/support/domain/support_texts.h"
#include "features/support/state/support_chat_composer.h"
#include "features/support/ui/support_screen_texts.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/lists/person_controls.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::support {

SupportRatingBlock::SupportRatingBlock(SupportChatComposer &composer, QWidget *parent)
    : QWidget(parent)
    , m_composer(composer)
    , m_title(new QLabel(this))
    , m_stars(new ui::RatingStars([this](int stars) { m_composer.setStars(stars); }))
    , m_deletion(new QLabel(this))
    , m_rate(new ui::KitButton(ui::KitButtonKind::accent, {}, ui::KitButtonScale::large, this))
{
    setObjectName(u"supportRating"_s);
    m_title->setObjectName(u"ratingTitle"_s);
    m_stars->setObjectName(u"ratingStars"_s);
    m_deletion->setObjectName(u"ratingDeletion"_s);
    m_rate->setObjectName(u"rateButton"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_deletion->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(20);
    column->addWidget(m_stars, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(m_deletion);
    column->addSpacing(40);
    m_rate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_rate);
    onLanguageChange(this, [this] { render(); });
    render();
}

void SupportRatingBlock::render()
{
    m_title->setText(m_composer.ratingTitle());
    m_deletion->setText(textsOf<SupportScreenTexts>(this).chatDeletedIn24Hours);
    m_deletion->setVisible(m_composer.rated());
    m_stars->setEnabled(!m_composer.rated());
    m_rate->setLabel(textsOf<SupportTexts>(this).rate);
    if (m_composer.canRate())
        m_rate->setOnTap([this] { m_composer.rateSupportAndClose(); });
    else
        m_rate->setOnTap({});
}

} // namespace kelvara::support
