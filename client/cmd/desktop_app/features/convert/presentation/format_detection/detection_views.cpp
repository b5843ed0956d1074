#include "features/convert/presentation/format_detection/detection_views.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/format_detection/detection_thumbnail.h"
#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "features/convert/domain/format_detection/format_info.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int kTileWidth = 160;
constexpr double kTileRatio = 0.85;

const QStringList& thumbnailExtensions()
{
    static const QStringList list = {"jpg", "jpeg", "png", "gif", "webp", "bmp", "tiff", "tif"};
    return list;
}

QString categoryOf(const DetectionFile& file)
{
    return file.result ? file.result->category : categoryFromExtension(file.name);
}

}  // namespace

QString detectionFilterLabel(DetectionFilterType filter)
{
    switch (filter) {
    case DetectionFilterType::all:
        return tolvane::tr(QStringLiteral("convert.detect.filter_all"), QStringLiteral("全部"));
    case DetectionFilterType::matched:
        return tolvane::tr(QStringLiteral("convert.detect.filter_match"), QStringLiteral("匹配"));
    case DetectionFilterType::mismatch:
        return tolvane::tr(QStringLiteral("convert.detect.filter_mismatch"), QStringLiteral("不匹配"));
    case DetectionFilterType::unknown:
        return tolvane::tr(QStringLiteral("convert.detect.filter_unknown"), QStringLiteral("未知"));
    case DetectionFilterType::failed:
        return tolvane::tr(QStringLiteral("convert.detect.filter_failed"), QStringLiteral("失败"));
    }
    return {};
}

QString detectionCategoryGlyph(const QString& category)
{
    if (category == QLatin1String("image")) return QStringLiteral("image");
    if (category == QLatin1String("video")) return QStringLiteral("movie");
    if (category == QLatin1String("audio")) return QStringLiteral("audiotrack");
    if (category == QLatin1String("document")) return QStringLiteral("description");
    if (category == QLatin1String("archive")) return QStringLiteral("archive");
    if (category == QLatin1String("executable")) return QStringLiteral("settings_applications");
    return QStringLiteral("insert_drive_file");
}

ColorFn detectionCategoryColor(const QString& category)
{
    return [category](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        const QColor tertiary = theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
        if (category == QLatin1String("image") || category == QLatin1String("archive")) return tertiary;
        if (category == QLatin1String("video")) return status.warning;
        if (category == QLatin1String("audio")) return theme.colorScheme.secondary;
        if (category == QLatin1String("document")) return status.info;
        if (category == QLatin1String("executable")) return status.error;
        return status.neutral;
    };
}

DetectionFileGridItem::DetectionFileGridItem(const DetectionFile& file, bool selected, std::function<void()> onTap,
                                             std::function<void()> onRemove, QWidget* parent)
    : ConvertCardFrame(parent), onTap_(std::move(onTap))
{
    setObjectName(QStringLiteral("convert_lite_detection_tile"));
    setFixedSize(kTileWidth, int(kTileWidth / kTileRatio));
    setCursor(Qt::PointingHandCursor);
    // Read as the tile paints: the tile's file and selection as they stand, in the theme in force.
    setTint([this](const ThemeData& theme) -> std::optional<QColor> {
        const StatusVisualTheme& status = statusVisualOf(theme);
        if (selected_) {
            return theme.colorScheme.primary;
        }
        if (file_.isUnknown()) {
            return status.neutral;
        }
        if (file_.result && file_.result->isExtensionMismatch) {
            return status.warning;
        }
        if (file_.status == DetectionFileStatus::completed) {
            return status.success;
        }
        if (file_.status == DetectionFileStatus::failed) {
            return status.error;
        }
        return std::nullopt;
    });
    auto* column = columnLayout(this, {8, 8, 8, 8});
    const QString extension = file.name.split(QLatin1Char('.')).last().toLower();
    const QString category = categoryOf(file);
    if (file.name.contains(QLatin1Char('.')) && thumbnailExtensions().contains(extension)) {
        thumbnail_ = new DetectionThumbnail(file.path, detectionCategoryGlyph(category), detectionCategoryColor(category));
        column->addWidget(thumbnail_, 1);
    } else {
        icon_ = glyphLabel(detectionCategoryGlyph(category), 48, detectionCategoryColor(category),
                           QStringLiteral("convert_lite_detection_icon_") + category);
        column->addWidget(icon_, 1, Qt::AlignCenter);
    }
    name_ = themedElidedLabel(file.name, 1, styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600));
    column->addWidget(name_);
    line_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                              QStringLiteral("convert_lite_detection_tile_line"));
    column->addWidget(line_);
    busy_ = themedLabel(QStringLiteral("…"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column->addWidget(busy_);
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("convert.detect.remove", "移除"),
                            QStringLiteral("convert_lite_detection_remove"), this);
    remove_->move(0, 0);
    remove_->setVisible(static_cast<bool>(onRemove));
    connect(remove_, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove) {
            onRemove();
        }
    });
    file_ = file;
    setFile(file, selected);
}

void DetectionFileGridItem::setFile(const DetectionFile& file, bool selected)
{
    const QString category = categoryOf(file);
    if (thumbnail_ != nullptr) {
        thumbnail_->setGlyph(detectionCategoryGlyph(category), detectionCategoryColor(category));
    } else if (category != categoryOf(file_)) {
        setLabelGlyph(icon_, detectionCategoryGlyph(category), detectionCategoryColor(category));
        icon_->setObjectName(QStringLiteral("convert_lite_detection_icon_") + category);
    }
    file_ = file;
    selected_ = selected;
    name_->setText(file.name);
    const bool mismatch = file.result && file.result->isExtensionMismatch;
    const bool unknown = file.isUnknown();
    const bool detected = file.status == DetectionFileStatus::completed && file.result;
    line_->setText(detected ? shownFormatName(file.result->formatName) : formatFileSize(file.size));
    setThemedLook(line_, styleLook(&TextTheme::bodySmall, [detected, unknown, mismatch](const ThemeData& t) {
        const StatusVisualTheme& status = statusVisualOf(t);
        return !detected ? t.colorScheme.onSurfaceVariant : unknown ? status.neutral : mismatch ? status.warning : status.success;
    }));
    busy_->setHidden(file.status != DetectionFileStatus::processing);
    remove_->setHidden(file.status != DetectionFileStatus::pending);
    update();
}

void DetectionFileGridItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onTap_) {
        onTap_();
    }
}

}  // namespace tolvane
