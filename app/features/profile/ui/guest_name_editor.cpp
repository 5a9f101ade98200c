#include "features/profile/ui/guest_name_editor.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
// Holds the shown row, as wide and high as itself. While rows swap it paints pictures of
// both instead: widget opacity effects don't nest inside the popup's own fade.
class RowStage final : public QWidget {
public:
    using QWidget::QWidget;
    void play(QPixmap incoming, QPixmap outgoing)
    {
        m_in = std::move(incoming);
        m_out = std::move(outgoing);
        setProgress(0);
    }
    void setProgress(qreal shown)
    {
        m_shown = shown;
        update();
    }
    void stop()
    {
        m_in = m_out = {};
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (auto *row : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            row->setGeometry(rect());
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Each picture at its share: in place at 1, a quarter of its height above and clear at 0.
        const auto paint = [&](const QPixmap &picture, qreal share) {
            if (picture.isNull())
                return;
            painter.setOpacity(share);
            painter.drawPixmap(QPointF(0, -height() / 4.0 * (1 - share)), picture);
        };
        paint(m_out, 1 - m_shown);
        paint(m_in, m_shown);
    }

private:
    QPixmap m_in, m_out;
    qreal m_shown = 1;
};

QPixmap pictureOf(QWidget *row)
{
    if (!row)
        return {};
    if (row->layout())
        row->layout()->activate();
    // Only what the row draws: the card's surface shows through.
    const qreal ratio = row->devicePixelRatioF();
    QPixmap picture(row->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    row->render(&picture, {}, {}, QWidget::DrawChildren);
    return picture;
}
} // namespace

GuestNameEditor::GuestNameEditor(UserHolder &users, NameRule rule, QWidget *parent)
    : QWidget(parent)
    , m_users(users)
    , m_rule(std::move(rule))
    , m_stage(new RowStage(this))
    , m_swap(new QVariantAnimation(this))
{
    setObjectName(u"guestNameEditor"_s);
    setFixedHeight(116);
    auto *strip = new QHBoxLayout(this);
    strip->setContentsMargins(24, 0, 24, 0);
    strip->addWidget(m_stage);
    m_swap->setDuration(kSwapMs);
    m_swap->setStartValue(0.0);
    m_swap->setEndValue(1.0);

    users.watch(this, [this](const models::UserState &state) {
        m_storedName = state.user ? state.user->displayedName : QString();
        rebuildDisplayRow();
    });
    onLanguageChange(this, [this] { rebuildDisplayRow(); });
}

void GuestNameEditor::rebuildDisplayRow()
{
    QWidget *previous = m_displayRow;
    m_pencil = new ui::SvgIconButton(u"assets/new_icons/size24/ic_pencil.svg"_s, 24);
    m_pencil->setObjectName(u"editName"_s);
    m_pencil->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    m_pencil->setOnTap([this] { toggle(); });
    // The stored name as it is, even when empty.
    m_displayRow = ui::makeListRow({m_storedName,
                                    textsOf<ProfileTexts>(this).guest,
                                    {},
                                    new CurrentUserAvatar(m_users, 20),
                                    nullptr,
                                    m_pencil},
                                   {});
    m_displayRow->setObjectName(u"guestNameRow"_s);
    m_displayRow->setParent(m_stage);
    m_displayRow->setGeometry(m_stage->rect());
    if (m_swap->state() == QAbstractAnimation::Running)
        finishAnimations();
    m_displayRow->setVisible(!m_editing);
    delete previous;
}

QString GuestNameEditor::shownName() const
{
    return m_storedName;
}

QWidget *GuestNameEditor::makeEditRow()
{
    // A fresh edit row each time: closing throws the typed text away.
    auto *row = new QWidget(m_stage);
    row->setObjectName(u"guestNameEditRow"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    ui::AppTextField::Options options;
    options.hint = textsOf<ProfileTexts>(this).enterYourName;
    options.helperText = textsOf<ProfileTexts>(this).nameLength;
    m_field = new ui::AppTextField(options, row);
    m_field->setObjectName(u"guestName"_s);
    m_field->setText(m_storedName);
    m_confirm = ui::PriorityButton::iconOnly(u"assets/new_icons/size20/ic_arrow_right.svg"_s,
                                             ui::PriorityButtonSize::large,
                                             ui::PriorityButtonStyle::primary, row);
    m_confirm->setObjectName(u"confirmName"_s);
    m_confirm->setOnTap([this] { confirm(); });
    line->addWidget(m_field, 1, Qt::AlignVCenter);
    line->addWidget(m_confirm);
    connect(m_field, &ui::AppTextField::textChanged, this, &GuestNameEditor::check);
    row->setGeometry(m_stage->rect());
    return row;
}

void GuestNameEditor::toggle()
{
    finishAnimations();
    m_editing = !m_editing;
    if (m_editing) {
        m_editRow = makeEditRow();
        swapTo(m_editRow, m_displayRow, false);
    } else {
        m_field = nullptr;
        m_confirm = nullptr;
        QWidget *leaving = m_editRow;
        m_editRow = nullptr;
        swapTo(m_displayRow, leaving, true);
    }
}

void GuestNameEditor::swapTo(QWidget *incoming, QWidget *outgoing, bool dropOutgoing)
{
    auto *stage = static_cast<RowStage *>(m_stage);
    stage->play(pictureOf(incoming), pictureOf(outgoing));
    incoming->hide();
    if (outgoing) {
        outgoing->hide();
        if (dropOutgoing)
            outgoing->deleteLater();
    }
    QPointer<QWidget> in(incoming);
    m_swap->disconnect(this);
    connect(m_swap, &QVariantAnimation::valueChanged, this,
            [stage](const QVariant &value) { stage->setProgress(value.toReal()); });
    connect(m_swap, &QVariantAnimation::finished, this, [this, stage, in] {
        m_swap->disconnect(this);
        stage->stop();
        if (!in)
            return;
        in->show();
        if (in == m_editRow && m_field)
            m_field->input()->setFocus();
    });
    m_swap->start();
}

qreal GuestNameEditor::swapProgress() const
{
    return m_swap->state() == QAbstractAnimation::Running ? m_swap->currentValue().toReal() : 1;
}

void GuestNameEditor::finishAnimations()
{
    if (m_swap->state() == QAbstractAnimation::Running)
        m_swap->setCurrentTime(m_swap->duration());
}

void GuestNameEditor::check(const QString &text)
{
    const auto error = m_rule ? m_rule(text, languageOf(this)) : std::nullopt;
    m_field->setErrorText(error);
    m_confirm->setOnTap(error ? std::function<void()>()
                              : std::function<void()>([this] { confirm(); }));
}

void GuestNameEditor::confirm()
{
    const auto &state = m_users.state();
    if (!state.user || !m_field)
        return;
    models::UserEntity renamed = *state.user;
    renamed.displayedName = m_field->text().trimmed();
    m_users.add(models::user_event::UpdateUser{renamed});
    toggle();
}

} // namespace kelvara::profile
