/*
 * Builds the chat's input row and, above it, banners that are thrown away and rebuilt for each
 * state passed to render(). render() first stores whether an upload is running, then sets the
 * buttons and the field by it, and last calls rebuildBanners(), which reads the same flag. Taps
 * and Enter only turn into events for m_add; the widgets change when render() is next called. The
 * helpers ahead of the class return widgets without a parent, which are adopted by the layout they
 * are added to.
 */
#include "features/chat/ui/chat_composer.h"

#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/ui/chat_pictures_local.h"
#include "features/chat/ui/message_input_keys.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/images/network_image_loader.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace ev = models::chat_bloc_event;

namespace {

// The round icon of a banner, or its progress ring while busy.
class BannerIcon final : public QWidget {
public:
    BannerIcon(QString asset, bool busy, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_asset(std::move(asset))
        , m_busy(busy)
    {
        setFixedSize(40, 40);
        if (busy) {
            // The ring is a child widget, so it paints over the circle; at (10, 10) its 20 px are
            // centred in the 40, the same place the icon takes when not busy.
            auto *spinner = new ui::LoadingSpinner(20, std::nullopt, 2.5, this);
            spinner->setObjectName(u"uploadProgress"_s);
            spinner->move(10, 10);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::appUiColorsOf(this).fillSecondary);
        p.drawEllipse(rect());
        if (!m_busy)
            ui::paintSvg(p, m_asset, QRectF(10, 10, 20, 20), ui::appUiColorsOf(this).iconPrimary);
    }

private:
    QString m_asset;
    bool m_busy;
};

// A picture drawn to cover its box with rounded corners; a text in its place when it failed.
class PictureBox final : public QWidget {
public:
    PictureBox(QSize size, qreal radius, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_radius(radius)
    {
        setFixedSize(size);
    }
    void setPicture(QImage image)
    {
        m_image = std::move(image);
        update();
    }
    // Shown only while there is no picture: paintEvent() tests the image first, so a picture set
    // later hides the text.
    void setFailureText(QString text)
    {
        m_failure = std::move(text);
        update();
    }
    [[nodiscard]] const QString &failureText() const { return m_failure; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The clip cuts both the fill and the picture, so the corners stay round whatever is
        // drawn.
        QPainterPath clip;
        clip.addRoundedRect(rect(), m_radius, m_radius);
        p.setClipPath(clip);
        const auto &colours = ui::appUiColorsOf(this);
        p.fillRect(rect(), colours.fillSecondary);
        if (!m_image.isNull()) {
            // Scales until both sides are covered and centres the overflow. A 400x100 picture in a
            // 60x40 box grows to 160x40 and is drawn from x = (60 - 160) / 2 = -50, so 50 px are
            // cut off on each side.
            const QSizeF cover =
                QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF((width() - cover.width()) / 2, (height() - cover.height()) / 2,
                               cover.width(), cover.height()),
                        m_image);
        } else if (!m_failure.isEmpty()) {
            ui::paintText(p, rect(),
                          {m_failure, ui::appTextStylesOf(this).regular14, colours.textSecondary,
                           Qt::AlignCenter, 2});
        }
    }

private:
    qreal m_radius;
    QImage m_image;
    QString m_failure;
};

// The button has no parent until a layout takes it. An empty tap is accepted for a button whose
// action is set later, and the tip also serves as the accessible name.
ui::SvgIconButton *iconButton(const QString &asset, int size, const QString &name,
                              const QString &tip, std::function<void()> tap)
{
    auto *button = new ui::SvgIconButton(asset, size);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    button->setOnTap(std::move(tap));
    return button;
}

// The style and the colour are functions of the widget, not fixed values; `title` is captured by
// copy because they outlive this call.
ui::KitLabel *label(const QString &text, bool title, int lines)
{
    auto *l = new ui::KitLabel(
        text,
        [title](const QWidget *w) {
            return title ? ui::appTextStylesOf(w).medium14 : ui::appTextStylesOf(w).regular12;
        },
        [title](const QWidget *w) {
            return title ? ui::appUiColorsOf(w).textPrimary : ui::appUiColorsOf(w).textSecondary;
        });
    l->setMaxLines(lines);
    // Ignored drops the text's own width from the layout's sums, so a long file name is fitted to
    // the column instead of widening the row.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// No attachment gives false as well, so a test for a file has to check that there is an attachment
// too.
bool isImageAttachment(const std::optional<models::MessageAttachmentEntity> &a)
{
    return a && a->type == models::MessageAttachmentType::image;
}

// Name "report" with extension "pdf" gives "report.PDF"; a missing name or extension counts as
// empty.
QString fileNameLine(const models::MessageAttachmentEntity &a)
{
    return a.name.value_or(QString()) + u'.' + a.extension.value_or(QString()).toUpper();
}

// What banner() needs for one row. Callers fill it with designated initialisers, which must follow
// the order of the fields. The row takes over `action` and `trailing`; null leaves that place out.
struct BannerParts {
    QString name;
    QString icon;
    bool busy = false;
    QString title;
    QString subtitle;
    std::optional<QString> thumbnail{}; // an address
    QWidget *action = nullptr;
    QWidget *trailing = nullptr;
};

// Lays out the icon, the optional thumbnail, the title over the subtitle, `action` and `trailing`
// from left to right. Only the text column has a stretch, so it takes the width that is left.
QWidget *banner(const BannerParts &parts)
{
    auto *row = new QWidget;
    row->setObjectName(parts.name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BannerIcon(parts.icon, parts.busy), 0, Qt::AlignVCenter);
    if (parts.thumbnail) {
        layout->addSpacing(16);
        // The box is added even when the address cannot be fetched or the picture is over the
        // pixel limit; then it shows just its fill.
        auto *thumb = new PictureBox(QSize(60, 40), 4);
        if (isFetchablePictureAddress(*parts.thumbnail))
            ui::NetworkImageLoader::shared().load(QUrl(*parts.thumbnail), thumb,
                                                  [thumb](const QImage &image) {
                                                      if (withinPixelLimit(image.size()))
                                                          thumb->setPicture(image);
                                                  });
        layout->addWidget(thumb, 0, Qt::AlignVCenter);
    }
    layout->addSpacing(16);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = label(parts.title, true, 1);
    title->setObjectName(u"bannerTitle"_s);
    auto *subtitle = label(parts.subtitle, false, 3);
    subtitle->setObjectName(u"bannerSubtitle"_s);
    column->addWidget(title);
    column->addWidget(subtitle);
    layout->addLayout(column, 1);
    layout->addSpacing(16);
    if (parts.action) {
        layout->addWidget(parts.action, 0, Qt::AlignVCenter);
        layout->addSpacing(12);
    }
    if (parts.trailing)
        layout->addWidget(parts.trailing, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Creates the widgets that live as long as the composer; the banner area stays empty until
// rebuildBanners() fills it. m_banners and m_field start without a parent and get one when the
// layout at the end takes them in.
ChatComposer::ChatComposer(std::function<void(models::RoomChatEvent)> add, QWidget *parent)
    : QWidget(parent)
    , m_add(std::move(add))
    , m_banners(new QWidget)
    , m_bannerLayout(new QVBoxLayout(m_banners))
    , m_field(new ui::AppTextField(
          {.minLines = 1, .maxLines = 4, .maxLength = kMessageMaxLength, .contentPadding = 16}))
{
    setObjectName(u"chatComposer"_s);
    m_bannerLayout->setContentsMargins(0, 0, 0, 0);
    m_bannerLayout->setSpacing(8);
    const auto &texts = textsOf<ChatTexts>(this);
    // No tap yet: render() gives this button its action, so it does nothing before the first
    // state.
    m_attach = iconButton(u"assets/new_icons/size20/ic_clip.svg"_s, 20, u"attachButton"_s,
                          texts.attach, {});
    m_send = iconButton(u"assets/new_icons/size20/ic_paperplane_to_right.svg"_s, 20,
                        u"sendButton"_s, texts.send, [this] { send(); });
    m_field->setPrefix(m_attach);
    m_field->addTrailing(m_send);
    input()->setObjectName(u"chatInput"_s);
    input()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Updates the lasting widgets in place. The banners' texts are not touched here; they are read
    // anew when rebuildBanners() runs.
    onLanguageChange(m_field, [this] {
        m_field->setHint(textsOf<ChatTexts>(this).inputHint);
        m_attach->setToolTip(textsOf<ChatTexts>(this).attach);
        m_send->setToolTip(textsOf<ChatTexts>(this).send);
    });
    // Enter does not go through send(), so the check for a running upload is repeated here.
    new SendOnEnter(input(), [this](const QString &text) {
        if (!m_uploading)
            m_add(ev::SendMessage{text});
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 24);
    layout->setSpacing(0);
    layout->addWidget(m_banners);
    layout->addWidget(m_field);
}

// The cast gives null if the field's editor is of another class, and the callers here use the
// result unchecked, so m_field must stay a field whose editor is a QPlainTextEdit.
QPlainTextEdit *ChatComposer::input() const
{
    return qobject_cast<QPlainTextEdit *>(m_field->input());
}

// The field is not cleared here, and an empty text is passed on as it is.
void ChatComposer::send()
{
    if (!m_uploading)
        m_add(ev::SendMessage{input()->toPlainText().trimmed()});
}

void ChatComposer::render(const models::RoomChatState &state)
{
    // Has to come first: rebuildBanners() chooses between cancel, retry and remove by this flag,
    // and send() and the Enter handler read it between renders.
    m_uploading = std::holds_alternative<RequestLoading>(state.uploadAttachmentStatus);
    const bool editingHasAttachment = state.editingMessage && state.editingMessage->attachment;
    // The clip works only while nothing is attached. When the edited message already has an
    // attachment, the retry button of its preview sends the same PickAttachment and so replaces
    // it.
    const bool canAttach = !state.attachment && !editingHasAttachment && !m_uploading;
    m_attach->setOnTap(canAttach ? std::function<void()>([this] { m_add(ev::PickAttachment{}); })
                                 : std::function<void()>());
    m_send->setAsset(state.editingMessage
                         ? u"assets/new_icons/size24/ic_checkmark.svg"_s
                         : u"assets/new_icons/size20/ic_paperplane_to_right.svg"_s);
    // An empty function turns the tap off during an upload. send() checks the flag as well, which
    // covers callers other than this button.
    m_send->setOnTap(m_uploading ? std::function<void()>()
                                 : std::function<void()>([this] { send(); }));
    m_field->setEnabledField(!m_uploading);
    rebuildBanners(state);
}

// Builds the area in a fixed order: the reply, then either the picked attachment or the message
// being edited, then the notice of a failure. `present` records that a banner exists and decides
// about the divider.
void ChatComposer::rebuildBanners(const models::RoomChatState &state)
{
    // takeAt() hands the item over but leaves its widget alive, so both are deleted. The item of a
    // spacing has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_bannerLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto &texts = textsOf<ChatTexts>(this);
    const bool uploading = m_uploading;
    // The taps below capture this by copy because the buttons outlive the call. The helper lambdas
    // capture by reference, which holds only because they run inside it.
    auto add = [this](models::RoomChatEvent e) { m_add(std::move(e)); };
    bool present = false;

    if (state.repliedMessage) {
        const auto &m = *state.repliedMessage;
        // A file puts its name on a line of its own before the text: "report.PDF", then "see
        // this". An image with a text shows the text alone, as the thumbnail stands for the
        // picture; without a text the word for an image fills the line.
        QStringList sub;
        if (m.attachment && !isImageAttachment(m.attachment))
            sub << fileNameLine(*m.attachment);
        if (!m.text.isEmpty())
            sub << shownMessageText(m.text);
        else if (isImageAttachment(m.attachment))
            sub << texts.image;
        m_bannerLayout->addWidget(
            banner({.name = u"replyBanner"_s,
                    .icon = u"assets/new_icons/size20/ic_arrowshape_turn_up_left.svg"_s,
                    .title = shownMessageText(m.author ? m.author->displayName : QString()),
                    .subtitle = sub.join(u'\n'),
                    .thumbnail = isImageAttachment(m.attachment)
                                     ? std::optional<QString>(m.attachment->uri)
                                     : std::nullopt,
                    .trailing = iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 24,
                                           u"endReply"_s, texts.endReply,
                                           [add] { add(ev::SetRepliedMessage{std::nullopt}); })}));
        present = true;
    }

    const auto cancelCross = [&] {
        return iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, u"cancelUpload"_s,
                          texts.cancelSending, [add] { add(ev::CancelFileUpload{}); });
    };
    const auto retryButton = [&] {
        return iconButton(u"assets/new_icons/size20/ic_arrow_2_circle_path_left.svg"_s, 24,
                          u"retryAttachment"_s, texts.retry, [add] { add(ev::PickAttachment{}); });
    };
    // Shows the attachment as a large picture with its buttons laid over the top right corner. A
    // local file wins over the address. `deletable` decides whether the remove button joins retry;
    // during an upload there is only cancel.
    const auto imagePreview = [&](const models::MessageAttachmentEntity &a, bool deletable) {
        auto *box = new PictureBox(QSize(290, 160), 20);
        box->setObjectName(u"imagePreview"_s);
        if (a.file) {
            // The next render() may delete the box before the file is read, so the callback checks
            // a QPointer. The failure text is copied for the same reason: the callback can run
            // after this function has returned.
            QPointer<PictureBox> target(box);
            const QString failed = texts.imageLoadFailed;
            loadLocalPicture(a.file->path, box, [target, failed](const QImage &image) {
                if (!target)
                    return;
                if (image.isNull())
                    target->setFailureText(failed);
                else
                    target->setPicture(image);
            });
        } else if (isFetchablePictureAddress(a.uri)) {
            // Unlike a local file, a remote picture over the pixel limit leaves just the fill,
            // with no failure text.
            ui::NetworkImageLoader::shared().load(QUrl(a.uri), box, [box](const QImage &image) {
                if (withinPixelLimit(image.size()))
                    box->setPicture(image);
            });
        }
        auto *buttons = new QHBoxLayout(box);
        buttons->setContentsMargins(12, 12, 12, 12);
        buttons->setSpacing(12);
        buttons->addStretch(1);
        if (uploading) {
            auto *spinner = new ui::LoadingSpinner(48, std::nullopt, 4, box);
            spinner->setObjectName(u"uploadProgress"_s);
            // Placed by hand because the layout holds only the buttons. The fixed size has already
            // been applied to the box, so this gives (290 - 48) / 2 = 121 and (160 - 48) / 2 = 56.
            spinner->move((box->width() - 48) / 2, (box->height() - 48) / 2);
            buttons->addWidget(cancelCross(), 0, Qt::AlignTop);
        } else {
            buttons->addWidget(retryButton(), 0, Qt::AlignTop);
            if (deletable)
                buttons->addWidget(iconButton(u"assets/new_icons/size20/ic_trash.svg"_s, 20,
                                              u"removeAttachment"_s, texts.removeAttachment,
                                              [add] { add(ev::SetAttachment{}); }),
                                   0, Qt::AlignTop);
        }
        return box;
    };

    // A freshly picked attachment comes before the editing branch: while it is there, the editing
    // banner is not built even if a message is being edited. An attachment without a local file
    // does not count here.
    if (state.attachment && state.attachment->file) {
        const auto &a = *state.attachment;
        QWidget *preview = nullptr;
        if (a.type == models::MessageAttachmentType::image) {
            preview = imagePreview(a, true);
        } else {
            QWidget *trailing = nullptr;
            QWidget *action = nullptr;
            // Cancel takes the trailing place during an upload and there is no retry; otherwise
            // retry comes first and remove last.
            if (uploading) {
                trailing = cancelCross();
            } else {
                action = retryButton();
                trailing =
                    iconButton(u"assets/new_icons/size24/ic_trash.svg"_s, 24, u"removeAttachment"_s,
                               texts.removeAttachment, [add] { add(ev::SetAttachment{}); });
            }
            preview = banner({.name = u"filePreview"_s,
                              .icon = u"assets/new_icons/size20/ic_document.svg"_s,
                              .busy = uploading,
                              .title = shownMessageText(a.name.value_or(QString())),
                              .subtitle = attachmentSizeText(a),
                              .action = action,
                              .trailing = trailing});
        }
        // Marks both kinds of preview alike, whatever their object names.
        preview->setProperty("attachmentPreview", true);
        m_bannerLayout->addWidget(preview);
        present = true;
    } else if (state.editingMessage && state.originalEditingMessage) {
        // `edited` is the message with the changes made so far, and the original is kept beside
        // it. The text and the attachment preview come from the first, the banner's thumbnail from
        // the second.
        const auto &edited = *state.editingMessage;
        const auto &a = edited.attachment;
        const bool emptyText = edited.text.isEmpty();
        const bool fileAttachment = a && !isImageAttachment(a);
        // False only for a file without text, where the file banner below takes over the editing
        // title and the closing cross. A text with a file gives two banners, and an image always
        // keeps this one above its preview.
        if (!emptyText || !a || !fileAttachment) {
            QString subtitle = shownMessageText(edited.text);
            if (emptyText)
                subtitle = isImageAttachment(a) ? texts.image : a ? texts.file : QString();
            // Taken from the original, so the thumbnail stays the old picture after the attachment
            // is replaced or removed in the edit.
            const auto &original = state.originalEditingMessage->attachment;
            m_bannerLayout->addWidget(banner(
                {.name = u"editingBanner"_s,
                 .icon = u"assets/new_icons/size24/ic_pencil.svg"_s,
                 .title = texts.editing,
                 .subtitle = subtitle,
                 .thumbnail = isImageAttachment(original) ? std::optional<QString>(original->uri)
                                                          : std::nullopt,
                 .trailing = uploading ? nullptr
                                       : iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20,
                                                    u"endEditing"_s, texts.endEditing, [add] {
                                                        add(ev::SetEditingMessage{std::nullopt});
                                                    })}));
        }
        if (isImageAttachment(a)) {
            // With no text, removing the image would leave nothing of the message, so the remove
            // button is withheld.
            m_bannerLayout->addWidget(imagePreview(*a, !emptyText));
        } else if (fileAttachment) {
            // Three cases: cancel during an upload, remove when a text would remain, and the end
            // of editing when the file is all there is.
            QWidget *trailing = nullptr;
            if (uploading)
                trailing = cancelCross();
            else if (!emptyText)
                trailing =
                    iconButton(u"assets/new_icons/size24/ic_trash.svg"_s, 24, u"removeAttachment"_s,
                               texts.removeAttachment, [add] { add(ev::SetAttachment{}); });
            else
                trailing = iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20,
                                      u"endEditing"_s, texts.endEditing,
                                      [add] { add(ev::SetEditingMessage{std::nullopt}); });
            // With an empty text this one row is the editing banner: pencil, editing title and
            // "report.PDF" below. With a text it describes the file alone, with its name and size.
            m_bannerLayout->addWidget(banner(
                {.name = emptyText ? u"editingBanner"_s : u"editingFile"_s,
                 .icon = emptyText ? u"assets/new_icons/size24/ic_pencil.svg"_s
                                   : u"assets/new_icons/size20/ic_document.svg"_s,
                 .busy = uploading,
                 .title = emptyText ? texts.editing : shownMessageText(a->name.value_or(QString())),
                 .subtitle = emptyText ? fileNameLine(*a) : attachmentSizeText(*a),
                 .action = uploading ? nullptr : retryButton(),
                 .trailing = trailing}));
        }
        present = true;
    }

    // Other failures show nothing here. The notice does not set `present`, so when it stands alone
    // it gets no divider.
    if (state.failure && state.failure->is<FileTooLargeFailure>()) {
        auto *notice = new ui::KitLabel(
            failureMessage(*state.failure, languageOf(this)),
            [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textError; });
        notice->setObjectName(u"fileTooLarge"_s);
        notice->setMaxLines(2);
        m_bannerLayout->addWidget(notice);
    }
    if (present) {
        // Inserted at index 0 after everything else is built, because only now is it known whether
        // a banner exists.
        auto *divider = new QWidget;
        divider->setObjectName(u"composerDivider"_s);
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        // The colour is read once, at the rebuild, and stays in the palette until the next one.
        palette.setColor(QPalette::Window, ui::appUiColorsOf(this).divider);
        divider->setPalette(palette);
        m_bannerLayout->insertWidget(0, divider);
        m_bannerLayout->addSpacing(4);
    }
    // The count includes the divider and the spacing: one reply banner gives 3, a notice alone 1.
    // At 0 the area is hidden and its bottom margin dropped, so nothing stands between the
    // composer's top and the field.
    m_banners->setVisible(m_bannerLayout->count() > 0);
    m_bannerLayout->setContentsMargins(0, 0, 0, m_bannerLayout->count() > 0 ? 12 : 0);
}

} // namespace kelvara::chat
