#include "features/profile/ui/join_name_prompt.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_name_rules.h"
#include "features/profile/domain/profile_texts.h"
#include "features/profile/ui/name_input_formatters.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

JoinNamePrompt::JoinNamePrompt(const QString &name, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_content(new QWidget(this))
    , m_rememberRow(new QWidget(m_content))
    , m_resize(new QVariantAnimation(this))
{
    setObjectName(u"joinNamePrompt"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui::AppTextField::Options field;
    field.maxLength = kMaxNameLength;
    field.formatters = nameInputFormatters();
    m_field = new ui::AppTextField(field, m_content);
    m_field->setObjectName(u"joinName"_s);
    m_field->setText(name);
    column->addWidget(m_field);
    auto *rememberLine = new QVBoxLayout(m_rememberRow);
    rememberLine->setContentsMargins(0, 24, 0, 0);
    column->addWidget(m_rememberRow);
    column->addStretch();

    m_resize->setDuration(kResizeMs);
    m_resize->setEasingCurve(QEasingCurve::Linear);
    connect(m_resize, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { setFixedHeight(height.toInt()); });
    connect(m_field, &ui::AppTextField::textChanged, this, [this](const QString &text) {
        rebuild();
        Q_EMIT nameChanged(text);
    });
    onLanguageChange(this, [this] {
        m_field->setHint(textsOf<ProfileTexts>(this).enterYourName);
        rebuild();
    });
    m_resize->stop();
    setFixedHeight(contentHeight());
}

QString JoinNamePrompt::name() const
{
    return m_field->text();
}

void JoinNamePrompt::setOptions(Options options)
{
    m_options = std::move(options);
    rebuild();
}

void JoinNamePrompt::rebuild()
{
    const bool valid = m_field->text().trimmed().size() >= 2;
    m_field->setErrorText(valid ? std::nullopt
                                : std::optional(textsOf<ProfileTexts>(this).nameTooShort));
    m_field->setEnabledField(m_options.editable);
    // The box is made anew each time: it shows the value the pre-join screen holds now. The old
    // one may be the box being tapped, so it goes once its tap is over.
    if (auto *old = std::exchange(m_remember, nullptr)) {
        old->setObjectName({});
        old->hide();
        old->deleteLater();
    }
    if (m_options.editable && valid && m_options.offerRemember) {
        m_remember = new ui::LabeledCheckbox(
            m_options.remember, textsOf<ProfileTexts>(this).rememberName, m_rememberRow);
        m_remember->setObjectName(u"rememberName"_s);
        m_remember->setOnChanged([this](bool) {
            if (m_options.onToggleRemember)
                m_options.onToggleRemember();
        });
        m_rememberRow->layout()->addWidget(m_remember);
        m_remember->show();
    }
    m_rememberRow->setVisible(m_remember != nullptr);
    const int target = contentHeight();
    if (target == (m_resize->state() == QAbstractAnimation::Running ? m_resize->endValue().toInt()
                                                                    : height()))
        return;
    m_resize->stop();
    m_resize->setStartValue(height());
    m_resize->setEndValue(target);
    m_resize->start();
    updateGeometry();
}

int JoinNamePrompt::contentHeight() const
{
    return m_content->layout()->sizeHint().height();
}

QSize JoinNamePrompt::sizeHint() const
{
    return {m_content->layout()->sizeHint().width(), height()};
}

void JoinNamePrompt::finishAnimations()
{
    if (m_resize->state() == QAbstractAnimation::Running)
        m_resize->setCurrentTime(m_resize->duration());
}

void JoinNamePrompt::resizeEvent(QResizeEvent *)
{
    // Anchored at the top: what lies below the animated height is clipped.
    m_content->setGeometry(0, 0, width(), std::max(contentHeight(), height()));
}

} // namespace kelvara::profile
