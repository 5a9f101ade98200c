#include "features/polls/ui/polls_section.h"

#include "core/texts/texts_table.h"
#include "features/polls/domain/poll_texts.h"
#include "features/polls/ui/poll_widgets.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

namespace ev = models::poll_event;
using models::PollStateStatus;

namespace {

void clear(QLayout *layout)
{
    while (auto *item = layout->takeAt(0)) {
        if (auto *w = item->widget())
            discard(w);
        delete item;
    }
}

// The failure notice in place of a list: icon, title and what to try.
QWidget *errorNotice(const QString &title, const QString &text)
{
    auto *notice = new QWidget;
    notice->setObjectName(u"pollsError"_s);
    auto *layout = new QVBoxLayout(notice);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(8);
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_exclamation_circle.svg"_s, {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textError; });
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto *titleLabel = pollLabel(title, LabelLook::title, u"pollsErrorTitle"_s);
    titleLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(titleLabel);
    auto *textLabel = pollLabel(text, LabelLook::secondary, u"pollsErrorText"_s);
    textLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(textLabel);
    return notice;
}

QWidget *spinner(int size, qreal stroke)
{
    auto *box = new QWidget;
    box->setObjectName(u"pollsLoading"_s);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(new ui::LoadingSpinner(size, {}, stroke), 0, Qt::AlignCenter);
    return box;
}

ui::SvgIconButton *headerButton(const QString &asset, const QString &name,
                                std::function<void()> onTap)
{
    auto *button = new ui::SvgIconButton(asset, 24);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

PollList::PollList(PollHolder *poll, std::function<void(QString, int)> open, QWidget *parent)
    : QWidget(parent)
    , m_poll(poll)
    , m_open(std::move(open))
    , m_rows(new QVBoxLayout(this))
{
    setObjectName(u"pollList"_s);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_poll->watch(this, [this](const models::PollState &state) { render(state); });
    onLanguageChange(this, [this] {
        m_shown.reset();
        render(m_poll->state());
    });
}

void PollList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_asked) {
        m_asked = true;
        m_poll->add(ev::GetPollsIds{});
    }
}

void PollList::render(const models::PollState &state)
{
    if (m_shown && m_shown->getPollsIdsStatus == state.getPollsIdsStatus &&
        m_shown->pollsIds == state.pollsIds)
        return;
    m_shown = state;
    clear(m_rows);
    const auto &t = textsOf<PollTexts>(this);
    if (std::holds_alternative<RequestLoading>(state.getPollsIdsStatus)) {
        m_rows->addWidget(spinner(18, 2.5));
        return;
    }
    if (std::holds_alternative<RequestFailure>(state.getPollsIdsStatus)) {
        m_rows->addWidget(errorNotice(t.listFailed, t.checkConnection));
        return;
    }
    for (qsizetype k = 0; k < state.pollsIds.size(); ++k) {
        const QString title = t.pollPrefix + QString::number(k + 1);
        auto *chevron = new ui::SvgIcon(u"assets/new_icons/size20/ic_chevron_right.svg"_s, {}, 24);
        chevron->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
        auto *row = ui::makeListRow(
            {.title = title, .trailing = chevron},
            [this, id = state.pollsIds.at(k), number = int(k + 1)] { m_open(id, number); });
        row->setObjectName(u"pollRow"_s);
        m_rows->addWidget(row);
    }
}

PollResultsPage::PollResultsPage(PollHolder *poll, QString pollId, int number,
                                 std::function<void()> back, std::function<void()> closePanel,
                                 QWidget *parent)
    : QWidget(parent)
    , m_poll(poll)
    , m_pollId(std::move(pollId))
    , m_body(new QVBoxLayout)
{
    setObjectName(u"pollResultsPage"_s);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(headerButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s,
                                   u"resultsBack"_s, std::move(back)));
    auto *title = pollLabel({}, LabelLook::heading, u"resultsTitle"_s);
    header->addWidget(title, 1);
    header->addWidget(headerButton(u"assets/new_icons/size24/ic_xmark.svg"_s, u"resultsClose"_s,
                                   std::move(closePanel)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24); // the side panel's, whose place it takes
    layout->setSpacing(24);
    layout->addLayout(header);
    layout->addLayout(m_body, 1);
    m_body->setContentsMargins(0, 0, 0, 0);

    const auto &held = m_poll->state().pollResult;
    if (!held || held->id != m_pollId)
        m_poll->add(ev::GetPollResult{m_pollId});
    m_poll->watch(
        this, [](const models::PollState &s) { return std::pair(s.getPollStatus, s.pollResult); },
        [this](const auto &) { render(m_poll->state()); });
    const auto retitle = [this, title, number] {
        title->setText(textsOf<PollTexts>(this).pollPrefix + QString::number(number));
    };
    retitle();
    onLanguageChange(this, [this, retitle] {
        retitle();
        render(m_poll->state());
    });
}

void PollResultsPage::render(const models::PollState &state)
{
    clear(m_body);
    const auto &t = textsOf<PollTexts>(this);
    if (std::holds_alternative<RequestLoading>(state.getPollStatus)) {
        m_body->addWidget(spinner(48, 5));
        return;
    }
    if (std::holds_alternative<RequestFailure>(state.getPollStatus)) {
        m_body->addWidget(errorNotice(t.pollFailed, t.checkConnection));
        m_body->addStretch(1);
        return;
    }
    if (!state.pollResult)
        return;
    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(44);
    for (const auto &question : state.pollResult->questions) {
        auto *block = new QWidget;
        block->setObjectName(u"resultQuestion"_s);
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(24);
        blockLayout->addWidget(pollLabel(question.question, LabelLook::title, u"resultText"_s));
        blockLayout->addSpacing(4); // 28 px from the question to its first answer
        for (const auto &answer : question.answers)
            blockLayout->addWidget(makeAnswerResultRow(answer));
        list->addWidget(block);
    }
    list->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"resultsScroll"_s);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    m_body->addWidget(scroll, 1);
}

PollsSection::PollsSection(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_create(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::primary))
{
    setObjectName(u"pollsSection"_s);
    const auto &t = textsOf<PollTexts>(this);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(12);
    auto *title = pollLabel(t.polls, LabelLook::heading, u"pollsTitle"_s);
    main->addWidget(title);
    main->addWidget(new PollList(
        m_services.poll, [this](const QString &id, int number) { openResults(id, number); }));
    m_create->setObjectName(u"createSurvey"_s);
    onLanguageChange(this, [this, title] {
        const auto &texts = textsOf<PollTexts>(this);
        title->setText(texts.polls);
        m_create->setLabel(texts.createSurvey);
    });
    m_create->setIconAsset(u"assets/new_icons/size20/ic_plus.svg"_s);
    m_create->setButtonWidth(-1);
    main->addWidget(m_create);
    main->addStretch(1);

    m_services.poll->watch(
        this, [](const models::PollState &s) { return s.pollStateStatus; },
        [this](PollStateStatus status) {
            const bool running =
                status == PollStateStatus::started || status == PollStateStatus::showResults;
            if (running)
                m_create->setOnTap({});
            else
                m_create->setOnTap([this] {
                    if (m_services.openEditor)
                        m_services.openEditor(m_create);
                });
        });
}

void PollsSection::openResults(const QString &pollId, int number)
{
    if (!m_services.pushPage)
        return;
    // The page lives in the side panel's stack, not in this section: it keeps its own copies.
    const auto call = [](std::function<void()> action) {
        return [action = std::move(action)] {
            if (action)
                action();
        };
    };
    m_services.pushPage(new PollResultsPage(m_services.poll, pollId, number,
                                            call(m_services.popPage), call(m_services.closePanel)));
}

} // namespace kelvara::polls
