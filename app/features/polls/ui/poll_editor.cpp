/*
 * Shows the draft of a poll and turns taps and typing into events for the holder, without changing
 * the draft itself. PollEditor builds its columns and footer once and then watches the holder;
 * each state goes through render, which reuses question cards by id, hands each card its question
 * through present, and then updates the settings. A card compares a field's text with the question
 * it last received before sending an event, so text written from a state does not come back as an
 * edit.
 */
#include "features/polls/ui/poll_editor.h"

#include "base/failures/failure.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/polls/domain/poll_texts.h"
#include "features/polls/ui/height_tween.h"
#include "features/polls/ui/poll_widgets.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::polls {

namespace ev = models::create_poll_event;
using Style = ui::PriorityButtonStyle;
using Size = ui::PriorityButtonSize;

namespace {

ui::PriorityButton *iconButton(const QString &asset, const QString &name)
{
    auto *button = ui::PriorityButton::iconOnly(asset, Size::large, Style::primaryInvert);
    button->setObjectName(name);
    return button;
}

// Replaces the field's text only when it differs, so typing keeps its caret.
void showText(ui::AppTextField *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// One question: its field with the delete and menu buttons, and its answer rows.
class PollQuestionCard final : public QWidget {
public:
    // Builds the fixed parts only. The numbered title, the error text and the answer rows are
    // filled in by the first present call.
    PollQuestionCard(CreatePollHolder *holder, const models::PollQuestionEntity &question)
        : m_holder(holder)
        , m_question(question)
        , m_title(pollLabel({}, LabelLook::title, u"questionTitle"_s))
        , m_field(new ui::AppTextField({.maxLength = PollEditor::kMaxLength}))
        , m_delete(iconButton(u"assets/new_icons/size20/ic_trash.svg"_s, u"deleteQuestion"_s))
        , m_answers(new QVBoxLayout)
        , m_addAnswer(new ui::PriorityButton({}, Size::small, Style::secondary))
    {
        setObjectName(u"questionCard"_s);
        // All cards share one object name, so this property tells them apart.
        setProperty("questionId", question.id);
        const auto &t = textsOf<PollTexts>(this);
        m_field->setObjectName(u"questionField"_s);
        m_field->setHint(t.questionHint);
        // Set before the signal is connected, so filling the field sends no event.
        m_field->setText(question.question);
        connect(m_field, &ui::AppTextField::textChanged, this, [this](const QString &text) {
            // When present writes the field, m_question already holds the same text and nothing is
            // sent; typing makes the two differ.
            if (text != m_question.question)
                m_holder->add(ev::EnteringQuestion{m_question, text});
        });
        // m_question is read at the tap, not now, so the event carries the question as last
        // presented.
        m_delete->setOnTap([this] { m_holder->add(ev::DeleteQuestion{m_question}); });
        m_field->addTrailing(m_delete);
        m_menu = new ui::PopupMenuPanel(
            [](bool open) {
                auto *button = iconButton(u"assets/new_icons/size20/ic_ellipsis_vertical.svg"_s,
                                          u"questionMenu"_s);
                button->setActive(open);
                button->setOnTap([] {}); // the panel takes the taps; this keeps the full look
                return button;
            },
            menuEntries(), [this](const QVariant &value) { choose(value.toInt()); },
            {.menuWidth = 308});
        m_field->addTrailing(m_menu);

        m_addAnswer->setObjectName(u"addAnswer"_s);
        m_addAnswer->setLabel(t.addAnswer);
        m_addAnswer->setIconAsset(u"assets/new_icons/size20/ic_plus.svg"_s);
        m_addAnswer->setOnTap([this] { m_holder->add(ev::AddAnswer{m_question}); });
        m_answers->setContentsMargins(0, 0, 0, 0);
        m_answers->setSpacing(16);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_title);
        layout->addSpacing(8);
        layout->addWidget(m_field);
        layout->addSpacing(16);
        layout->addLayout(m_answers);
        layout->addSpacing(16);
        layout->addWidget(m_addAnswer, 0, Qt::AlignLeft);
        // No answer count equals -1, so the first present builds the rows.
        m_rowsFor = -1;
        // Eases the card's height when rows or error texts come and go; the card is its parent and
        // deletes it.
        new HeightTween(this, 200ms);
    }

    // Brings the card to a new state of its question. number is the position counted from 1, and
    // canDelete is false for the only question left.
    void present(const models::PollQuestionEntity &question, int number, bool canDelete)
    {
        const auto &t = textsOf<PollTexts>(this);
        // Has to come before the fields are written: their textChanged handlers compare with
        // m_question, and an old copy would make the new text look like typing.
        m_question = question;
        m_title->setText(t.question + u' ' + QString::number(number));
        showText(m_field, question.question);
        // Passing nullopt clears an error shown for an earlier state.
        m_field->setErrorText(question.failure ? std::optional(t.questionRequired) : std::nullopt);
        m_delete->setVisible(canDelete);
        // The button is hidden once the question has kMaxAnswers answers, so the card asks for no
        // more.
        m_addAnswer->setVisible(question.answers.size() < PollEditor::kMaxAnswers);
        // The entries hold copies of the question's flags, so they are made anew for each state to
        // keep the check marks and the switch right.
        m_menu->setEntries(menuEntries());
        // Typing leaves the count unchanged, so the rows, and with them the caret, stay.
        if (m_rowsFor != question.answers.size())
            rebuildAnswers();
        // Row k shows answer k. The second bound keeps m_rows.at in range should the two counts
        // ever differ.
        for (qsizetype k = 0; k < question.answers.size() && k < qsizetype(m_rows.size()); ++k) {
            const auto &answer = question.answers.at(k);
            auto *field = m_rows.at(k);
            field->setProperty("answerId", answer.id);
            showText(field, answer.text);
            field->setErrorText(answer.failure ? std::optional(t.mustBeFilled) : std::nullopt);
        }
    }

private:
    // Describes the menu from m_question. The values 0, 1 and 2 are what choose receives for
    // single answer, multiple answers and required. Each makeView captures its label and flag by
    // value, so it does not depend on m_question still being the same when it is called.
    std::vector<ui::MenuEntry> menuEntries() const
    {
        const auto &t = textsOf<PollTexts>(this);
        const bool multi = m_question.isMultiAnswersType;
        const bool required = m_question.isRequiredQuestion;
        return {
            ui::MenuHeaderEntry{.makeView =
                                    [label = t.singleAnswer, multi] {
                                        // The two answer types mirror one flag: this item is
                                        // checked exactly when the one for multiple answers is
                                        // not.
                                        auto *item = new ui::CheckmarkItem(label, !multi, 56);
                                        item->setObjectName(u"singleAnswer"_s);
                                        item->setAttribute(Qt::WA_TransparentForMouseEvents);
                                        // The cast makes the lambda return QWidget * instead of
                                        // the deduced CheckmarkItem *.
                                        return static_cast<QWidget *>(item);
                                    },
                                .value = 0},
            ui::MenuHeaderEntry{.makeView =
                                    [label = t.multipleAnswers, multi] {
                                        auto *item = new ui::CheckmarkItem(label, multi, 56);
                                        item->setObjectName(u"multipleAnswers"_s);
                                        item->setAttribute(Qt::WA_TransparentForMouseEvents);
                                        return static_cast<QWidget *>(item);
                                    },
                                .value = 1},
            ui::MenuHeaderEntry{.makeView =
                                    [label = t.requiredQuestion, required] {
                                        auto *row = ui::makeSwitchRow(label, {}, required, {});
                                        row->setObjectName(u"requiredQuestion"_s);
                                        // The menu row takes the tap, also on the switch.
                                        row->setAttribute(Qt::WA_TransparentForMouseEvents);
                                        return row;
                                    },
                                .value = 2},
        };
    }

    void choose(int entry)
    {
        // Entry 2 names no target value, while entries 0 and 1 send the wanted type along: 0 gives
        // false for a single answer, 1 gives true for multiple answers.
        if (entry == 2)
            m_holder->add(ev::ToggleRequiredQuestion{m_question});
        else
            m_holder->add(ev::ToggleAnswerType{m_question, entry == 1});
    }

    // A copy: adding an event publishes the holder's next state at once, which replaces
    // m_question and the answers a loop over it would still be reading.
    [[nodiscard]] std::optional<models::PollAnswerEntity> answerWithId(const QString &id) const
    {
        for (const auto &a : m_question.answers)
            if (a.id == id)
                return a;
        // The question no longer has this answer; the callers then send no event.
        return std::nullopt;
    }

    // The rows are made again when the number of answers changes.
    void rebuildAnswers()
    {
        // The parent is the row widget made below, which holds the field together with its delete
        // button, so the whole row goes and not just the field.
        for (auto *row : m_rows)
            discard(row->parentWidget());
        m_rows.clear();
        const auto &t = textsOf<PollTexts>(this);
        // Two answers are the least a question can be cut down to here. Going from 2 to 3 gives
        // every row a delete button, and going back takes them all away, which is why all rows are
        // remade and not just one added or removed.
        const bool trash = m_question.answers.size() > 2;
        for (qsizetype k = 0; k < m_question.answers.size(); ++k) {
            const auto &answer = m_question.answers.at(k);
            auto *holderRow = new QWidget;
            auto *rowLayout = new QHBoxLayout(holderRow);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            // The number is fixed in the label when the field is made. After the second of four
            // answers is deleted, the former third has to read 2, which the rebuild takes care of.
            auto *field = new ui::AppTextField({.label = t.answer + u' ' + QString::number(k + 1),
                                                .hint = t.answerHint,
                                                .maxLength = PollEditor::kMaxLength});
            field->setObjectName(u"answerField"_s);
            // As with the question field, the text is set before connecting so that it is not
            // reported as an edit.
            field->setText(answer.text);
            // The handlers keep the id and look the answer up on each call, because m_question is
            // replaced by every present and a captured answer would go stale.
            const QString id = answer.id;
            connect(field, &ui::AppTextField::textChanged, this, [this, id](const QString &text) {
                // Text equal to the stored answer comes from showText and is dropped.
                if (const auto a = answerWithId(id); a && a->text != text)
                    m_holder->add(ev::EnteringAnswer{m_question, *a, text});
            });
            if (trash) {
                auto *del =
                    iconButton(u"assets/new_icons/size20/ic_trash.svg"_s, u"deleteAnswer"_s);
                del->setOnTap([this, id] {
                    if (const auto a = answerWithId(id))
                        m_holder->add(ev::DeleteAnswer{m_question, *a});
                });
                field->addTrailing(del);
            }
            rowLayout->addWidget(field);
            m_answers->addWidget(holderRow);
            m_rows.push_back(field);
        }
        // Remembered so that present can tell when the count has changed.
        m_rowsFor = m_question.answers.size();
    }

    // Used by all the card's handlers and not deleted here, so it has to outlive the card.
    CreatePollHolder *m_holder;
    // A copy of the question as last presented: events carry it and the typing handlers compare
    // with it.
    models::PollQuestionEntity m_question;
    ui::KitLabel *m_title;
    ui::AppTextField *m_field;
    ui::PriorityButton *m_delete;
    ui::PopupMenuPanel *m_menu = nullptr;
    QVBoxLayout *m_answers;
    ui::PriorityButton *m_addAnswer;
    // The answer fields in the order shown; the layout's row widgets are their parents.
    std::vector<ui::AppTextField *> m_rows;
    qsizetype m_rowsFor;
};

// Builds all controls with neutral starting values; the draft's own values arrive through render.
PollEditor::PollEditor(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_cards(new QVBoxLayout)
    , m_addQuestion(new ui::PriorityButton({}, Size::medium, Style::primaryInvert))
    , m_start(new ui::PriorityButton({}, Size::large, Style::primary))
    , m_startFailure(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textError; }))
    , m_duration(nullptr)
    , m_audience(nullptr)
    , m_canChange(new ui::StandardSwitch(false))
    , m_anonymous(new ui::StandardSwitch(false))
{
    setObjectName(u"pollEditor"_s);
    setMaximumWidth(1088);
    const auto &t = textsOf<PollTexts>(this);

    auto *title = pollLabel(t.createSurvey, LabelLook::heading, u"editorTitle"_s);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24);
    close->setObjectName(u"editorClose"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    close->setOnTap([this] {
        // The close function is optional; without it the tap does nothing.
        if (m_services.close)
            m_services.close();
    });
    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(close);

    // Questions column.
    auto *questions = new QWidget;
    auto *questionsLayout = new QVBoxLayout(questions);
    questionsLayout->setContentsMargins(0, 0, 0, 0);
    questionsLayout->setSpacing(24);
    m_cards->setSpacing(24);
    m_cards->setContentsMargins(0, 0, 0, 0);
    questionsLayout->addLayout(m_cards);
    m_addQuestion->setObjectName(u"addQuestion"_s);
    m_addQuestion->setLabel(t.addQuestion);
    m_addQuestion->setIconAsset(u"assets/new_icons/size20/ic_plus.svg"_s);
    m_addQuestion->setOnTap([this] { m_services.create->add(ev::AddQuestion{}); });
    questionsLayout->addWidget(m_addQuestion, 0, Qt::AlignLeft);
    questionsLayout->addStretch(1);
    // Smooths the column's height when whole cards are added or removed. The column is its parent
    // and deletes it.
    new HeightTween(questions, 300ms);

    // Settings column.
    auto *settings = new QWidget;
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->setSpacing(0);
    settingsLayout->addWidget(pollLabel(t.settings, LabelLook::title, u"settingsTitle"_s));
    settingsLayout->addSpacing(24);
    std::vector<ui::DropdownItem> durations{
        {.value = int(models::PollDurations::without), .label = t.noTimer}};
    // The item's value is the enumerator as an int, and the paired number only makes the label:
    // min5 is listed as 5 followed by the minutes suffix.
    for (const auto &[d, minutes] :
         {std::pair{models::PollDurations::min1, 1}, std::pair{models::PollDurations::min2, 2},
          std::pair{models::PollDurations::min5, 5}, std::pair{models::PollDurations::min10, 10}})
        durations.push_back({.value = int(d), .label = QString::number(minutes) + t.minutesSuffix});
    m_duration = new ui::AppDropdown(durations, int(models::PollDurations::without), {});
    m_duration->setObjectName(u"durationDropdown"_s);
    m_duration->setOnChanged([this](const QVariant &value) {
        m_services.create->add(ev::SetDuration{models::PollDurations(value.toInt())});
    });
    settingsLayout->addWidget(m_duration);
    settingsLayout->addSpacing(12);
    using models::PollTargetGroup;
    // Asked once, while the editor is built, so the list of audiences stays fixed afterwards.
    // Without the function the meeting counts as no webinar.
    const bool webinar = m_services.isWebinar && m_services.isWebinar();
    std::vector<ui::DropdownItem> audiences{
        {.value = int(PollTargetGroup::all), .label = t.forEveryone}};
    // A webinar offers everyone, listeners, or listeners and speakers; another meeting offers
    // everyone or speakers.
    if (webinar) {
        audiences.push_back({.value = int(PollTargetGroup::listeners), .label = t.forListeners});
        audiences.push_back({.value = int(PollTargetGroup::listenersAndSpeakers),
                             .label = t.forSpeakersAndListeners});
    } else {
        audiences.push_back({.value = int(PollTargetGroup::speakers), .label = t.forSpeakers});
    }
    // Starts at all, the one audience both lists contain.
    m_audience = new ui::AppDropdown(audiences, int(PollTargetGroup::all), {});
    m_audience->setObjectName(u"audienceDropdown"_s);
    m_audience->setOnChanged([this](const QVariant &value) {
        m_services.create->add(ev::SetTargetGroup{models::PollTargetGroup(value.toInt())});
    });
    settingsLayout->addWidget(m_audience);
    settingsLayout->addSpacing(4);
    m_canChange->setObjectName(u"canChangeSwitch"_s);
    // The switch's new value is ignored: the event asks for a toggle, and renderSettings then sets
    // the switch to what the state says.
    m_canChange->setOnChanged(
        [this](bool) { m_services.create->add(ev::ToggleCanChangeAnswer{}); });
    settingsLayout->addWidget(ui::makeSwitchRow(t.canChangeAnswer, {}, m_canChange));
    settingsLayout->addSpacing(4);
    m_anonymous->setObjectName(u"anonymousSwitch"_s);
    m_anonymous->setOnChanged([this](bool) { m_services.create->add(ev::ToggleAnonQuestion{}); });
    settingsLayout->addWidget(ui::makeSwitchRow(t.anonymousVoting, {}, m_anonymous));
    settingsLayout->addStretch(1);

    auto *body = new QWidget;
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(24);
    // The tween fixes the height of the questions column, and a layout centres a widget that may
    // not fill its cell; AlignTop keeps the column at the top when the settings are taller. The
    // width is shared 3 to 2.
    bodyLayout->addWidget(questions, 3, Qt::AlignTop);
    bodyLayout->addWidget(settings, 2);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"editorScroll"_s);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar);
    // Makes the body follow the viewport's width, so that the two columns fill it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // Viewport and body stay unfilled so that the panel drawn in paintEvent shows through. For the
    // body this has to follow setWidget, which turns its autoFillBackground on.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    m_start->setObjectName(u"startPoll"_s);
    m_start->setLabel(t.startSurvey);
    m_start->setOnTap([this] {
        // The event is built at the tap, so it carries what startParams returns at that moment;
        // without the function the tap does nothing.
        if (m_services.startParams)
            m_services.create->add(m_services.startParams());
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(24);
    layout->addLayout(header);
    layout->addWidget(scroll, 1);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(16);
    m_startFailure->setObjectName(u"startFailure"_s);
    // With its width hint ignored, a long message takes the space left beside the button instead
    // of widening the editor.
    m_startFailure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_startFailure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(m_startFailure, 1);
    footer->addWidget(m_start);
    layout->addLayout(footer);

    // Comes last, so that the first state to arrive finds every control built, including the
    // dropdowns that begin as null.
    m_services.create->watch(this, [this](const models::CreatePollState &state) { render(state); });
}

// Opens the editor in a popup at the anchor. The editor needs its close function before the popup
// exists, so the function captures a shared, still empty pointer that is filled once show returns.
ui::AnchoredPopup *PollEditor::openAnchored(QWidget *anchor, Services services)
{
    // The shared_ptr lets the close function see the later assignment, and the QPointer turns null
    // if the popup is destroyed first.
    auto popup = std::make_shared<QPointer<ui::AnchoredPopup>>();
    auto outerClose = std::move(services.close);
    // Wraps the caller's close, moved out above so that this assignment does not lose it. The
    // popup closes first, then the caller is told; the close button and a successful start both
    // take this path.
    services.close = [popup, outerClose] {
        if (*popup)
            (*popup)->closeWith(std::nullopt);
        if (outerClose)
            outerClose();
    };
    auto *editor = new PollEditor(std::move(services));
    *popup = ui::AnchoredPopup::show(anchor, editor, std::nullopt, 0, anchor, {});
    return *popup;
}

void PollEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Read from the theme at each paint, so a repaint after a theme change uses the new colour.
    p.setBrush(ui::appUiColorsOf(this).backgroundRaised);
    p.drawRoundedRect(QRectF(rect()), 24, 24);
}

void PollEditor::render(const models::CreatePollState &state)
{
    // Taken from the previous state before m_shown is replaced below. With no state shown yet it
    // is false.
    const bool wasSuccess =
        m_shown && std::holds_alternative<RequestSuccess>(m_shown->createPollStatus);
    const bool success = std::holds_alternative<RequestSuccess>(state.createPollStatus);

    // Cards are keyed by question id, so a field keeps its caret while its card stays.
    QMap<QString, PollQuestionCard *> kept;
    for (const auto &question : state.questions) {
        // take removes each reused card from the old map, so only cards without a question are
        // left there. With cards a, b, c and questions a, c, d, cards a and c stay, d is made and
        // b is discarded.
        auto *card = m_byId.take(question.id);
        if (!card)
            card = new PollQuestionCard(m_services.create, question);
        kept.insert(question.id, card);
    }
    for (auto *gone : std::as_const(m_byId))
        discard(gone);
    m_byId = kept;
    for (qsizetype k = 0; k < state.questions.size(); ++k) {
        auto *card = m_byId.value(state.questions.at(k).id);
        // Inserting each card again puts the layout in the order of the questions. removeWidget
        // only takes the card out of the layout; the widget itself lives on.
        m_cards->removeWidget(card);
        m_cards->insertWidget(int(k), card);
        // With a single question the delete button is hidden, so the last one cannot be removed
        // from here.
        card->present(state.questions.at(k), int(k + 1), state.questions.size() > 1);
    }
    m_addQuestion->setVisible(state.questions.size() < kMaxQuestions);
    m_start->setBusyState(std::holds_alternative<RequestLoading>(state.createPollStatus));
    // A refused start keeps the draft and says why; the button can be pressed again.
    const auto *refused = std::get_if<RequestFailure>(&state.createPollStatus);
    // Any state other than a failure sets an empty text, which clears an earlier refusal when the
    // start is tried again.
    m_startFailure->setText(refused && refused->failure
                                ? failureMessage(*refused->failure, languageOf(this))
                                : QString());
    renderSettings(state);
    // Stored only after renderSettings, which compares the new state with the previous one held
    // here.
    m_shown = state;
    // Only the step into success closes the editor; a further state that is still successful does
    // not call close again. It stands last because closing may take down the popup that holds this
    // editor.
    if (success && !wasSuccess && m_services.close)
        m_services.close();
}

void PollEditor::renderSettings(const models::CreatePollState &state)
{
    // A dropdown is set on the first state and then only when the draft's value changes, so states
    // caused by typing leave it alone.
    if (!m_shown || m_shown->durations != state.durations)
        m_duration->setValue(int(state.durations));
    if (!m_shown || m_shown->targetGroup != state.targetGroup)
        m_audience->setValue(int(state.targetGroup));
    // Switches are compared by their own value, not by the last state: one that stands at true
    // while the draft says false is set back.
    if (m_canChange->value() != state.isCanChangeAnswer)
        m_canChange->setValue(state.isCanChangeAnswer);
    if (m_anonymous->value() != state.isAnonymous)
        m_anonymous->setValue(state.isAnonymous);
}

} // namespace kelvara::polls
