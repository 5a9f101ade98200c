/*
 * Builds the feedback form out of widgets and keeps it in step with the bloc's state. Taps become
 * events, and a new state comes back through watch(), which stores it in m_last, redraws with
 * render() and then lets react() compare it with the one before for one-time results such as
 * dialogs. The comment is the exception: it lives in the text field and is read when a report is
 * sent. The form and the thanks panel share one card, and leave() is the way out of both.
 */
#include "features/feedback/ui/feedback_page.h"

#include "base/time/delay_timer.h"
#include "core/texts/texts_table.h"
#include "features/feedback/domain/feedback_texts.h"
#include "features/feedback/state/feedback_bloc.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kelvara::feedback {
namespace {

namespace event = models::feedback_event;
using models::FeedbackTags;

// There is no default case, so a compiler that checks enum switches can report a tag without a
// text; the final return serves values outside the enumerators.
QString tagText(FeedbackTags tag, const FeedbackTexts &texts)
{
    switch (tag) {
    case FeedbackTags::badSoundQuality:
        return texts.badSoundQuality;
    case FeedbackTags::participantNotHeard:
        return texts.participantNotHeard;
    case FeedbackTags::demoNotWorking:
        return texts.demoNotWorking;
    case FeedbackTags::slowConnection:
        return texts.slowConnection;
    case FeedbackTags::appCrashed:
        return texts.appCrashed;
    case FeedbackTags::additionalSettings:
        return texts.additionalSettings;
    case FeedbackTags::featuresSet:
        return texts.featuresSet;
    case FeedbackTags::soundQuality:
        return texts.soundQuality;
    case FeedbackTags::videoQuality:
        return texts.videoQuality;
    }
    return {};
}

// One of the five stars: filled up to the rating.
class StarButton final : public ui::KitControl {
public:
    StarButton(std::function<void()> onTap, QWidget *parent)
        : ui::KitControl(parent)
    {
        setFixedSize(44, 44);
        setOnTap(std::move(onTap));
    }
    void setFilled(bool filled)
    {
        m_filled = filled;
        update();
    }
    [[nodiscard]] bool isFilled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath star;
        const QPointF centre = QRectF(rect()).center();
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between the outer radius 20 and the inner 8.5, 36 degrees
            // apart, starting straight up: point 0 is a tip 20 above the centre, point 1 a notch
            // at 8.5. In the 44 pixel square the tips stay at least 2 pixels from the edge, which
            // leaves room for the 1.5 pixel outline.
            const qreal radius = i % 2 ? 8.5 : 20;
            const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF point =
                centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        const auto &colours = ui::appUiColorsOf(this);
        painter.setPen(QPen(m_filled ? colours.accent : colours.outlineNeutral, 1.5));
        painter.setBrush(m_filled ? colours.accent : QColor(Qt::transparent));
        painter.drawPath(star);
    }

private:
    bool m_filled = false;
};

ui::KitLabel *heading(int size, QWidget *parent)
{
    return new ui::KitLabel(
        {},
        [size](const QWidget *w) {
            return size == 24 ? ui::appTextStylesOf(w).medium24 : ui::appTextStylesOf(w).medium16;
        },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
}

ui::PriorityButton *button(const QString &name, ui::PriorityButtonStyle style, QWidget *parent)
{
    auto *made = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

// m_form, m_thanks, m_rated, m_tags and m_attachments are created without a parent; adding each to
// a layout installed on a widget gives it its parent and so its owner. The tag chips and
// attachment rows depend on the state, so their panels are left empty here for render() to fill.
FeedbackPage::FeedbackPage(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_form(new QWidget)
    , m_thanks(new QWidget)
    , m_rated(new QWidget)
    , m_tags(new QWidget)
    , m_attachments(new QWidget)
{
    setObjectName(u"feedbackPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    if (m_services.showLogo)
        outer->addWidget(new ui::ProductLogo(this), 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch();
    auto *card = new QWidget(this);
    card->setFixedWidth(508);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(m_form);
    cardColumn->addWidget(m_thanks);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    auto *title =
        localizeText(heading(24, m_form), &ui::KitLabel::setText, &FeedbackTexts::rateTheCall);
    title->setAlignment(Qt::AlignCenter);
    form->addWidget(title);
    form->addSpacing(24);
    auto *stars = new QHBoxLayout;
    stars->setSpacing(12);
    stars->addStretch();
    // i counts from 0 and ratings from 1, so index 2 sends ChangeRate{3} and is named star3.
    for (int i = 0; i < 5; ++i) {
        m_stars[std::size_t(i)] =
            new StarButton([this, i] { m_services.bloc->add(event::ChangeRate{i + 1}); }, m_form);
        m_stars[std::size_t(i)]->setObjectName(u"star%1"_s.arg(i + 1));
        stars->addWidget(m_stars[std::size_t(i)]);
    }
    stars->addStretch();
    form->addLayout(stars);

    auto *rated = new QVBoxLayout(m_rated);
    rated->setContentsMargins(0, 24, 0, 0);
    rated->setSpacing(0);
    // Not passed to localizeText(), because its text depends on the rating as well as the
    // language; render() sets it.
    m_tagsTitle = heading(16, m_rated);
    rated->addWidget(m_tagsTitle);
    rated->addSpacing(12);
    // The layout installs itself on m_tags, which then owns it; renderTags() reaches it through
    // layout() and relies on it being a QVBoxLayout.
    new QVBoxLayout(m_tags);
    m_tags->layout()->setContentsMargins(0, 0, 0, 0);
    m_tags->layout()->setSpacing(8);
    rated->addWidget(m_tags);
    rated->addSpacing(24);
    m_comment = new ui::AppTextField(
        {.minLines = 4, .maxLines = 4, .maxLength = kMaxCommentLength, .contentPadding = 20},
        m_rated);
    m_comment->setObjectName(u"feedbackComment"_s);
    rated->addWidget(m_comment);
    rated->addSpacing(12);
    m_attach = button(u"attachMedia"_s, ui::PriorityButtonStyle::secondary, m_rated);
    m_attach->setOnTap([this] { m_services.bloc->add(event::PickMedias{}); });
    rated->addWidget(m_attach, 0, Qt::AlignLeft);
    new QVBoxLayout(m_attachments);
    m_attachments->layout()->setContentsMargins(0, 24, 0, 0);
    rated->addWidget(m_attachments);
    form->addWidget(m_rated);

    form->addSpacing(40);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_rate = localizeText(button(u"rate"_s, ui::PriorityButtonStyle::primary, m_form),
                          &ui::PriorityButton::setLabel, &FeedbackTexts::rate);
    m_rate->setOnTap([this] { sendReport(); });
    actions->addWidget(m_rate, 1);
    auto *home = localizeText(button(u"goHome"_s, ui::PriorityButtonStyle::secondary, m_form),
                              &ui::PriorityButton::setLabel, &FeedbackTexts::goHome);
    home->setOnTap([this] { leave(); });
    actions->addWidget(home, 1);
    form->addLayout(actions);

    auto *thanks = new QVBoxLayout(m_thanks);
    thanks->setSpacing(12);
    thanks->addWidget(new ui::SvgIcon(u"assets/new_icons/others/ic_bubble_check.svg"_s,
                                      ui::appUiColorsOf(this).iconAccent, 64, m_thanks),
                      0, Qt::AlignHCenter);
    auto *thanksTitle =
        localizeText(heading(24, m_thanks), &ui::KitLabel::setText, &FeedbackTexts::thanks);
    thanksTitle->setAlignment(Qt::AlignCenter);
    thanks->addWidget(thanksTitle);
    auto *soon =
        localizeText(heading(16, m_thanks), &ui::KitLabel::setText, &FeedbackTexts::backSoon);
    soon->setAlignment(Qt::AlignCenter);
    thanks->addWidget(soon);
    thanks->addSpacing(40);
    auto *back = localizeText(button(u"backToHome"_s, ui::PriorityButtonStyle::primary, m_thanks),
                              &ui::PriorityButton::setLabel, &FeedbackTexts::backToHome);
    back->setOnTap([this] { leave(); });
    thanks->addWidget(back, 0, Qt::AlignHCenter);
    m_thanks->hide();

    onLanguageChange(this, [this] {
        // -1 matches neither group 5 nor group 0, so renderTags() rebuilds the chips; otherwise
        // they would keep the old language. Texts of tags already chosen stay in the state as they
        // were when tapped.
        m_tagsFor = -1;
        if (m_last)
            render(*m_last);
    });
    m_services.bloc->watch(this, [this](const models::FeedbackBlocState &state) {
        // The old state is copied out before m_last is overwritten, because react() needs both.
        // The first state is only drawn, so its status opens no dialog or notice.
        const std::optional<models::FeedbackBlocState> previous = m_last;
        m_last = state;
        render(state);
        if (previous)
            react(*previous, state);
    });
    // The effect's value is not looked at: whatever arrives shows the size limit dialog, so
    // another kind of effect would need a case here.
    m_services.bloc->effects(this, [this](const models::FeedbackEffect &) {
        const auto &texts = textsOf<FeedbackTexts>(this);
        ui::showErrorDialog(this, texts.sizeLimitMessage, {.title = texts.sizeLimitTitle});
    });
}

FeedbackPage::~FeedbackPage()
{
    // A send still running has nobody left to tell.
    if (m_last && isLoading(m_last->status))
        m_services.bloc->add(event::CancelRequest{});
}

// Also serves as the retry of a failed send, so it gathers everything anew: a second try carries
// the comment, tags and attachments as they are by then. Without a context function the user,
// product, version and room fields stay empty.
void FeedbackPage::sendReport()
{
    const ReportContext context = m_services.context ? m_services.context() : ReportContext{};
    m_services.bloc->add(event::SendFeedback{
        buildFeedbackReport(context, m_services.bloc->state(), m_comment->text())});
}

void FeedbackPage::render(const models::FeedbackBlocState &state)
{
    const auto &texts = textsOf<FeedbackTexts>(this);
    // A rating of 3 fills indexes 0 to 2. The cast holds because the constructor puts StarButton
    // objects into m_stars.
    for (int i = 0; i < 5; ++i)
        static_cast<StarButton *>(m_stars[std::size_t(i)])->setFilled(i < state.stars);
    // At 0 stars the tags, comment and attachments stay hidden, and m_rate is disabled by the same
    // test further down, so the two conditions belong together.
    m_rated->setVisible(state.stars > 0);
    m_tagsTitle->setText(state.stars == 5 ? texts.likedQuestion : texts.problemsQuestion);
    m_comment->setHint(state.stars == 5 ? texts.shareOpinionHint : texts.issuesHint);
    renderTags(state);
    m_attach->setVisible(state.attachments.size() < kMaxAttachments);
    m_attach->setLabel(state.attachments.isEmpty() ? texts.attachFile : texts.attachMore);
    renderAttachments(state);
    m_rate->setEnabled(state.stars > 0);
    m_rate->setBusyState(isLoading(state.status));
}

void FeedbackPage::renderTags(const models::FeedbackBlocState &state)
{
    // Ratings below 5 share group 0, so the chips are rebuilt only when the rating moves into or
    // out of 5, or after a language change.
    const int group = state.stars == 5 ? 5 : 0;
    if (group != m_tagsFor) {
        m_tagsFor = group;
        QLayout *column = m_tags->layout();
        // takeAt() hands ownership to the caller, and deleting a row layout does not delete the
        // widgets placed in it. The chips are therefore deleted one by one before their row; any
        // left behind would still be found by findChildren() below.
        while (QLayoutItem *item = column->takeAt(0)) {
            if (QLayout *row = item->layout()) {
                while (QLayoutItem *chip = row->takeAt(0)) {
                    delete chip->widget();
                    delete chip;
                }
            }
            delete item;
        }
        const auto &texts = textsOf<FeedbackTexts>(this);
        QHBoxLayout *row = nullptr;
        int inRow = 0;
        for (const FeedbackTags tag : tagsFor(state.stars)) {
            // Two chips to a row: the five problem tags give rows of 2, 2 and 1, the four praise
            // tags 2 and 2.
            if (!row || inRow == 2) {
                row = new QHBoxLayout;
                row->setSpacing(8);
                static_cast<QVBoxLayout *>(column)->addLayout(row);
                inRow = 0;
            }
            auto *chip = new ui::PriorityButton(tagText(tag, texts), ui::PriorityButtonSize::small,
                                                ui::PriorityButtonStyle::secondary, m_tags);
            chip->setObjectName(u"tag:"_s + toText(tag));
            // Carries the tag to the loop at the end, which finds the chips by type and needs to
            // know which tag each stands for.
            chip->setProperty("tag", int(tag));
            chip->setOnTap([this, tag] {
                m_services.bloc->add(
                    event::OnToggleTag{tag, tagText(tag, textsOf<FeedbackTexts>(this))});
            });
            row->addWidget(chip);
            ++inRow;
        }
        for (int i = 0; i < column->count(); ++i)
            if (auto *line = qobject_cast<QHBoxLayout *>(column->itemAt(i)->layout()))
                line->addStretch();
    }
    for (auto *chip : m_tags->findChildren<ui::PriorityButton *>())
        chip->setActive(state.selectedTags.contains(FeedbackTags(chip->property("tag").toInt())));
}

void FeedbackPage::renderAttachments(const models::FeedbackBlocState &state)
{
    QLayout *column = m_attachments->layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto &attachment : state.attachments) {
        auto *row = new QWidget(m_attachments);
        row->setObjectName(u"attachment"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        auto *name = new ui::KitLabel(
            QFileInfo(attachment.file->path).fileName(),
            [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, row);
        name->setMaxLines(1);
        line->addWidget(name, 1);
        // Shows what onCheckSize() found. The colour function keeps its own copy of the flag, as
        // it can be called after the loop's reference is gone.
        auto *mark = new ui::KitLabel(
            attachment.isValid ? u"✓"_s : u"✕"_s,
            [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
            [valid = attachment.isValid](const QWidget *w) {
                return valid ? ui::appUiColorsOf(w).textSuccess : ui::appUiColorsOf(w).textError;
            },
            row);
        mark->setObjectName(attachment.isValid ? u"withinLimit"_s : u"overLimit"_s);
        line->addWidget(mark);
        auto *remove = ui::PriorityButton::iconOnly({}, ui::PriorityButtonSize::small,
                                                    ui::PriorityButtonStyle::secondary, row);
        remove->setIconGlyph(ui::KelvaraIcons::trash);
        remove->setObjectName(u"removeAttachment"_s);
        // The id is captured rather than the position, so the tap removes the right file even if
        // the list has shifted.
        remove->setOnTap(
            [this, id = attachment.id] { m_services.bloc->add(event::RemoveAttachmentById{id}); });
        line->addWidget(remove);
        column->addWidget(row);
    }
    m_attachments->setVisible(!state.attachments.isEmpty());
}

void FeedbackPage::react(const models::FeedbackBlocState &previous,
                         const models::FeedbackBlocState &state)
{
    const auto &texts = textsOf<FeedbackTexts>(this);
    // Adding or removing a file changes the running size total, so the marks are computed again.
    // The check alters only isValid, so the count stays the same in the state it emits and no
    // second check follows.
    if (previous.attachments.size() != state.attachments.size())
        m_services.bloc->add(event::CheckFileSizeLimit{});
    if (previous.attachmentsStatus != state.attachmentsStatus && isFailed(state.attachmentsStatus))
        ui::showInAppNotification(this, texts.fileLimitTitle, core::NotificationKind::critical,
                                  {.description = texts.fileLimitDescription});
    // Changes of tags, rating or attachments end here, so a failure still held in the state does
    // not open its dialog again.
    if (previous.status == state.status)
        return;
    if (isSucceeded(state.status)) {
        showThanks();
        return;
    }
    if (const Failure *failure = failureIn(state.status)) {
        // Retry is offered for the other failures. Its callback can run after the page is gone, so
        // it holds a QPointer, which is null by then.
        ui::ErrorDialogOptions options;
        // The server's refusal of the pictures is not mended by sending them again.
        if (!failure->is<InvalidPhotoDimensionsFailure>())
            options.onRetry = [page = QPointer(this)] {
                if (page)
                    page->sendReport();
            };
        ui::showErrorDialog(this, failureMessage(*failure, languageOf(this)), std::move(options));
    }
}

void FeedbackPage::showThanks()
{
    m_form->hide();
    m_thanks->show();
    DelayTimer::singleShot(std::chrono::milliseconds(kCloseAfterSuccessMs), this,
                           [this] { leave(); });
}

void FeedbackPage::leave()
{
    if (m_closing)
        return;
    // Set before anything is called, so that close() runs once even when the timer, a button or
    // close() itself leads back here.
    m_closing = true;
    if (m_last && isLoading(m_last->status))
        m_services.bloc->add(event::CancelRequest{});
    if (m_services.close)
        m_services.close();
}

} // namespace kelvara::feedback
