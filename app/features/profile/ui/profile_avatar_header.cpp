#include "features/profile/ui/profile_avatar_header.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_name_rules.h"
#include "features/profile/domain/profile_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QCoroFuture>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
constexpr int kSide = 88;

// The action over the photo: a disc with the upload icon.
class PhotoAction final : public QWidget {
public:
    explicit PhotoAction(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kSide, kSide);
        auto *icon = new ui::SvgIcon(ui::KelvaraIcons::upload.asset(), Qt::white, 24, this);
        icon->move((kSide - 24) / 2, (kSide - 24) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::appColorsOf(this).backgroundMuted);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
};

// An entry of the photo menu: a tinted glyph, 16 px, then the text.
ui::MenuEntry photoMenuEntry(const QString &value, ui::IconGlyph glyph, int iconRole,
                             const QString &label)
{
    return ui::MenuHeaderEntry{
        [=]() -> QWidget * {
            auto *row = new QWidget;
            row->setObjectName(value);
            row->setFixedHeight(40);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(16, 0, 16, 0);
            line->setSpacing(16);
            auto *icon = new ui::SvgIcon(glyph.asset(), {}, 20, row);
            icon->setTintFrom(
                [iconRole](const QWidget *w) { return ui::appColorsOf(w).role(iconRole); });
            line->addWidget(icon);
            line->addWidget(
                new ui::KitLabel(
                    label, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium16; },
                    [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, row),
                1);
            return row;
        },
        value};
}
} // namespace

ProfileAvatarHeader::ProfileAvatarHeader(ProfileBloc &bloc, ImagePicker pickImage, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_pickImage(std::move(pickImage))
    , m_fadeAnimation(new QVariantAnimation(this))
{
    setObjectName(u"profileAvatarHeader"_s);
    setFixedSize(kSide, kSide);
    ui::PopupMenuPanel::Options options;
    options.belowShift = QPoint(178, 10);
    m_menu = new ui::PopupMenuPanel([](bool) -> QWidget * { return new PhotoAction(nullptr); }, {},
                                    [this](const QVariant &value) { choose(value.toString()); },
                                    options, this);
    m_menu->setObjectName(u"photoAction"_s);
    onLanguageChange(m_menu, [this] {
        m_menu->setEntries({
            photoMenuEntry(u"update"_s, ui::KelvaraIcons::pencil_alt, 2,
                           textsOf<ProfileTexts>(this).updatePhoto),
            photoMenuEntry(u"delete"_s, ui::KelvaraIcons::trash, 8,
                           textsOf<ProfileTexts>(this).deleteAction),
        });
    });
    m_menu->setGeometry(rect());
    m_fade = new QGraphicsOpacityEffect(m_menu);
    m_fade->setOpacity(0);
    m_menu->setGraphicsEffect(m_fade);
    // The keyboard shows the action as the pointer does.
    m_menu->installEventFilter(this);
    m_fadeAnimation->setDuration(200);
    connect(m_fadeAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_fade->setOpacity(value.toReal()); });
}

void ProfileAvatarHeader::fadeActionTo(qreal opacity)
{
    m_fadeAnimation->stop();
    m_fadeAnimation->setStartValue(m_fade->opacity());
    m_fadeAnimation->setEndValue(opacity);
    m_fadeAnimation->start();
}

void ProfileAvatarHeader::enterEvent(QEnterEvent *)
{
    fadeActionTo(0.5);
}

void ProfileAvatarHeader::leaveEvent(QEvent *)
{
    if (!m_menu->hasFocus())
        fadeActionTo(0);
}

bool ProfileAvatarHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu && event->type() == QEvent::FocusIn)
        fadeActionTo(0.5);
    else if (watched == m_menu && event->type() == QEvent::FocusOut && !underMouse())
        fadeActionTo(0);
    return QWidget::eventFilter(watched, event);
}

void ProfileAvatarHeader::showPhoto(const QString &name, const std::optional<QString> &photoAddress,
                                    const std::shared_ptr<models::PickedFile> &picked)
{
    const QString address = photoAddress.value_or(QString());
    if (!m_avatar || name != m_name || picked != m_picked) {
        m_name = name;
        m_picked = picked;
        delete m_avatar;
        m_avatar = new ui::UserAvatar(name, kSide / 2 - 2, false, this);
        m_avatar->setObjectName(u"photo"_s);
        m_avatar->setGeometry(rect().adjusted(2, 2, -2, -2));
        m_avatar->lower();
        m_avatar->QWidget::show();
        if (picked)
            showPickedImage(*picked);
    }
    // A picked picture stands in front of the stored photo.
    m_avatar->setImageUrl(picked ? QString() : address);
}

void ProfileAvatarHeader::showPickedImage(const models::PickedFile &picked)
{
    // Decoding a picture is disk work: off the UI thread.
    QPointer<ui::UserAvatar> avatar(m_avatar);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [watcher, avatar] {
        if (avatar)
            avatar->setImage(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(
        QtConcurrent::run([path = picked.path] { return ui::readImageLimited(path); }));
}

void ProfileAvatarHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::appColorsOf(this).slate, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ProfileAvatarHeader::choose(const QString &entry)
{
    if (entry == u"delete"_s) {
        m_bloc.add(models::profile_event::RemoveImage{});
        return;
    }
    QPointer<ProfileAvatarHeader> self(this);
    m_pickImage(this, [self](std::optional<models::PickedFile> file) {
        if (!self || !file)
            return;
        qDebug().noquote() << fileNameFromPath(file->path) + u" \n "_s + file->path + u" \n "_s +
                                  QString::number(file->size);
        self->m_bloc.add(
            models::profile_event::SelectImage{std::make_shared<models::PickedFile>(*file)});
    });
}

} // namespace kelvara::profile
