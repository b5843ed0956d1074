/*
 * Lets the user pick or drop a picture, decodes its QR code in a cancellable run and shows the
 * text. Both ways in end at decodeImageFile(), which stores the path, restarts the run and
 * rebuilds the two panels; decoded() later stores the outcome and rebuilds the result panel. The
 * panels are built from three pieces of state: the selected path, the decoded text and whether the
 * run is busy. Whoever changes one of these has to call the matching rebuild afterwards. File
 * searching and thumbnail reading happen on workers, and code that resumes after them first checks
 * that its widget still exists.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_decode_tab.h"

#include "core/widgets/layout/clear_layout.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/picture/shown_picture.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/dropped_local_files.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>

namespace tolvane {

namespace {

// A rounded box with a 2-pixel divider border; takes dropped files and a tap outside its buttons.
class UploadPanel : public QWidget {
public:
    UploadPanel(std::function<void(QStringList)> onDrop, std::function<void()> onTap)
        : onDrop_(std::move(onDrop)), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("qrcode_decode_upload"));
        setAcceptDrops(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ThemeData& theme = themeOf(this);
        // The rectangle is inset by half the border width, so a 2-pixel line centred on its edge
        // isn't cut off by the widget's bounds. ResultCard does the same with 0.5 for its 1-pixel
        // line.
        paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 16, theme.colorScheme.surfaceContainerLow,
                        BorderSide{dividerColor(theme), 2});
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt delivers the release to the widget that took the press, even when the pointer has
        // left it. Testing the position lets the user cancel a tap by dragging off the panel.
        if (rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Any drag with URLs is accepted here; whether it holds a usable image is only found out
        // after the drop, since a folder would have to be searched.
        if (event->mimeData()->hasUrls()) {
            event->acceptProposedAction();
        }
    }
    void dropEvent(QDropEvent* event) override
    {
        // The paths are copied out at once because the mime data belongs to the drag and can't be
        // relied on after this handler. The list may be empty, for instance when only web URLs
        // were dropped; the receiver handles that.
        const QStringList paths = droppedLocalFilePaths(event->mimeData());
        event->acceptProposedAction();
        onDrop_(paths);
    }

private:
    std::function<void(QStringList)> onDrop_;
    std::function<void()> onTap_;
};

class ResultCard : public QWidget {
public:
    ResultCard() { setObjectName(QStringLiteral("qrcode_decode_result")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ThemeData& theme = themeOf(this);
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, cardColor(theme),
                        BorderSide{dividerColor(theme), 1});
    }
};

// In points, not device pixels: the thumbnail's painter works in logical coordinates.
constexpr double kThumbnailRadius = 12;

// The first accepted image among the paths: a file by its extension (lower-cased), a folder
// by its first such file, searched through its sub-folders. Reads the file system.
std::optional<QString> firstSupportedImage(const QStringList& paths)
{
    // Paths are tried in the order given and the first hit ends the search. A file with another
    // extension, or a path that is neither file nor folder, is passed over, so a mixed drop still
    // works.
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            if (hasExtensionIn(path, QrDecodeTab::extensions())) {
                return path;
            }
        } else if (info.isDir()) {
            // QDirIterator doesn't sort, so which of several images in a folder comes first
            // depends on the file system.
            QDirIterator entries(path, QDir::Files | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (entries.hasNext()) {
                const QString file = entries.next();
                if (QFileInfo(file).isFile() && hasExtensionIn(file, QrDecodeTab::extensions())) {
                    return file;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

QImage QrDecodeTab::squareThumbnail(const QString& path, int side, qreal ratio)
{
    // Rounded up so that the pixels cover the whole square: 97 points at a ratio of 1.25 are
    // 121.25, which gives 122 pixels.
    const int pixels = int(std::ceil(side * ratio));
    const QImage picture = readShownPicture(
        path, {.box = {pixels, pixels}, .fit = PictureFit::fill, .formatBy = PictureFormatBy::nameThenContent});
    if (picture.isNull()) {
        return picture;
    }
    QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter is opened. From then on the painter counts in points, which
    // is why the clip and the target rectangle below use side and not pixels.
    square.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, and the corners outside the clip are never painted,
    // so they have to be cleared first.
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), kThumbnailRadius, kThumbnailRadius);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(0, 0, side, side), picture);
    return square;
}

QrDecodeTab::QrDecodeTab(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, FileUtilsService& opener,
                         QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      opener_(opener),
      decoding_(new ToolRun<ImageQRCodeDecodeResult>(
          {.cancel = ToolRunCancel::abandon,
           .prepare = [this] {
               // The path is dereferenced here, so one must be selected before start() is called.
               // The job gets its own copy, so choosing or clearing an image while it runs doesn't
               // affect what it reads.
               return ToolRunJob<ImageQRCodeDecodeResult>{
                   .work = [path = *selectedImagePath_](ToolRunContext) { return ImageQRCodeService::instance().decodeFile(path); }};
           },
           .onEnd = [this](const ToolRunState<ImageQRCodeDecodeResult>& state) { decoded(state); }},
          this))
{
    setObjectName(QStringLiteral("qrcode_decode_tab"));
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    upload_ = new UploadPanel([this](QStringList paths) { launchGuarded(handleDroppedFilesForDecode(std::move(paths))); },
                              [this] { launchGuarded(selectImageToDecode()); });
    uploadColumn_ = columnLayout(upload_, {24, 24, 24, 24});
    auto* result = new ResultCard;
    resultColumn_ = columnLayout(result, {20, 16, 20, 20}, 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("text_snippet"), 20, [](const ThemeData& th) { return th.colorScheme.primary; }));
    header->addWidget(themedLabel(t("image_tools.qrcode.decode_result", "识别结果"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    header->addStretch();
    resultColumn_->addLayout(header);
    // The order of these two calls matters: arrange() sets the stretch by position, with 0 for the
    // upload panel and 1 for the result card, so both must be in the row before it runs.
    row_->addWidget(upload_);
    row_->addWidget(result);
    arrange();
    rebuildUpload();
    rebuildResult();
}

const ImageFormats& QrDecodeTab::formats()
{
    static const ImageFormats formats{{"JPG", "PNG", "WebP"}};
    return formats;
}

const QStringList& QrDecodeTab::extensions()
{
    // Built once on first use and returned by reference. firstSupportedImage() reads it from a
    // worker too, which works because C++ guards the initialisation of function statics and
    // nothing changes the list afterwards.
    static const QStringList list = formats().extensions();
    return list;
}

bool QrDecodeTab::isOpenableLink(const QString& text)
{
    // The comparison is case-sensitive and starts at the first character, so text with a leading
    // space or an upper-case scheme gets the copy button but no open button.
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

void QrDecodeTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void QrDecodeTab::arrange()
{
    const double w = width();
    const QMargins inset = AppLayoutConstraints::pagePadding(w).toMargins();
    row_->setContentsMargins(inset);
    const bool beside = AppLayoutConstraints::canUseAdaptiveSidePanel(w, 24, 420, 560, 300, 0.28);
    // Flipping the direction of the one layout keeps both panels and their contents alive across a
    // resize. Side by side they get equal stretch; stacked, the stretch is 3 to 2, so 500 free
    // pixels of height split into about 300 and 200.
    row_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row_->setSpacing(beside ? 24 : 16);
    row_->setStretch(0, beside ? 1 : 3);
    row_->setStretch(1, beside ? 1 : 2);
}

void QrDecodeTab::rebuildUpload()
{
    // reselect() reaches this point from the clicked signal of a button inside the old body, so
    // that body must not be destroyed before the signal has returned.
    retireFromLayout(uploadColumn_, uploadBody_);
    uploadBody_ = new QWidget;
    auto* column = columnLayout(uploadBody_, {0, 0, 0, 0}, 12);
    column->addStretch();
    if (!selectedImagePath_) {
        auto* bubble = glyphLabel(QStringLiteral("qr_code_scanner"), 48, [](const ThemeData& th) { return th.colorScheme.primary; });
        column->addWidget(bubble, 0, Qt::AlignHCenter);
        auto* title = themedLabel(t("image_tools.qrcode.decode_drop_hint", "拖放或选择包含二维码的图片"),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* formats = themedLabel(QrDecodeTab::formats().supportedText(),
                                    styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        formats->setAlignment(Qt::AlignCenter);
        column->addWidget(formats);
        auto* pick = appButton(ButtonVariant::filled, t("image_tools.common.select_image", "选择图片"), QStringLiteral("qrcode_decode_pick"));
        setButtonGlyph(pick, QStringLiteral("add_photo_alternate"));
        connect(pick, &QPushButton::clicked, this, [this] { launchGuarded(selectImageToDecode()); });
        column->addWidget(pick, 0, Qt::AlignHCenter);
    } else {
        // 48 is the panel's left and right padding of 24 each. A panel 180 wide gives 132, one 300
        // wide is capped at 200, and a very narrow one stays at 96. The size is fixed when the
        // body is built; a later resize only rearranges the panels.
        const int side = std::clamp(upload_->width() - 48, 96, 200);
        auto* thumb = new QLabel;
        thumb->setObjectName(QStringLiteral("qrcode_decode_thumbnail"));
        thumb->setFixedSize(side, side);
        thumb->setAlignment(Qt::AlignCenter);
        column->addWidget(thumb, 0, Qt::AlignHCenter);
        // Path and pixel ratio are read here, on the GUI thread, so the worker touches neither the
        // widget nor selectedImagePath_, which may be replaced or cleared while it reads.
        const QString path = *selectedImagePath_;
        const qreal ratio = devicePixelRatioF();
        // Another choice or a reselect can replace this body while the picture is still being
        // read. The weak pointer then turns null and the late thumbnail is discarded.
        QPointer<QLabel> target(thumb);
        // Read, cut and rounded on a worker; only the finished square reaches the screen.
        launchGuarded(thumb, runOnWorker([path, side, ratio] { return squareThumbnail(path, side, ratio); }),
                      [target, ratio](QImage square) {
                          if (!target) {
                              return;
                          }
                          // A null square means that the picture could not be read; a broken-image
                          // glyph takes its place. This is independent of the decode, which
                          // reports its own failure.
                          target->setPixmap(square.isNull() ? glyphPixmap(QStringLiteral("broken_image"), 64,
                                                                          themeOf(target).colorScheme.onSurfaceVariant, ratio)
                                                            : QPixmap::fromImage(square));
                      });
        auto* again = appButton(ButtonVariant::text, t("image_tools.qrcode.reselect_image", "重新选择"), QStringLiteral("qrcode_decode_reselect"));
        setButtonGlyph(again, QStringLiteral("refresh"));
        connect(again, &QPushButton::clicked, this, [this] { reselect(); });
        column->addWidget(again, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    uploadColumn_->addWidget(uploadBody_);
}

void QrDecodeTab::rebuildResult()
{
    retireFromLayout(resultColumn_, resultBody_);
    resultBody_ = new QWidget;
    auto* column = columnLayout(resultBody_, {0, 0, 0, 0}, 12);
    // The busy state is tested first, so the spinner wins over any text. What remains after that
    // is either decoded text or the hint, which also appears after a failed decode because
    // decodedContent_ is then empty.
    if (isDecoding()) {
        column->addStretch();
        auto* spinner = new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary));
        spinner->setObjectName(QStringLiteral("qrcode_decode_spinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        addAlignedText(column, themedLabel(t("image_tools.qrcode.decoding", "正在识别..."), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
        column->addStretch();
    } else if (decodedContent_) {
        auto* text = new QTextEdit;
        text->setObjectName(QStringLiteral("qrcode_decoded_text"));
        text->setAccessibleName(t("image_tools.qrcode.decode_result", "识别结果"));
        text->setReadOnly(true);
        // Set as plain text so that a code containing markup shows its literal characters instead
        // of being rendered as rich text.
        text->setPlainText(*decodedContent_);
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(16);
        text->setFont(mono);
        text->setFrameShape(QFrame::NoFrame);
        const ThemeData& theme = themeOf(this);
        text->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: %2; border-radius: 8px; padding: 8px; }")
                                .arg(theme.colorScheme.surfaceContainerHighest.name(), theme.colorScheme.onSurface.name()));
        column->addWidget(text, 1);
        auto* buttons = rowLayout(8);
        auto* copy = appButton(ButtonVariant::tonal, t("image_tools.qrcode.copy", "复制"), QStringLiteral("qrcode_decode_copy"));
        setButtonGlyph(copy, QStringLiteral("content_copy"));
        connect(copy, &QPushButton::clicked, this, [this] { copyDecodedContent(); });
        buttons->addWidget(copy);
        if (isOpenableLink(*decodedContent_)) {
            auto* open = appButton(ButtonVariant::tonal, t("image_tools.qrcode.open_link", "打开链接"), QStringLiteral("qrcode_decode_open"));
            setButtonGlyph(open, QStringLiteral("open_in_new"));
            connect(open, &QPushButton::clicked, this, [this] { launchGuarded(openDecodedUrl()); });
            buttons->addWidget(open);
        }
        buttons->addStretch();
        column->addLayout(buttons);
    } else {
        column->addStretch();
        column->addWidget(glyphLabel(QStringLiteral("info_outline"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
        auto* hint = themedLabel(t("image_tools.qrcode.decode_empty_hint", "选择图片后将显示识别结果"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                                 QStringLiteral("qrcode_decode_empty_hint"));
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        column->addStretch();
    }
    resultColumn_->addWidget(resultBody_, 1);
}

QCoro::Task<void> QrDecodeTab::selectImageToDecode()
{
    // The tab may be destroyed while the picker is open. After the await, members are reached only
    // through this pointer, and an empty list leaves the current image and its result as they are.
    QPointer<QrDecodeTab> self(this);
    QCoro::Task<QStringList> picking = picker_->pickFiles(extensions(), false, this);
    const QStringList files = co_await std::move(picking);
    if (self && !files.isEmpty()) {
        self->decodeImageFile(files.first());
    }
}

QCoro::Task<void> QrDecodeTab::handleDroppedFilesForDecode(QStringList paths)
{
    if (paths.isEmpty()) {
        co_return;
    }
    QPointer<QrDecodeTab> self(this);
    // The search can walk whole folder trees, so it runs on a worker with its own copy of the
    // list. Taking paths by value also keeps them alive in the coroutine once the drop handler has
    // returned.
    QCoro::Task<std::optional<QString>> searching = runOnWorker([paths] { return firstSupportedImage(paths); });
    const std::optional<QString> image = co_await std::move(searching);
    // This check has to come before feedback_ or any other member is used, since the tab may have
    // gone during the search.
    if (!self) {
        co_return;
    }
    if (!image) {
        // The earlier selection and its result stay in place when a drop holds nothing usable.
        feedback_.warning(t("image_tools.qrcode.feedback.no_supported_image", "没有找到支持的图片文件"));
        co_return;
    }
    decodeImageFile(*image);
}

void QrDecodeTab::decodeImageFile(const QString& path)
{
    // The order counts: the run's prepare step reads the path, so it is stored before start(), and
    // the old run is cancelled before the new one begins. The rebuilds come last because they look
    // at the new path and at isDecoding() to show the thumbnail and the spinner.
    selectedImagePath_ = path;
    decodedContent_.reset();
    decoding_->cancel();
    decoding_->start();
    rebuildUpload();
    rebuildResult();
}

// A decode abandoned for another image (or none) changes nothing.
void QrDecodeTab::decoded(const ToolRunState<ImageQRCodeDecodeResult>& state)
{
    if (state.status.phase == ToolRunPhase::cancelled) {
        return;
    }
    const std::optional<ImageQRCodeDecodeResult>& result = state.result;
    // Stored before the rebuild, which reads it. A failed decode or a run without a result leaves
    // it empty.
    decodedContent_ = result && result->success ? result->content : std::nullopt;
    rebuildResult();
    if (result && result->success) {
        feedback_.success(t("image_tools.qrcode.feedback.decode_complete", "二维码识别完成"));
    } else {
        // Two kinds of failure end here. If the decoder returned a result, its message is used, or
        // a general "nothing found" text when it has none; if the run itself produced no result,
        // the message comes from the run's status.
        feedback_.warning(result ? result->errorMessage.value_or(t("image_tools.qrcode.feedback.decode_empty", "未识别到二维码内容"))
                                 : state.status.failure);
    }
}

void QrDecodeTab::copyDecodedContent()
{
    if (decodedContent_) {
        QGuiApplication::clipboard()->setText(*decodedContent_);
    }
    feedback_.info(t("image_tools.qrcode.feedback.copied", "已复制到剪贴板"));
}

QCoro::Task<void> QrDecodeTab::openDecodedUrl()
{
    // The open button exists only for links, but this method is public, so the rule is applied
    // again here for other callers.
    if (!decodedContent_ || !isOpenableLink(*decodedContent_)) {
        co_return;
    }
    QCoro::Task<bool> opening = opener_.openUrl(*decodedContent_);
    co_await std::move(opening);
}

void QrDecodeTab::reselect()
{
    // Returns the tab to its empty state without opening the picker. The run is stopped and reset
    // and both values are cleared before the rebuilds, which would otherwise draw the old
    // thumbnail or text again.
    decoding_->cancel();
    decoding_->reset();
    selectedImagePath_.reset();
    decodedContent_.reset();
    rebuildUpload();
    rebuildResult();
}

}  // namespace tolvane
