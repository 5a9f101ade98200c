#include "features/support/ui/support_rating_block.h"

#include "core/texts/texts_table.h"
#include "features/support/domain/support_texts.h"
#include "features/support/ui/support_screen_texts.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/lists/person_controls.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::support {

SupportRatingBlock::SupportRatingBlock(std::function<void(int)> onRate, QWidget *parent)
    : QWidget(parent)
    , m_onRate(std::move(onRate))
    , m_title(new QLabel(this))
    , m_stars(new ui::RatingStars([this](int stars) {
        m_chosen = stars;
        render();
    }))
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
}

void SupportRatingBlock::render()
{
    const auto &texts = textsOf<SupportTexts>(this);
    m_title->setText(m_rated ? texts.thanksTitle : texts.rateTitle);
    m_deletion->setText(textsOf<SupportScreenTexts>(this).chatDeletedIn24Hours);
    m_deletion->setVisible(m_rated);
    m_stars->setEnabled(!m_rated);
    m_rate->setLabel(texts.rate);
    if (m_chosen >= 1 && !m_rated)
        m_rate->setOnTap([this] {
            m_rated = true;
            render();
            if (m_onRate)
                m_onRate(m_chosen);
        });
    else
        m_rate->setOnTap({});
}

} // namespace kelvara::support
