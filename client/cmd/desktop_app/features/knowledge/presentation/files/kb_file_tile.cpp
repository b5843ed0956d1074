#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"
#include "features/knowledge/presentation/visual/visual_file_badge.h"

#include "core/async/clock.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/category_label_helper.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kRadius = 12;
constexpr int kStatusMin = 160;
constexpr int kStatusMax = 220;

struct BadgeLook {
    const char* glyph;
    QColor StatusVisualTheme::*background;
    QColor StatusVisualTheme::*foreground;
};

BadgeLook badgeLookOf(FileProcessingStatus status)
{
    switch (status) {
    case FileProcessingStatus::pending: return {"schedule", &StatusVisualTheme::neutralSurface, &StatusVisualTheme::neutral};
    case FileProcessingStatus::processing: return {"sync", &StatusVisualTheme::infoSurface, &StatusVisualTheme::infoText};
    case FileProcessingStatus::completed:
        return {"check_circle", &StatusVisualTheme::successSurface, &StatusVisualTheme::successText};
    case FileProcessingStatus::failed: return {"error", &StatusVisualTheme::errorSurface, &StatusVisualTheme::errorText};
    }
    return {"schedule", &StatusVisualTheme::neutralSurface, &StatusVisualTheme::neutral};
}

QString effectiveWord(FileProcessingStatus status)
{
    switch (status) {
    case FileProcessingStatus::pending: return QStringLiteral("pending");
    case FileProcessingStatus::processing: return QStringLiteral("processing");
    case FileProcessingStatus::completed: return QStringLiteral("completed");
    case FileProcessingStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

} // namespace

KBFileTile::KBFileTile(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("knowledge_file_tile_") + inputs_.file.fileRecordId);
    setAccessibleName(inputs_.file.fileName);
    setCursor(Qt::PointingHandCursor);
    if (inputs_.selectionMode) {
        check_ = new QCheckBox;
        check_->setObjectName(objectName() + QStringLiteral("_check"));
        check_->setChecked(inputs_.selected);
        connect(check_, &QCheckBox::clicked, this, [this] { tap(); });
    }
    icon_ = buildFileIcon();
    info_ = buildFileInfo();
    status_ = buildStatusColumn();
    arrange();
}

void KBFileTile::setCompact(bool compact)
{
    if (compact == inputs_.compact)
        return;
    inputs_.compact = compact;
    layOutAgain(this, [this] { arrange(); });
}

void KBFileTile::arrange()
{
    auto* outer = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* row = rowLayout(0);
    if (check_) {
        row->addWidget(check_);
        row->addSpacing(8);
    }
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addWidget(info_, 1);
    if (inputs_.compact) {
        status_->setMinimumWidth(0);
        status_->setMaximumWidth(QWIDGETSIZE_MAX);
        outer->addLayout(row);
        outer->addWidget(status_, 0, Qt::AlignRight);
    } else {
        status_->setMinimumWidth(kStatusMin);
        status_->setMaximumWidth(kStatusMax);
        row->addSpacing(16);
        row->addWidget(status_, 0, Qt::AlignTop);
        outer->addLayout(row);
    }
}

FileProcessingStatus KBFileTile::effectiveStatus() const
{
    if (!inputs_.liveStatus)
        return inputs_.file.effectiveStatus();
    switch (inputs_.liveStatus->status) {
    case IngestStatus::completed: return FileProcessingStatus::completed;
    case IngestStatus::failed:
    case IngestStatus::cancelled: return FileProcessingStatus::failed;
    case IngestStatus::pending: return FileProcessingStatus::pending;
    case IngestStatus::scanning:
    case IngestStatus::parsing:
    case IngestStatus::embedding:
    case IngestStatus::indexing: return FileProcessingStatus::processing;
    }
    return FileProcessingStatus::pending;
}

double KBFileTile::overallProgress() const
{
    if (inputs_.liveStatus)
        return progressFraction(inputs_.liveStatus->progressPercent);
    return inputs_.file.overallProgress();
}

QString KBFileTile::statusLabel() const
{
    return kbIngestStatusLabel(inputs_.liveStatus ? ingestStatusWord(inputs_.liveStatus->status) : effectiveWord(effectiveStatus()));
}

QWidget* KBFileTile::buildFileIcon()
{
    auto* box = new QLabel(inputs_.file.fileIcon());
    box->setObjectName(objectName() + QStringLiteral("_icon"));
    box->setFixedSize(48, 48);
    box->setAlignment(Qt::AlignCenter);
    QFont font = box->font();
    font.setPixelSize(24);
    box->setFont(font);
    const ThemeData& theme = themeOf(this);
    const StatusVisualTheme& status = statusVisualOf(theme);
    QColor background;
    switch (effectiveStatus()) {
    case FileProcessingStatus::pending:
        background = theme.colorScheme.surfaceContainerHighest.isValid() ? theme.colorScheme.surfaceContainerHighest
                                                                         : theme.colorScheme.surface;
        break;
    case FileProcessingStatus::processing: background = status.infoSurface; break;
    case FileProcessingStatus::completed: background = status.successSurface; break;
    case FileProcessingStatus::failed: background = status.errorSurface; break;
    }
    box->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; }").arg(background.name()));
    return box;
}

QWidget* KBFileTile::buildFileInfo()
{
    const KBFile& file = inputs_.file;
    auto* info = new QWidget;
    auto* column = columnLayout(info, {0, 0, 0, 0}, 4);
    column->addWidget(themedElidedLabel(file.fileName, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
        objectName() + QStringLiteral("_name")));
    auto* meta = rowLayout(12);
    meta->addWidget(themedLabel(file.formattedSize(), styleLook(&TextTheme::bodySmall, kbOutlineColor())));
    meta->addWidget(themedElidedLabel(file.typeLabel(), 1, styleLook(&TextTheme::bodySmall, kbOutlineColor())), 1);
    column->addLayout(meta);
    if (!file.labels.isEmpty()) {
        column->addSpacing(4);
        QWidget* tags = CategoryLabelHelper::buildSmallTagList(info, file.labels, inputs_.i18n);
        tags->setObjectName(objectName() + QStringLiteral("_labels"));
        column->addWidget(tags);
    }
    if (inputs_.visualStatus) {
        column->addSpacing(4);
        column->addWidget(visualFileBadge(*inputs_.visualStatus));
    }
    return info;
}

QWidget* KBFileTile::buildStatusColumn()
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 8);
    column->addWidget(buildStatusBadge(), 0, Qt::AlignRight);
    const FileProcessingStatus status = effectiveStatus();
    if (status == FileProcessingStatus::processing || status == FileProcessingStatus::completed)
        column->addWidget(buildProgressInfo(), 0, Qt::AlignRight);
    if (status == FileProcessingStatus::failed && !inputs_.file.errorMessage.isEmpty()) {
        column->addWidget(themedElidedLabel(inputs_.file.errorMessage, 1,
                              styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).error; }),
                              objectName() + QStringLiteral("_error")),
            0, Qt::AlignRight);
    }
    column->addStretch(1);
    return holder;
}

QWidget* KBFileTile::buildStatusBadge()
{
    const BadgeLook look = badgeLookOf(effectiveStatus());
    const StatusVisualTheme& visual = statusVisualOf(themeOf(this));
    auto* badge = new QWidget;
    badge->setObjectName(objectName() + QStringLiteral("_badge"));
    badge->setProperty("badgeGlyph", QString::fromLatin1(look.glyph));
    badge->setAttribute(Qt::WA_StyledBackground);
    // The surfaces are translucent tints of their colour: written without their alpha, a waiting
    // file's badge was filled with its own text colour and read as an empty pill.
    badge->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: 12px; }")
                             .arg(badge->objectName(), (visual.*look.background).name(QColor::HexArgb)));
    auto* row = rowLayout(badge, {8, 4, 8, 4}, 4);
    const auto member = look.foreground;
    const ColorFn foreground = [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
    row->addWidget(glyphLabel(QString::fromLatin1(look.glyph), 14, foreground));
    badgeLabel_ = themedLabel(statusLabel(), styleLook(&TextTheme::labelSmall, foreground, 1.0, 600),
        objectName() + QStringLiteral("_status"));
    row->addWidget(badgeLabel_);
    return badge;
}

QWidget* KBFileTile::buildProgressInfo()
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 4);
    if (effectiveStatus() == FileProcessingStatus::processing) {
        auto* bar = new ProgressLine(overallProgress(), 4, [](const ThemeData& theme) { return theme.colorScheme.primary; },
            [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceMuted; });
        bar->setObjectName(objectName() + QStringLiteral("_progress"));
        bar->setFixedWidth(120);
        column->addWidget(bar, 0, Qt::AlignRight);
    }
    auto* chunks = rowLayout(4);
    chunks->addStretch(1);
    chunks->addWidget(glyphLabel(QStringLiteral("grid_view"), 12, kbOutlineColor()));
    const FileProcessingSummary& summary = inputs_.file.processingSummary;
    chunks->addWidget(themedLabel(t("kb.file.chunks_progress", nullptr,
                                      {{QStringLiteral("done"), summary.chunksDone}, {QStringLiteral("total"), summary.chunksTotal}}),
        styleLook(&TextTheme::labelSmall, kbOutlineColor()), objectName() + QStringLiteral("_chunks")));
    column->addLayout(chunks);
    return holder;
}

void KBFileTile::tap()
{
    if (inputs_.onTap)
        inputs_.onTap();
}

void KBFileTile::longPress()
{
    if (inputs_.onLongPress)
        inputs_.onLongPress();
}

void KBFileTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    longPressed_ = false;
    if (inputs_.onLongPress) {
        pressTimer_ = clock().singleShot(kLongPressMs, this, [this] {
            longPressed_ = true;
            longPress();
        });
    }
    event->accept();
}

void KBFileTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    pressTimer_.cancel();
    event->accept();
    if (!longPressed_ && rect().contains(event->position().toPoint()))
        tap();
}

void KBFileTile::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    longPress();
}

void KBFileTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QColor fill = theme.colorScheme.surfaceContainerLow;
    if (inputs_.selected) {
        fill = theme.colorScheme.primaryContainer;
        fill.setAlpha(60);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = theme.colorScheme.outlineVariant;
    border.setAlphaF(0.5F);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace tolvane
