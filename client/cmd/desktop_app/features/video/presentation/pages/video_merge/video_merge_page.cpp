#include "features/video/presentation/pages/video_merge/video_merge_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "features/convert/data/output/free_output_name.h"
#include "features/image_tools/presentation/widgets/image_tool_pickers.h"
#include "features/video/data/video_grpc_service.h"
#include "features/video/data/video_metadata.h"
#include "features/video/domain/video_format_utils.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/feature_views/merge_processing_card.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

using namespace video_text;
namespace vd = brivanta::facade::video;

namespace {

class MergeScrim : public QWidget {
public:
    explicit MergeScrim(MergeProcessingCard* card) : card_(card)
    {
        auto* box = new QVBoxLayout(this);
        box->addStretch(1);
        box->addWidget(card_, 0, Qt::AlignHCenter);
        box->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor scrim = themeOf(this).colorScheme.scrim;
        if (!scrim.isValid()) {
            scrim = Qt::black;
        }
        scrim.setAlphaF(0.54);
        painter.fillRect(rect(), scrim);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void resizeEvent(QResizeEvent* event) override
    {
        card_->layoutFor(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    MergeProcessingCard* card_;
};

}  // namespace

VideoMergePage::VideoMergePage(VideoToolContext context, QWidget* parent) : QWidget(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("video_merge_page"));
    color_ = themeOf(context_.themeAnchor).colorScheme.secondary;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto* back = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"), t("common.back", "返回"),
                               QStringLiteral("video_tool_back"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (context_.onBack) {
            context_.onBack();
        }
    });
    barRow->addWidget(back);
    const QColor color = color_;
    barRow->addWidget(glyphLabel(QStringLiteral("merge_type"), 22, [color](const ThemeData&) { return color; }));
    barRow->addWidget(themedLabel(t("video_tools.merge.title", "Merge Videos"), styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)), 1);
    auto* clearAll = appButton(ButtonVariant::text, t("video_tools.merge.clear", "Clear"), QStringLiteral("video_merge_clear"));
    setButtonGlyph(clearAll, QStringLiteral("clear_all"));
    connect(clearAll, &QPushButton::clicked, this, [this] { clear(); });
    clearButton_ = clearAll;
    barRow->addWidget(clearAll);
    outer->addWidget(bar);

    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    auto* zone = new TintedBox(
        [](const ThemeData& th) {
            TintedBox::Look look;
            look.fill = scaledAlpha(th.colorScheme.primary, 0.04);
            look.border = BorderSide{scaledAlpha(th.colorScheme.primary, 0.3), 1.5};
            look.radius = 16;
            return look;
        });
    zone->setObjectName(QStringLiteral("video_merge_add_zone"));
    connect(zone, &TintedBox::clicked, this, [this] { launchGuarded(addFiles()); });
    auto* zoneRow = new QHBoxLayout(zone);
    zoneRow->setContentsMargins(20, 16, 20, 16);
    zoneRow->setSpacing(16);
    zoneRow->addWidget(glyphLabel(QStringLiteral("video_library"), 32, [](const ThemeData& th) { return th.colorScheme.primary; }));
    auto* zoneTexts = new QVBoxLayout;
    zoneTexts->addWidget(themedLabel(t("video_tools.merge.add_files", "Add video files"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    zoneTexts->addWidget(themedLabel(t("video_tools.merge.add_files_hint", "Supports MP4, AVI, MKV, MOV and batch selection"),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    zoneRow->addLayout(zoneTexts, 1);
    auto* select = appButton(ButtonVariant::filled, t("video_tools.merge.select_files", "Select files"), QStringLiteral("video_merge_select_files"));
    setButtonGlyph(select, QStringLiteral("add"));
    connect(select, &QPushButton::clicked, this, [this] { launchGuarded(addFiles()); });
    zoneRow->addWidget(select);
    column->addWidget(zone);

    auto* listBox = new QWidget;
    list_ = new QVBoxLayout(listBox);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(8);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(listBox);
    column->addWidget(scroll, 1);

    settings_ = new QWidget;
    column->addWidget(settings_);

    auto* bottom = new QHBoxLayout;
    totals_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("video_merge_totals"));
    bottom->addWidget(totals_, 1);
    start_ = new ProcessButton(t("video_tools.merge.start", "Start merge"), QStringLiteral("merge_type"), color_);
    start_->setMaximumWidth(280);
    bottom->addWidget(start_);
    column->addLayout(bottom);
    outer->addWidget(body_, 1);
    refresh();
}

QCoro::Task<void> VideoMergePage::addFiles()
{
    QPointer<VideoMergePage> self(this);
    auto picking = context_.picker->pickFiles({QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"),
                                               QStringLiteral("mov"), QStringLiteral("flv"), QStringLiteral("wmv")},
                                              true, this);
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty()) {
        co_return;
    }
    auto adding = addPaths(paths);
    co_await std::move(adding);
}

QCoro::Task<void> VideoMergePage::addPaths(QStringList paths)
{
    QPointer<VideoMergePage> self(this);
    VideoGrpcService& service = context_.service;
    for (const QString& path : paths) {
        auto loading = VideoMetadata::load(service, path);
        const VideoMetadata metadata = co_await std::move(loading);
        if (!self) {
            co_return;
        }
        files_.append({QFileInfo(path).fileName(), path, metadata.duration.value_or(std::chrono::microseconds::zero()),
                       metadata.fileSizeLabel().value_or(QString())});
        refresh();
    }
}

std::chrono::microseconds VideoMergePage::totalDuration() const
{
    std::chrono::microseconds total{0};
    for (const auto& item : files_) {
        total += item.duration;
    }
    return total;
}

void VideoMergePage::removeFile(int index)
{
    if (index >= 0 && index < files_.size()) {
        files_.removeAt(index);
        refresh();
    }
}

void VideoMergePage::onReorder(int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= files_.size()) {
        return;
    }
    if (oldIndex < newIndex) {
        --newIndex;
    }
    const MergeVideoItem item = files_.takeAt(oldIndex);
    files_.insert(std::clamp(newIndex, 0, int(files_.size())), item);
    refresh();
}

void VideoMergePage::clear()
{
    files_.clear();
    refresh();
}

void VideoMergePage::setOutputFormat(const QString& format)
{
    format_ = format;
    refresh();
}

QCoro::Task<void> VideoMergePage::process()
{
    if (files_.size() < 2 || processing_) {
        co_return;
    }
    const int token = ++runCounter_;
    cancelled_ = false;
    setProcessing(true);
    QPointer<VideoMergePage> self(this);
    QStringList inputs;
    for (const auto& item : files_) {
        inputs.append(item.path);
    }
    const QString wanted = QDir(QFileInfo(inputs.first()).absolutePath()).filePath(QStringLiteral("merged_output.") + format_);
    std::optional<QString> raised;
    vd::MergeVideosResponse reply;
    std::shared_ptr<OutputNameClaim> claim;
    try {
        auto claiming = claimFreeOutputName(wanted, inputs);
        claim = co_await std::move(claiming);
        if (!claim) {
            raised = t("video_tools.feedback.no_free_output_name", "无法生成不覆盖已有文件的输出路径");
        } else if (self && self->isCurrentRun(token)) {
            auto call = context_.service.mergeVideos(inputs, claim->path());
            reply = co_await std::move(call);
        } else {
            co_return;
        }
    } catch (...) {
        raised = publicErrorMessage(std::current_exception());
    }
    if (!self || !isCurrentRun(token)) {
        co_return;
    }
    const auto failed = [this](const QString& error) {
        context_.feedback.error(withArg("video_tools.feedback.merge_failed", "Merge failed: {error}", "error", error));
    };
    if (raised) {
        failed(*raised);
    } else if (reply.success()) {
        AppFeedbackSuccessOptions options;
        options.title = t("video_tools.feedback.merge_complete_title", "Video merge complete");
        context_.feedback.success(saved("video_tools.feedback.generic_saved", "Saved to {file}",
                                        QString::fromStdString(reply.output_file())),
                                  options);
    } else {
        const QString unknown = t("video_tools.feedback.unknown_error", "Unknown error");
        failed(reply.has_error() ? safePublicMessage(reply.error()) : unknown);
    }
    setProcessing(false);
}

void VideoMergePage::cancelProcessing()
{
    if (!processing_) {
        return;
    }
    cancelled_ = true;
    ++runCounter_;
    setProcessing(false);
    context_.feedback.warning(t("video_tools.feedback.cancel_waiting", "Cancelled waiting. Background processing may continue."));
}

void VideoMergePage::setProcessing(bool processing)
{
    processing_ = processing;
    if (processing && !overlay_) {
        auto* card = new MergeProcessingCard(color_, [this] { cancelProcessing(); });
        overlay_ = new MergeScrim(card);
        overlay_->setParent(body_);
        overlay_->setGeometry(body_->rect());
        overlay_->show();
        overlay_->raise();
    } else if (!processing && overlay_) {
        overlay_->hide();
        overlay_->deleteLater();
        overlay_ = nullptr;
    }
    refresh();
}

void VideoMergePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (overlay_) {
        overlay_->setGeometry(body_->rect());
    }
}

void VideoMergePage::refresh()
{
    clearLayout(list_);
    if (files_.isEmpty()) {
        auto* empty = selectVideoFirstPlaceholder(QStringLiteral("video_library"), t("video_tools.merge.empty_title", "No video files"));
        empty->layout()->addWidget(themedLabel(t("video_tools.merge.empty_desc", "Add at least two video files to merge"),
                                               styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        list_->addWidget(empty);
    }
    for (int i = 0; i < files_.size(); ++i) {
        const MergeVideoItem& item = files_[i];
        auto* card = new TintedBox(
            [](const ThemeData& th) {
                TintedBox::Look look;
                look.fill = th.colorScheme.surface;
                look.border = BorderSide{th.colorScheme.outlineVariant, 1};
                look.radius = 12;
                return look;
            });
        card->setObjectName(MCPDebugKeys::videoMergeFile(item.path));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(themedLabel(QString::number(i + 1), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
        row->addWidget(glyphLabel(QStringLiteral("movie"), 22, [](const ThemeData& th) { return th.colorScheme.primary; }));
        auto* texts = new QVBoxLayout;
        texts->addWidget(themedElidedLabel(item.fileName, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        texts->addWidget(themedLabel(video_tools::formatDurationCompact(item.duration) +
                                         (item.sizeLabel.isEmpty() ? QString() : QStringLiteral(" · ") + item.sizeLabel),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        row->addLayout(texts, 1);
        auto* up = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_upward"), t("video_tools.merge.move_up", "上移"),
                                 QStringLiteral("video_merge_up_%1").arg(i));
        up->setEnabled(i > 0 && !processing_);
        connect(up, &QToolButton::clicked, this, [this, i] { onReorder(i, i - 1); });
        row->addWidget(up);
        auto* down = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_downward"),
                                   t("video_tools.merge.move_down", "下移"), QStringLiteral("video_merge_down_%1").arg(i));
        down->setEnabled(i + 1 < files_.size() && !processing_);
        connect(down, &QToolButton::clicked, this, [this, i] { onReorder(i, i + 2); });
        row->addWidget(down);
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.delete", "删除"),
                                     QStringLiteral("video_merge_remove_%1").arg(i));
        connect(remove, &QToolButton::clicked, this, [this, i] { removeFile(i); });
        row->addWidget(remove);
        list_->addWidget(card);
    }
    list_->addStretch(1);
    clearButton_->setVisible(!files_.isEmpty());

    if (settings_->layout()) {
        clearLayout(settings_->layout());
        delete settings_->layout();
    }
    auto* settingsRow = new QHBoxLayout(settings_);
    settingsRow->setContentsMargins(0, 0, 0, 0);
    settingsRow->setSpacing(12);
    settingsRow->addWidget(themedLabel(t("video_tools.merge.encoding_mode", "Encoding mode") + QStringLiteral(": ") +
                                           t("video_tools.merge.fast_concat", "Fast concat"),
                                       styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    settingsRow->addStretch(1);
    settingsRow->addWidget(themedLabel(t("video_tools.merge.output_format_short", "Output format"),
                                       styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    for (const QString& format : {QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("mov")}) {
        auto* chip = appButton(ButtonVariant::filterChip, format.toUpper(), QStringLiteral("video_merge_format_") + format);
        chip->setCheckable(true);
        chip->setChecked(format == format_);
        connect(chip, &QPushButton::clicked, this, [this, format] { setOutputFormat(format); });
        settingsRow->addWidget(chip);
    }

    totals_->setText(withArg("video_tools.merge.file_count", "{count} videos", "count", QString::number(files_.size())) +
                     QStringLiteral("    ") +
                     withArg("video_tools.merge.total_duration", "Total duration: {duration}", "duration",
                             video_tools::formatDurationCompact(totalDuration())));
    start_->setProcessing(processing_);
    start_->setAction(files_.size() >= 2 ? std::function<void()>([this] { launchGuarded(process()); }) : std::function<void()>());
}

}  // namespace tolvane
