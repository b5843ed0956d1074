#include "features/convert/presentation/format_detection/detection_views.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/format_detection/detection_thumbnail.h"
#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "features/convert/domain/format_detection/format_info.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kTileWidth = 160;
constexpr double kTileRatio = 0.85;

const QStringList& thumbnailExtensions()
{
    static const QStringList list = {"jpg", "jpeg", "png", "gif", "webp", "bmp", "tiff", "tif"};
    return list;
}

QString categoryGlyph(const QString& category)
{
    if (category == QLatin1String("image")) return QStringLiteral("image");
    if (category == QLatin1String("video")) return QStringLiteral("movie");
    if (category == QLatin1String("audio")) return QStringLiteral("audiotrack");
    if (category == QLatin1String("document")) return QStringLiteral("description");
    if (category == QLatin1String("archive")) return QStringLiteral("archive");
    if (category == QLatin1String("executable")) return QStringLiteral("settings_applications");
    return QStringLiteral("insert_drive_file");
}

QColor categoryColor(const QString& category, const QWidget* context)
{
    const auto& theme = themeOf(context);
    const auto& status = statusVisual(context);
    const QColor tertiary = theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
    if (category == QLatin1String("image") || category == QLatin1String("archive")) return tertiary;
    if (category == QLatin1String("video")) return status.warning;
    if (category == QLatin1String("audio")) return theme.colorScheme.secondary;
    if (category == QLatin1String("document")) return status.info;
    if (category == QLatin1String("executable")) return status.error;
    return status.neutral;
}

QWidget* section(const QString& glyph, const QString& title, const QList<QPair<QString, QString>>& rows,
                 QColor iconColor = {})
{
    auto* box = new ConvertCardFrame;
    auto* column = columnLayout(box, {12, 12, 12, 12});
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(glyph, 18, [iconColor](const ThemeData& t) {
        return iconColor.isValid() ? iconColor : t.colorScheme.primary;
    }));
    head->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(head);
    for (const auto& [label, value] : rows) {
        auto* row = new QHBoxLayout;
        auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        name->setFixedWidth(80);
        row->addWidget(name, 0, Qt::AlignTop);
        auto* text = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface()));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(text, 1, Qt::AlignTop);
        column->addLayout(row);
    }
    return box;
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

DetectionFileGridItem::DetectionFileGridItem(const DetectionFile& file, bool selected, std::function<void()> onTap,
                                             std::function<void()> onRemove, QWidget* parent)
    : ConvertCardFrame(parent), onTap_(std::move(onTap))
{
    setObjectName(QStringLiteral("convert_lite_detection_tile"));
    setFixedSize(kTileWidth, int(kTileWidth / kTileRatio));
    setCursor(Qt::PointingHandCursor);
    const bool mismatch = file.result && file.result->isExtensionMismatch;
    const bool unknown = file.isUnknown();
    const DetectionFileStatus fileStatus = file.status;
    // Read as the tile paints: a tile built before it joins the page, or kept over a theme change,
    // shows the theme in force.
    setTint([selected, unknown, mismatch, fileStatus](const ThemeData& theme) -> std::optional<QColor> {
        const StatusVisualTheme& status = statusVisualOf(theme);
        if (selected) {
            return theme.colorScheme.primary;
        }
        if (unknown) {
            return status.neutral;
        }
        if (mismatch) {
            return status.warning;
        }
        if (fileStatus == DetectionFileStatus::completed) {
            return status.success;
        }
        if (fileStatus == DetectionFileStatus::failed) {
            return status.error;
        }
        return std::nullopt;
    });
    auto* column = columnLayout(this, {8, 8, 8, 8});
    const QString extension = file.name.split(QLatin1Char('.')).last().toLower();
    const QString category = file.result ? file.result->category : categoryFromExtension(file.name);
    const QColor colour = categoryColor(category, this);
    if (file.name.contains(QLatin1Char('.')) && thumbnailExtensions().contains(extension)) {
        column->addWidget(new DetectionThumbnail(file.path, categoryGlyph(category), colour), 1);
    } else {
        column->addWidget(glyphLabel(categoryGlyph(category), 48, [colour](const ThemeData&) { return colour; },
                                     QStringLiteral("convert_lite_detection_icon_") + category),
                          1, Qt::AlignCenter);
    }
    column->addWidget(themedElidedLabel(file.name, 1, styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600)));
    QString second = formatFileSize(file.size);
    const bool detected = file.status == DetectionFileStatus::completed && file.result;
    if (detected) {
        second = shownFormatName(file.result->formatName);
    }
    column->addWidget(themedElidedLabel(second, 1, styleLook(&TextTheme::bodySmall, [detected, unknown, mismatch](const ThemeData& t) {
        const StatusVisualTheme& status = statusVisualOf(t);
        return !detected ? t.colorScheme.onSurfaceVariant : unknown ? status.neutral : mismatch ? status.warning : status.success;
    }), QStringLiteral("convert_lite_detection_tile_line")));
    if (file.status == DetectionFileStatus::processing) {
        column->addWidget(themedLabel(QStringLiteral("…"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (file.status == DetectionFileStatus::pending && onRemove) {
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("convert.detect.remove", "移除"),
                                     QStringLiteral("convert_lite_detection_remove"), this);
        remove->move(0, 0);
        connect(remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });
    }
}

void DetectionFileGridItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onTap_) {
        onTap_();
    }
}

QWidget* detectionSummaryCard(const DetectionSummary& summary, std::function<void()> onFix, DetectionFilterType filter,
                              std::function<void(DetectionFilterType)> onFilter)
{
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_lite_detection_summary"));
    const auto& status = statusVisual(card);
    auto* column = columnLayout(card, {16, 16, 16, 16}, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(themedLabel(t("convert.detect.summary", "诊断汇总"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    if (filter != DetectionFilterType::all) {
        auto* clear = appButton(ButtonVariant::text, t("convert.detect.clear_filter", "清除筛选"));
        QObject::connect(clear, &QPushButton::clicked, card, [onFilter] { onFilter(DetectionFilterType::all); });
        head->addWidget(clear);
    }
    column->addLayout(head);
    auto* counts = new QWidget;
    auto* flow = new FlowLayout(8, 8, counts);
    const auto item = [&](DetectionFilterType type, int count, QColor colour) {
        auto* b = appButton(filter == type ? ButtonVariant::tonal : ButtonVariant::outlined,
                            joinedParts({detectionFilterLabel(type), QString::number(count)}, QStringLiteral(" ")),
                            QStringLiteral("convert_lite_detection_count_") + detectionFilterLabel(type));
        setButtonGlyph(b, filter == type ? QStringLiteral("filter_alt") : QStringLiteral("circle"),
                       [colour](const ThemeData&) { return colour; });
        QObject::connect(b, &QPushButton::clicked, card, [onFilter, type] { onFilter(type); });
        flow->addWidget(b);
    };
    item(DetectionFilterType::all, summary.total, status.info);
    item(DetectionFilterType::matched, summary.completed - summary.mismatch - summary.unknown, status.success);
    if (summary.mismatch > 0) item(DetectionFilterType::mismatch, summary.mismatch, status.warning);
    if (summary.unknown > 0) item(DetectionFilterType::unknown, summary.unknown, status.neutral);
    if (summary.failed > 0) item(DetectionFilterType::failed, summary.failed, status.error);
    column->addWidget(counts);
    if (!summary.byCategory.isEmpty()) {
        column->addWidget(themedLabel(t("convert.detect.by_category", "按类别分组"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* chips = new QWidget;
        auto* chipFlow = new FlowLayout(6, 6, chips);
        for (const auto& [category, files] : summary.byCategory) {
            chipFlow->addWidget(themedLabel(shownCategoryCount(category, files.size()),
                                            styleLook(&TextTheme::labelMedium, onSurface())));
        }
        column->addWidget(chips);
    }
    if (summary.fixable > 0 && onFix) {
        auto* fix = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("convert.detect.fix_count"), QStringLiteral("一键修复 {count} 个文件"), {{QStringLiteral("count"), summary.fixable}}),
                              QStringLiteral("convert_lite_detection_fix"));
        QObject::connect(fix, &QPushButton::clicked, card, onFix);
        column->addWidget(fix);
    }
    return card;
}

QWidget* detectionDetailPanel(const DetectionFile& file, std::function<void()> onClose)
{
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("convert_lite_detection_detail"));
    auto* body = new QWidget;
    auto* column = columnLayout(body, {16, 16, 16, 16}, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(themedLabel(t("convert.detect.details", "文件详情"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tolvane::tr(QStringLiteral("close"), QStringLiteral("关闭")),
                                QStringLiteral("convert_lite_detection_detail_close"));
    QObject::connect(close, &QToolButton::clicked, body, onClose);
    head->addWidget(close);
    column->addLayout(head);
    column->addWidget(section(QStringLiteral("info"), tolvane::tr(QStringLiteral("basic_info"), QStringLiteral("基础信息")),
                              {{tolvane::tr(QStringLiteral("file_name"), QStringLiteral("文件名")), file.name},
                               {tolvane::tr(QStringLiteral("file_size"), QStringLiteral("文件大小")), formatFileSize(file.size)},
                               {tolvane::tr(QStringLiteral("file_path"), QStringLiteral("文件路径")), file.path}}));
    if (file.result) {
        const DetectionResult& r = *file.result;
        const auto& status = statusVisual(body);
        const QColor colour = file.isUnknown() ? status.neutral : (r.isExtensionMismatch ? status.warning : status.success);
        column->addWidget(section(
            QStringLiteral("check_circle"), tolvane::tr(QStringLiteral("detection_result"), QStringLiteral("检测结果")),
            {{tolvane::tr(QStringLiteral("detected_format"), QStringLiteral("检测格式")), shownFormatName(r.formatName)},
             {tolvane::tr(QStringLiteral("mime_type"), QStringLiteral("MIME 类型")), r.mimeType},
             {tolvane::tr(QStringLiteral("suggested_extension"), QStringLiteral("建议扩展名")),
              r.detectedExtension.isEmpty() ? tolvane::tr(QStringLiteral("none"), QStringLiteral("无")) : r.detectedExtension},
             {tolvane::tr(QStringLiteral("category"), QStringLiteral("类别")), shownCategoryLabel(r.category)},
             {tolvane::tr(QStringLiteral("confidence"), QStringLiteral("置信度")),
              formatPercent(r.confidence)}},
            colour));
        if (file.isUnknown()) {
            column->addWidget(themedLabel(tolvane::tr(QStringLiteral("unknown_file_type"),
                                                      QStringLiteral("未知文件类型\n无法确定此文件的真实格式")),
                                          styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("convert_lite_detection_unknown")));
        } else if (r.isExtensionMismatch) {
            column->addWidget(themedLabel(tolvane::tr(QStringLiteral("extension_mismatch_warning"),
                                                      QStringLiteral("扩展名与实际格式不匹配！\n建议修改为 {extension}"),
                                                      {{QStringLiteral("extension"), r.detectedExtension}}),
                                          styleLook(&TextTheme::bodySmall, [colour](const ThemeData&) { return colour; }),
                                          QStringLiteral("convert_lite_detection_mismatch")));
        }
        column->addWidget(section(QStringLiteral("code"), tolvane::tr(QStringLiteral("file_header_info"), QStringLiteral("文件头信息")),
                                  {{tolvane::tr(QStringLiteral("hexadecimal"), QStringLiteral("十六进制")), r.hexHeader},
                                   {tolvane::tr(QStringLiteral("ascii"), QStringLiteral("ASCII")), r.asciiHeader}}));
        if (!r.convertibleTo.isEmpty()) {
            column->addWidget(section(QStringLiteral("swap_horiz"),
                                      tolvane::tr(QStringLiteral("convertible_to"), QStringLiteral("可转换为")),
                                      {{QString(), r.convertibleTo.join(QStringLiteral("  "))}}));
        }
    } else if (file.status == DetectionFileStatus::pending) {
        column->addWidget(themedLabel(t("convert.detect.click_start", "点击\"开始诊断\"分析此文件"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                      QStringLiteral("convert_lite_detection_pending_hint")));
    }
    auto* actions = new QHBoxLayout;
    auto* folder = appButton(ButtonVariant::outlined, t("convert_tools.open_output_folder", "打开目录"));
    auto* open = appButton(ButtonVariant::tonal, t("convert_tools.open_output_file", "打开文件"));
    const QString path = file.path;
    QObject::connect(folder, &QPushButton::clicked, body,
                     [path] { launchGuarded(FileUtilsService::instance().revealInExplorer(path)); });
    QObject::connect(open, &QPushButton::clicked, body, [path] { launchGuarded(FileUtilsService::instance().openFile(path)); });
    actions->addWidget(folder);
    actions->addWidget(open);
    column->addLayout(actions);
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

}  // namespace tolvane
