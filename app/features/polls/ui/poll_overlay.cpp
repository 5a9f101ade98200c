/*
 * Draws the poll card over the stage and turns the user's taps into events for the poll holder or
 * into moves between pages. Each state from the holder enters through take, which either asks the
 * frame pacer for an update of the counts or lets render rebuild the page. render picks the kind
 * of content, settles the route stack, slides the card in or out and swaps in the page from
 * buildPage. Both drawing paths store the state they drew in m_drawn, and the next state is
 * compared with it to choose the path.
 */
#include "features/polls/ui/poll_overlay.h"

#include "core/texts/texts_table.h"
#include "features/polls/domain/poll_texts.h"
#include "features/polls/state/poll_countdown.h"
#include "features/polls/ui/countdown_text.h"
#include "features/polls/ui/poll_widgets.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/painting/frame_pacer.h"
#include "ui_kit/painting/look_cache.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

namespace ev = models::poll_event;
using models::PollStateStatus;
using Style = ui::PriorityButtonStyle;

namespace {

constexpr int kRadius = 32;

// The rounded card; its content is clipped to the corners.
class PollCard final : public QWidget {
public:
    // The size is the parent's at creation; PollOverlay::resizeEvent keeps it in step afterwards.
    // The layout installs itself on the card, and render later reaches it through layout(), so it
    // must exist before the first page is placed.
    explicit PollCard(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"pollCard"_s);
        setFixedSize(parent->size());
        new QVBoxLayout(this);
        layout()->setContentsMargins(24, 0, 24, 24);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The mask depends on the size, so it is built again on each resize. It cuts off child
        // widgets at the corners, which the painted background alone would not do, and the cut
        // corners take no mouse events.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *) override
    {
        // Live counts repaint parts of the card every frame: its rounded shape is filled once.
        const QPixmap &picture =
            m_look.pictureOf(*this, ui::appUiColorsOf(this).cardBackground, [this](QPainter &p) {
                p.setPen(Qt::NoPen);
                p.setBrush(ui::appUiColorsOf(this).cardBackground);
                p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
            });
        QPainter(this).drawPixmap(0, 0, picture);
    }

private:
    ui::LookCache<QColor> m_look;
};

// A state without a poll reads as one shared empty poll, so callers can look at questions and
// settings without a null check. The reference may point into the state and must not be kept
// longer than it.
const models::PollEntity &pollOf(const models::PollState &state)
{
    static const models::PollEntity empty;
    return state.statePoll ? *state.statePoll : empty;
}

// Gives a copy of the question under the cursor, or nothing when the index is outside the list.
// With no questions, index 0 already fails the test 0 >= 0.
std::optional<models::PollQuestionEntity> currentQuestion(const models::PollState &state)
{
    const auto &questions = pollOf(state).questions;
    if (state.selectedQuestionIndex < 0 || state.selectedQuestionIndex >= questions.size())
        return std::nullopt;
    return questions.at(state.selectedQuestionIndex);
}

// Returns a block without a parent; the layout it is added to takes it over. The equal stretches
// above and below keep it in the middle of whatever height the page leaves.
QWidget *centredBlock(const QString &iconAsset, const QString &title, const QString &line,
                      const QString &lineName)
{
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto *icon = new ui::SvgIcon(iconAsset, {}, 64);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconAccent; });
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    auto *titleLabel = pollLabel(title, LabelLook::heading, u"pollTitle"_s);
    titleLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(titleLabel);
    auto *lineLabel = pollLabel(line, LabelLook::secondary, lineName);
    lineLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(lineLabel);
    layout->addStretch(1);
    return block;
}

// The poll with every count left out: what its pages show besides the votes.
models::PollEntity withoutCounts(models::PollEntity poll)
{
    for (auto &question : poll.questions) {
        // The poll was passed by value, so the zeroes land in a copy. A count field added to the
        // entity must be cleared here too, or each vote would look like a change of the page and
        // rebuild it.
        question.totalVotes = question.totalVotedUsers = 0;
        for (auto &answer : question.answers)
            answer.votes = 0;
    }
    return poll;
}

// Compares the status, the cursor and the poll with its counts cleared. A vote that takes an
// answer from 3 to 4 gives true, and so do two equal states; a newly selected answer or a missing
// poll gives false and leads to a full render.
bool onlyCountsDiffer(const models::PollState &drawn, const models::PollState &next)
{
    return drawn.pollStateStatus == next.pollStateStatus &&
           drawn.selectedQuestionIndex == next.selectedQuestionIndex && drawn.statePoll &&
           next.statePoll && withoutCounts(*drawn.statePoll) == withoutCounts(*next.statePoll);
}

// The object name is more than a label: renderCounts finds the question pages by the name they are
// given here.
QWidget *column(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return page;
}

} // namespace

PollOverlay::PollOverlay(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_slide(new QPropertyAnimation(this))
{
    setObjectName(u"pollOverlay"_s);
    // A stage too small for the whole card gives it the room there is.
    setMaximumSize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    m_slide->setPropertyName("pos");
    m_slide->setDuration(kSlideMs);
    // The state is read and compared again when the frame runs, because it may have moved on since
    // the request. Several votes between two frames are thus drawn once, with the latest numbers.
    m_frames = new ui::FramePacer(this, [this] {
        const models::PollState &state = m_services.poll->state();
        if (m_drawn && onlyCountsDiffer(*m_drawn, state))
            renderCounts(state);
        else
            render(state);
    });
    // The holder says when the time starts to run, and render stops it when the poll is aborted or
    // ended. The countdown is optional, so it is checked before each use.
    m_services.poll->effects(this, [this](const models::PollEffect &effect) {
        if (const auto *timer = std::get_if<models::poll_effect::StartTimer>(&effect);
            timer && m_services.countdown)
            m_services.countdown->start(timer->timer);
    });
    // Subscribed after m_frames is created, since take and render both use it.
    m_services.poll->watch(this, [this](const models::PollState &state) { take(state); });
    // The card's page is drawn again in the new language, where the user is.
    onLanguageChange(this, [this] {
        if (m_card)
            render(m_services.poll->state());
    });
}

// A pure change of counts waits for the next frame; any other change is drawn at once. m_drawn is
// left alone while waiting, so later states are still compared with what is on screen. Before the
// first drawing it is empty and render runs.
void PollOverlay::take(const models::PollState &state)
{
    if (m_drawn && onlyCountsDiffer(*m_drawn, state)) {
        m_frames->request();
        return;
    }
    render(state);
}

void PollOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A card on its way out is no longer m_card and keeps the size it had.
    if (m_card)
        m_card->setFixedSize(size());
}

// m_slide moves a card in; the way out has its own animation in slideOut and does not count as
// sliding here.
bool PollOverlay::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

void PollOverlay::finishAnimations()
{
    // Setting the time to the full duration puts the card at its end position and ends the
    // animation, so it leaves no half-way position behind.
    if (isSliding())
        m_slide->setCurrentTime(m_slide->duration());
}

// Goes back to the first page for the current state. The card itself stays when the poll id is the
// same, so nothing slides in a second time.
void PollOverlay::refresh()
{
    m_routes.clear();
    m_content = Content::none;
    render(m_services.poll->state());
}

PollOverlay::Content PollOverlay::contentOf(const models::PollState &state) const
{
    // Tested before the status: an aborted or ended poll without questions also counts as no
    // content, and the card slides out.
    if (state.pollStateStatus == PollStateStatus::initial || pollOf(state).questions.isEmpty())
        return Content::none;
    switch (state.pollStateStatus) {
    case PollStateStatus::aborted:
        return Content::aborted;
    case PollStateStatus::ended:
    case PollStateStatus::answeredOnAllQuestions:
        return Content::completed;
    // Every status not named above is drawn as a running poll, showResults among them.
    default:
        return Content::running;
    }
}

// Needs both callbacks to judge the participant. If either is unset, the user counts as inside
// just for a poll aimed at all.
bool PollOverlay::inAudience(const models::PollState &state) const
{
    const auto audience = pollOf(state).settings.audience;
    if (m_services.inAudience && m_services.participant)
        return m_services.inAudience(audience, m_services.participant());
    return audience == models::PollTargetGroup::all;
}

// The order of the tests matters. One answered question leads straight to the questions, even for
// someone outside the audience; then the audience gets the start prompt; then a moderator outside
// the audience goes to the questions to follow the results. Anybody else has no route.
std::optional<PollOverlay::Route> PollOverlay::firstRoute(const models::PollState &state) const
{
    const auto &questions = pollOf(state).questions;
    if (std::any_of(questions.begin(), questions.end(), [](const auto &q) { return q.isAnswered; }))
        return Route::answering;
    if (inAudience(state))
        return Route::startPrompt;
    if (m_services.participant && isPollModerator(m_services.participant()))
        return Route::answering;
    return std::nullopt;
}

// Writes new numbers into the widgets already on the card instead of building the page again. They
// are found by object name and by the questionId and answerId properties, so those must match what
// buildAnswering and the result rows set, or the counts stand still. Questions still showing
// options have no result rows and are passed over.
void PollOverlay::renderCounts(const models::PollState &state)
{
    // Stored even when there is no card, so the next state is compared with this one.
    m_drawn = state;
    m_frames->ran();
    if (!m_card)
        return;
    // Only the results and the voted line show counts; the rest of the page stays as built.
    if (auto *voted = m_card->findChild<ui::KitLabel *>(u"pollVoted"_s)) {
        const auto question = currentQuestion(state);
        voted->setText(votedCountText(this, question ? question->totalVotedUsers : 0));
    }
    for (const auto &question : pollOf(state).questions) {
        for (auto *page : m_card->findChildren<QWidget *>(u"pollQuestion"_s)) {
            if (page->property("questionId").toString() != question.id)
                continue;
            for (auto *row : page->findChildren<QWidget *>(u"answerResult"_s))
                for (const auto &answer : question.answers)
                    if (row->property("answerId").toString() == answer.id)
                        showAnswerVotes(row, answer.votes);
        }
    }
}

void PollOverlay::render(const models::PollState &state)
{
    // Reported to the pacer here as well, because render is often called directly and not from a
    // requested frame.
    m_frames->ran();
    m_drawn = state;
    // The countdown ends with the poll; its text follows at the next rebuild.
    if (state.pollStateStatus != m_lastStatus && m_services.countdown &&
        (state.pollStateStatus == PollStateStatus::aborted ||
         state.pollStateStatus == PollStateStatus::ended))
        m_services.countdown->stop();
    // Updated after the test above, so stop is called on entering aborted or ended and not again
    // on each later render with the same status.
    m_lastStatus = state.pollStateStatus;

    const Content content = contentOf(state);
    // Over the stage the pointer reaches the tiles beneath while no card shows.
    setAttribute(Qt::WA_TransparentForMouseEvents, content == Content::none);
    if (content == Content::none) {
        m_content = content;
        m_routes.clear();
        slideOut();
        return;
    }
    const QString id = pollOf(state).id;
    // Worked out before m_pollId is overwritten below. Another poll id means a new card even while
    // one is showing, and the routes opened for the old poll are dropped with it.
    const bool newCard = !m_card || id != m_pollId;
    if (content != m_content || newCard)
        m_routes.clear();
    if (content == Content::running) {
        // The first page follows the state (an answer, the audience, the role); the pages
        // opened above it stay.
        const auto first = firstRoute(state);
        if (!first) {
            m_routes.clear();
        } else if (m_routes.empty() || m_routes.front() != *first) {
            // The start prompt does not come back once the user has gone past it: a changed
            // decision leaves no question answered, and the user stays where they are.
            const bool pastPrompt = *first == Route::startPrompt && !m_routes.empty();
            if (!pastPrompt) {
                // Drops the pages below the new first page and keeps those above it. After the
                // first answer, [startPrompt, answering, confirmEnd] becomes [answering,
                // confirmEnd], so an open confirmation survives. If the new first page is not in
                // the stack, as with [startPrompt] alone, everything is erased and the page is
                // pushed.
                const auto kept = std::find(m_routes.begin(), m_routes.end(), *first);
                m_routes.erase(m_routes.begin(), kept);
                if (m_routes.empty())
                    m_routes.push_back(*first);
            }
        }
    }
    // Both members are set before buildPage, which chooses the page from m_content and the route
    // stack and not from the status.
    m_content = content;
    m_pollId = id;
    if (newCard) {
        if (m_card)
            discard(m_card);
        m_card = new PollCard(this);
        // Put outside the left edge before it is shown, so the card is not seen at its final place
        // before the slide starts.
        m_card->move(-kWidth, 0);
        m_card->show();
        slideIn();
    }
    auto *layout = m_card->layout();
    // takeAt hands over the layout item but not the widget in it, so the two are disposed of
    // separately.
    while (auto *item = layout->takeAt(0)) {
        if (auto *w = item->widget())
            discard(w);
        delete item;
    }
    QWidget *page = buildPage(state);
    layout->addWidget(page);
    // Laid out and shown now, so that the new page is painted in the same frame as the old
    // one leaves, not in one more on the next turn.
    page->show();
    layout->activate();
}

void PollOverlay::slideIn()
{
    // The animation may still be running for the previous card, and Qt does not let the target of
    // a running animation be changed.
    m_slide->stop();
    m_slide->setTargetObject(m_card);
    m_slide->setStartValue(QPoint(-kWidth, 0));
    m_slide->setEndValue(QPoint(0, 0));
    m_slide->start();
}

void PollOverlay::slideOut()
{
    if (!m_card)
        return;
    // The card is let go before it moves. States that arrive during the slide no longer touch it,
    // and a new poll gets its own card while this one is still leaving.
    QWidget *leaving = m_card;
    m_card = nullptr;
    m_pollId.clear();
    m_slide->stop();
    // Owned by the leaving card, so it goes when the card is deleted at the end. It starts from
    // the current position: a card caught half-way in turns back from there without a jump.
    auto *out = new QPropertyAnimation(leaving, "pos", leaving);
    out->setDuration(kSlideMs);
    out->setStartValue(leaving->pos());
    out->setEndValue(QPoint(-kWidth, 0));
    connect(out, &QAbstractAnimation::finished, leaving, &QObject::deleteLater);
    out->start();
    // Renamed so that a search for pollCard does not find the card on its way out.
    leaving->setObjectName(u"pollCardLeaving"_s);
}

// Routes are local to the overlay. The holder hears nothing of them, so the page has to be drawn
// again here from its present state.
void PollOverlay::push(Route route)
{
    m_routes.push_back(route);
    render(m_services.poll->state());
}

void PollOverlay::pop()
{
    // The first page stays in the stack; with one route left, pop just draws it again.
    if (m_routes.size() > 1)
        m_routes.pop_back();
    render(m_services.poll->state());
}

QWidget *PollOverlay::buildPage(const models::PollState &state)
{
    switch (m_content) {
    case Content::aborted:
        return buildClosing(state, true);
    case Content::completed:
        return buildClosing(state, false);
    case Content::none:
        break;
    case Content::running:
        if (m_routes.empty())
            break;
        switch (m_routes.back()) {
        case Route::startPrompt:
            return buildStartPrompt();
        case Route::answering:
            return buildAnswering(state);
        case Route::confirmEnd:
            return buildConfirmEnd();
        }
    }
    // Reached with no content or an empty route stack. render needs a widget to lay out, so it
    // gets a blank one and not null.
    return new QWidget;
}

QWidget *PollOverlay::buildCountdownText()
{
    auto *text = pollLabel({}, LabelLook::title, u"pollCountdown"_s);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    text->setMinimumWidth(90);
    // Run once for the present value and then on each change. Without a countdown or a remaining
    // time the text is empty.
    const auto show = [this, text] {
        const auto remaining =
            m_services.countdown ? m_services.countdown->remaining() : std::optional<int>{};
        text->setText(remaining ? countdownText(*remaining) : QString());
    };
    show();
    if (m_services.countdown)
        connect(m_services.countdown, &PollCountdown::changed, text, show);
    return text;
}

QWidget *PollOverlay::buildStartPrompt()
{
    const auto &t = textsOf<PollTexts>(this);
    auto *page = column(u"pollStartPrompt"_s);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 24, 0, 0);
    bar->addStretch(1);
    bar->addWidget(buildCountdownText());
    // addLayout belongs to the box layouts and not to QLayout; the cast holds because column
    // always installs a QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(bar);
    page->layout()->addWidget(centredBlock(u"assets/new_icons/others/ic_list_text.svg"_s,
                                           t.startSurvey, t.moderatorStarted, u"pollLine"_s));
    // Starting adds no event. The step is remembered in the route stack alone, which is why render
    // takes care not to bring the prompt back.
    page->layout()->addWidget(
        pollButton(t.start, Style::primary, u"pollStart"_s, [this] { push(Route::answering); }));
    return page;
}

QWidget *PollOverlay::buildAnswering(const models::PollState &state)
{
    const auto &t = textsOf<PollTexts>(this);
    const auto &poll = pollOf(state);
    const auto participant =
        m_services.participant ? m_services.participant() : models::ParticipantMeta{};
    const bool moderator = isPollModerator(participant);
    // A moderator the poll is not aimed at: sees results in place of options, may step past
    // required questions and cannot reply.
    const bool outsider = !inAudience(state) && moderator;
    const auto question = currentQuestion(state);
    const int index = state.selectedQuestionIndex;
    const auto count = int(poll.questions.size());

    auto *page = column(u"pollAnswering"_s);
    auto *pageLayout = static_cast<QVBoxLayout *>(page->layout());

    // The top bar: the question cursor and the countdown.
    auto *bar = new QWidget;
    bar->setFixedHeight(76);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(8);
    if (index > 0) {
        auto *left = new ui::SvgIconButton(u"assets/new_icons/size20/ic_chevron_left.svg"_s, 20);
        left->setObjectName(u"pollPrevious"_s);
        left->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        left->setOnTap([this] { m_services.poll->add(ev::PreviousQuestion{}); });
        barLayout->addWidget(left);
    }
    // The cursor counts from zero and the text from one: index 0 of 3 questions shows 1 and 3
    // around the joining word.
    auto *position = pollLabel(QString::number(index + 1) + t.of + QString::number(count),
                               LabelLook::title, u"pollPosition"_s);
    position->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    barLayout->addWidget(position);
    if (question && index + 1 < count) {
        auto *right = new ui::SvgIconButton(u"assets/new_icons/size20/ic_chevron_right.svg"_s, 20);
        right->setObjectName(u"pollNext"_s);
        // A required question without an answer holds the user back: the arrow is shown, but
        // without the tint and the tap action. On the last question, such as index 2 of 3, there
        // is no arrow at all.
        if (!question->isRequiredQuestion || question->isAnswered || outsider) {
            right->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
            right->setOnTap([this] { m_services.poll->add(ev::NextQuestion{}); });
        }
        barLayout->addWidget(right);
    }
    barLayout->addStretch(1);
    barLayout->addWidget(buildCountdownText());
    pageLayout->addWidget(bar);

    // One page per question; only the cursor moves them.
    auto *pages = new QStackedWidget;
    pages->setObjectName(u"pollQuestionPages"_s);
    for (const auto &q : poll.questions) {
        auto *qPage = column(u"pollQuestion"_s);
        // renderCounts matches the page to its question by this property.
        qPage->setProperty("questionId", q.id);
        auto *textRow = new QHBoxLayout;
        textRow->setSpacing(4);
        auto *text = pollLabel(q.question, LabelLook::title, u"pollQuestionText"_s);
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        textRow->addWidget(text);
        if (q.isRequiredQuestion) {
            auto *star = pollLabel(u"*"_s, LabelLook::title, u"pollRequiredMark"_s);
            star->setColour([](const QWidget *w) { return ui::appUiColorsOf(w).textError; });
            star->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            textRow->addWidget(star, 0, Qt::AlignTop);
        }
        textRow->addStretch(1);
        static_cast<QVBoxLayout *>(qPage->layout())->addLayout(textRow);
        // Decided for each question by itself, so answered pages show results while the others
        // still offer their options.
        const bool results = q.isAnswered || outsider;
        for (const auto &answer : q.answers) {
            if (results) {
                qPage->layout()->addWidget(makeAnswerResultRow(answer));
                continue;
            }
            // The answer is captured by value, because the state it was read from may be replaced
            // before the tap. The checkbox's own new value is ignored; the event carries the
            // answer and the holder works out the selection.
            const auto change = [this, answer] { m_services.poll->add(ev::ChangeAnswer{answer}); };
            if (q.isMultiAnswersType) {
                auto *box = new ui::LabeledCheckbox(answer.isSelected, answer.text);
                box->setObjectName(u"pollOption"_s);
                box->setOnChanged([change](bool) { change(); });
                qPage->layout()->addWidget(box);
            } else {
                auto *radio = new ui::RadioOptionRow(answer.isSelected, answer.text);
                radio->setObjectName(u"pollOption"_s);
                radio->setOnTap(change);
                qPage->layout()->addWidget(radio);
            }
        }
        static_cast<QVBoxLayout *>(qPage->layout())->addStretch(1);
        pages->addWidget(qPage);
    }
    // An index outside the pages leaves the stack on its first page.
    if (index >= 0 && index < pages->count())
        pages->setCurrentIndex(index);
    pageLayout->addWidget(pages, 1);

    // The action area.
    if (question) {
        const bool answered = question->isAnswered;
        // The first branch covers a question still open, one whose answer is final and a moderator
        // outside the audience. Only the first of these can get an action, and only once an option
        // is selected; otherwise reply stays empty. An answer that may be changed gets the other
        // button, which takes the vote back through Outvote.
        if (!answered || !poll.settings.allowChangeAnswer || outsider) {
            const bool anySelected = std::any_of(question->answers.begin(), question->answers.end(),
                                                 [](const auto &a) { return a.isSelected; });
            std::function<void()> reply;
            if (!answered && anySelected && !outsider)
                reply = [this, participant] { m_services.poll->add(ev::GiveAnswer{participant}); };
            pageLayout->addWidget(pollButton(answered ? t.answerSelected : t.reply, Style::primary,
                                             u"pollReply"_s, reply));
        } else {
            pageLayout->addWidget(pollButton(t.changeDecision, Style::primary,
                                             u"pollChangeDecision"_s,
                                             [this] { m_services.poll->add(ev::Outvote{}); }));
        }
    }
    if (moderator) {
        // A moderator is asked to confirm first, whereas the participant's button below adds
        // EndPoll directly.
        pageLayout->addWidget(pollButton(t.endSurvey, Style::primaryInvert, u"pollEndSurvey"_s,
                                         [this] { push(Route::confirmEnd); }));
        // Its object name is how renderCounts finds this line to update the number.
        auto *voted = pollLabel(votedCountText(this, question ? question->totalVotedUsers : 0),
                                LabelLook::secondary, u"pollVoted"_s);
        voted->setAlignment(Qt::AlignHCenter);
        pageLayout->addWidget(voted);
    } else if (state.pollStateStatus == PollStateStatus::showResults) {
        pageLayout->addWidget(pollButton(t.endSurvey, Style::primaryInvert, u"pollEndSurvey"_s,
                                         [this] { m_services.poll->add(ev::EndPoll{}); }));
    }
    return page;
}

QWidget *PollOverlay::buildConfirmEnd()
{
    const auto &t = textsOf<PollTexts>(this);
    auto *page = column(u"pollEndConfirmation"_s);
    page->layout()->addWidget(centredBlock(u"assets/new_icons/others/ic_list_text.svg"_s,
                                           t.endQuestion, t.endWarning, u"pollLine"_s));
    // The route is not popped here. When the aborted state arrives, the kind of content changes
    // and render clears the stack.
    page->layout()->addWidget(pollButton(t.end, Style::primary, u"pollConfirmEnd"_s,
                                         [this] { m_services.poll->add(ev::AbortPoll{}); }));
    page->layout()->addWidget(
        pollButton(t.continueSurvey, Style::primaryInvert, u"pollContinue"_s, [this] { pop(); }));
    return page;
}

// Serves both ends of a poll; the flag picks the object name and the line of text, and keeps the
// way back off the aborted page.
QWidget *PollOverlay::buildClosing(const models::PollState &state, bool aborted)
{
    const auto &t = textsOf<PollTexts>(this);
    auto *page = column(aborted ? u"pollAborted"_s : u"pollCompleted"_s);
    page->layout()->addWidget(centredBlock(u"assets/new_icons/others/ic_checkmark_circle.svg"_s,
                                           t.pollCompleted, aborted ? t.moderatorEnded : t.thanks,
                                           u"pollLine"_s));
    // The tap does not remove the card. It slides out once a state arrives that contentOf maps to
    // none.
    page->layout()->addWidget(pollButton(t.close, Style::primary, u"pollClose"_s,
                                         [this] { m_services.poll->add(ev::ClosePole{}); }));
    // This page shows for ended and answeredOnAllQuestions when not aborted, so the way back is
    // offered just for the latter, while the poll still runs and answers may be changed.
    if (!aborted && pollOf(state).settings.allowChangeAnswer &&
        state.pollStateStatus != PollStateStatus::ended)
        page->layout()->addWidget(pollButton(t.returnToPoll, Style::primaryInvert, u"pollReturn"_s,
                                             [this] { m_services.poll->add(ev::ReturnToPoll{}); }));
    return page;
}

} // namespace kelvara::polls
