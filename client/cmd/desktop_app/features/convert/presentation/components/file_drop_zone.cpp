/*
 * Lays out the zone once, in the constructor, for one of two states: waiting for a file or holding
 * one. Picks, clears and drops are only reported through the callbacks in the parameters; the zone
 * never changes its own file path, so showing another state takes a new zone. Drag events drive
 * the highlight, and a finished drop goes through handleDrop, which checks the extension before it
 * reports the path. Thumbnails are decoded on a worker and put into their label later.
 */
#include "features/convert/presentation/components/file_drop_zone.h"

#include "features/image_tools/services/raster/raster_image.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/dropped_local_files.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 20;
constexpr int kThumbnail = 96;
constexpr int kThumbnailAllocationMb = 256;

}  // namespace

// Returns at once with a placeholder glyph in a label of fixed size, so the layout does not jump
// when the decoded picture replaces it. The label has no parent yet; the caller places it.
QWidget* imageThumbnail(const QString& path, int size)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("convert_thumbnail"));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(glyphPixmap(QStringLiteral("image"), size / 2.0, QColor(150, 150, 150)));
    QPointer<QLabel> guard(label);
    // The path, size and guard are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures of this temporary lambda would be gone after
    // the first suspension.
    [](QPointer<QLabel> target, QString file, int edge) -> QCoro::Task<> {
        auto decoding = runOnWorker([file, edge] {
            const QImage image = readBoundedPicture(file, kThumbnailAllocationMb, PictureFormatBy::content);
            if (image.isNull()) {
                return QImage();
            }
            // Expanding scales the shorter side to the edge, and the copy cuts off the rest. With
            // an edge of 96, a 400×200 picture becomes 192×96 and its left 96×96 is kept.
            return image.scaled(edge, edge, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                .copy(0, 0, edge, edge);
        });
        const QImage image = co_await std::move(decoding);
        // The label may have been deleted during the decode; the QPointer is then null and the
        // result is dropped.
        if (!target) {
            co_return;
        }
        if (image.isNull()) {
            target->setObjectName(QStringLiteral("convert_thumbnail_broken"));
            target->setPixmap(glyphPixmap(QStringLiteral("broken_image"), edge / 2.0, QColor(150, 150, 150)));
        } else {
            // The worker hands over a QImage and the pixmap is made only here, because QPixmap
            // belongs to the GUI thread.
            target->setPixmap(QPixmap::fromImage(image));
        }
    }(guard, path, size);
    return label;
}

FileDropZone::FileDropZone(FileDropZoneParams params, AppFeedbackNotifier& feedback, QWidget* parent)
    : ConvertCardFrame(parent), params_(std::move(params)), feedback_(feedback)
{
    setObjectName(params_.key.isEmpty() ? QStringLiteral("convert_file_drop_zone") : params_.key);
    setAccessibleName(params_.title);
    setAccessibleDescription(
        tolvane::tr(QStringLiteral("convert_tools.drop_zone_hint"), QStringLiteral("点击选择文件，或将文件拖放到此处")));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(180);
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 8);
    column->setAlignment(Qt::AlignCenter);
    const auto primary = [](const ThemeData& t) { return t.colorScheme.primary; };
    // The empty state ends with the return below, so everything after this block may rely on a
    // file path being set.
    if (!params_.filePath) {
        column->addWidget(glyphLabel(params_.glyph, 48, primary), 0, Qt::AlignHCenter);
        column->addWidget(themedLabel(params_.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), 0,
                          Qt::AlignHCenter);
        column->addWidget(themedLabel(params_.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 0,
                          Qt::AlignHCenter);
        if (!params_.acceptedExtensions.isEmpty()) {
            auto* chips = new QWidget;
            auto* flow = new FlowLayout(6, 6, chips);
            for (const QString& extension : params_.acceptedExtensions) {
                flow->addWidget(themedLabel(extension.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
                                            QStringLiteral("convert_drop_extension")));
            }
            column->addWidget(chips, 0, Qt::AlignHCenter);
        }
        return;
    }
    const QString path = *params_.filePath;
    // The button exists only when onClear is set, which is why its handler calls the callback
    // without a check.
    if (params_.onClear) {
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("convert_tools.clear_file", "清除"),
                                    QStringLiteral("convert_drop_clear"));
        connect(clear, &QToolButton::clicked, this, [this] { params_.onClear(); });
        top->addWidget(clear);
        column->addLayout(top);
    }
    if (params_.showImagePreview) {
        column->addWidget(imageThumbnail(path, kThumbnail), 0, Qt::AlignHCenter);
    } else {
        column->addWidget(glyphLabel(QStringLiteral("check_circle"), 40,
                                     [this](const ThemeData&) { return statusVisual(this).success; }),
                          0, Qt::AlignHCenter);
    }
    // Keeps what follows the last slash: "/home/u/a.png" gives "a.png". Without a slash
    // lastIndexOf is -1, so the cut starts at 0 and the whole string is shown.
    auto* name = themedElidedLabel(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), 2,
                                   styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                   QStringLiteral("convert_drop_file_name"));
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    auto* change = appButton(ButtonVariant::text, t("convert_tools.change_file", "更换文件"), QStringLiteral("convert_drop_change_file"));
    // Changing the file uses the same callback as a tap on the zone; the button is shown even when
    // no onTap was given and then does nothing.
    connect(change, &QPushButton::clicked, this, [this] {
        if (params_.onTap) {
            params_.onTap();
        }
    });
    column->addWidget(change, 0, Qt::AlignHCenter);
}

void FileDropZone::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, and only while the pointer is still inside, so a press can be called off by
    // dragging out of the zone.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && params_.onTap) {
        params_.onTap();
    }
}

void FileDropZone::setDragging(bool dragging)
{
    dragging_ = dragging;
    setHighlighted(dragging);
}

void FileDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends the later drag and drop events only to a widget that accepted the enter. Any drag
    // with URLs is taken here; the extension is judged at the drop.
    if (event->mimeData()->hasUrls()) {
        setDragging(true);
        event->acceptProposedAction();
    }
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragging(false);
}

void FileDropZone::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedLocalFilePaths(event->mimeData());
    event->acceptProposedAction();
    handleDrop(paths);
}

void FileDropZone::handleDrop(const QStringList& paths)
{
    // Comes before every early return: no leave event follows a drop, so the highlight would
    // otherwise stay on after an empty or refused one.
    setDragging(false);
    if (paths.isEmpty()) {
        return;
    }
    // Only the first path counts; further files of the same drop are ignored without a message.
    const QString path = paths.first();
    if (!params_.acceptedExtensions.isEmpty()) {
        // Both sides are lower-cased and compared without the dot, so "photo.PNG" gives "png" and
        // matches an entry "PNG" or "png". An entry written as ".png" would never match.
        const QString extension = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toLower();
        bool accepted = false;
        for (const QString& allowed : params_.acceptedExtensions) {
            accepted = accepted || allowed.toLower() == extension;
        }
        if (!accepted) {
            feedback_.warning(tolvane::tr(QStringLiteral("feedback.unsupported_extension"),
                                          QStringLiteral("不支持的文件格式：.{extension}"),
                                          {{QStringLiteral("extension"), extension}}));
            return;
        }
    }
    if (params_.onFileDropped) {
        params_.onFileDropped(path);
    }
}

}  // namespace tolvane
