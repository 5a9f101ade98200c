/*
 * Builds a sideways-scrolling strip of six fixed-size cards that paint themselves. A card's look
 * hangs on its tap action: given none at construction, it adds an in-development note to its
 * title, and while it isn't tappable it is drawn at half opacity. The row puts the cards in a
 * scroll area with hidden bars and links the horizontal bar to the page dots.
 */
#include "features/meetings/ui/home_meeting_card_row.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/ui/three_page_indicator.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

constexpr qreal kRadius = 16;
constexpr int kPadding = 16;
constexpr int kIllustration = 48;
constexpr qreal kInactiveOpacity = 0.5;

} // namespace

// An empty onTap marks the card as in development for good: the flag is captured here, and a later
// setOnTap doesn't take the note off the title.
CompactCreateCard::CompactCreateCard(QString CreateMeetingTexts::*title, QString illustration,
                                     std::function<void()> onTap, QWidget *parent)
    : KitControl(parent)
    , m_illustration(std::move(illustration))
{
    setFixedSize(kWidth, kHeight);
    // Must be read before onTap is moved away.
    const bool inDevelopment = !onTap;
    setOnTap(std::move(onTap));
    if (tappable())
        setCursor(Qt::PointingHandCursor);
    onLanguageChange(this, [this, title, inDevelopment] {
        const CreateMeetingTexts &texts = textsOf<CreateMeetingTexts>(this);
        // Assigning the title afresh before the note is added keeps notes from piling up over
        // several language changes.
        m_title = texts.*title;
        if (inDevelopment)
            m_title += u"\n("_s + texts.inDevelopment + u')';
        update();
    });
}

void CompactCreateCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so background, illustration and text are all dimmed.
    if (!tappable())
        p.setOpacity(kInactiveOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::resolveButtonBackgroundColor(ui::PriorityButtonStyle::primaryInvert, this, false,
                                                false, states()));
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    ui::paintSvg(p, m_illustration, QRectF(kPadding, kPadding, kIllustration, kIllustration),
                 std::nullopt);
    // In the 180 by 132 card this gives x 16, y 72, width 148 and height 44, ending 16 px above
    // the lower edge.
    const QRectF text(kPadding, kPadding + kIllustration + 8, width() - 2 * kPadding,
                      height() - kIllustration - 8 - 2 * kPadding);
    ui::paintText(p, text,
                  {m_title, ui::appTextStylesOf(this).medium16,
                   ui::resolveButtonContentColor(ui::PriorityButtonStyle::primaryInvert, this,
                                                 false, states()),
                   Qt::AlignLeft | Qt::AlignBottom, 3});
}

HomeMeetingCardRow::HomeMeetingCardRow(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_strip(new QScrollArea)
    , m_dots(new ui::PageDotsIndicator(0))
{
    setObjectName(u"homeMeetingCards"_s);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(8);
    const auto add = [line](const QString &name, QString CreateMeetingTexts::*title,
                            const QString &illustration, std::function<void()> onTap) {
        auto *card = new CompactCreateCard(title, u"assets/illustrations/"_s + illustration,
                                           std::move(onTap));
        card->setObjectName(u"card:"_s + name);
        line->addWidget(card);
        return card;
    };
    add(u"quickMeeting"_s, &CreateMeetingTexts::quickMeeting, u"lightning.svg"_s,
        std::move(actions.startQuickMeeting));
    // Anchored at itself once it exists.
    auto *withSettings =
        add(u"withSettings"_s, &CreateMeetingTexts::meetingWithSettings, u"settings.svg"_s, [] {});
    // The empty lambda given above is a placeholder: an empty function would have fixed the
    // in-development note in the title. The real action needs the card's pointer, so it is set
    // once the card is there.
    withSettings->setOnTap([withSettings, open = std::move(actions.openRoomCreate)] {
        if (open)
            open(withSettings);
    });
    add(u"webinars"_s, &CreateMeetingTexts::webinars, u"group.svg"_s,
        std::move(actions.openWebinarCreate));
    // No action is passed for these three, which is what marks them as in development.
    add(u"planning"_s, &CreateMeetingTexts::planning, u"planning_diary.svg"_s, {});
    add(u"call"_s, &CreateMeetingTexts::call, u"quick_meeting.svg"_s, {});
    add(u"ipTelephony"_s, &CreateMeetingTexts::ipTelephony, u"phone_calling.svg"_s, {});
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setWidget(row);
    // The row fills a wide viewport but keeps its minimum width: six cards of 180, five gaps of 8
    // and two margins of 16 make 1152 px, and a narrower strip scrolls.
    m_strip->setWidgetResizable(true);
    m_strip->setFixedHeight(CompactCreateCard::kHeight);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns this property on for the widget it takes.
    row->setAutoFillBackground(false);
    new ThreePageIndicatorLink(m_strip->horizontalScrollBar(), m_dots);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_strip);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
}

} // namespace kelvara::meetings
