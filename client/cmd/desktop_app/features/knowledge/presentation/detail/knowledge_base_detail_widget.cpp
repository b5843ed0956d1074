/*
 * Builds the page of one knowledge base once, then keeps it current through a single method,
 * sync(). The constructor lays out header, info row, ingest banner and a stack of four file views,
 * subscribes to the file list and the ingest progress, and runs sync() for the first fill. Either
 * provider's change leads back to sync(), which updates shown_ and shownError_ and derives the
 * visible view from them. Buttons do not edit the views themselves: they open dialogs, invalidate
 * the file list or change the selected knowledge base. The two dialog coroutines keep their own
 * copies of what they need while a dialog is open.
 */
#include "features/knowledge/presentation/detail/knowledge_base_detail_widget.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/small_chip.h"
#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"
#include "features/knowledge/presentation/conflicts/analysis_result_conflicts_dialog.h"
#include "features/knowledge/presentation/sync/directory_sync_dialog.h"
#include "features/knowledge/presentation/detail/knowledge_base_health_chips.h"
#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"
#include "features/knowledge/presentation/import/kb_import_dialog.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_dialog.h"

#include "features/knowledge/domain/knowledge_base_requests.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Six tiles of 64 give 384 of height before gaps and margins.
constexpr int kSkeletonTiles = 6;
constexpr double kSkeletonTileHeight = 64;

// Returns a widget without a parent; the layout that takes it in gives it one. The placeholder
// tiles sit inside the shimmer, so the returned widget stands for the whole view.
QWidget* buildSkeleton()
{
    auto* tiles = new QWidget;
    auto* column = columnLayout(tiles, {16, 16, 16, 16}, 8);
    for (int i = 0; i < kSkeletonTiles; ++i)
        column->addWidget(new ShimmerCardTile(kSkeletonTileHeight));
    // Takes up the spare height, so the tiles keep together at the top of a tall page.
    column->addStretch(1);
    auto* shimmer = new ShimmerLoading(tiles);
    shimmer->setObjectName(QStringLiteral("knowledge_detail_skeleton"));
    return shimmer;
}

// The 28 pixel glyph is centred in the 48 pixel tile, which leaves 10 pixels on each side.
QWidget* folderTile(bool hasIndex)
{
    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("knowledge_detail_folder"));
    // Records on the widget which of the two glyphs was drawn, since a pixmap cannot be asked for
    // it.
    tile->setProperty("filled", hasIndex);
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    const ThemeData& theme = themeOf(tile);
    tile->setPixmap(glyphPixmap(hasIndex ? QStringLiteral("folder") : QStringLiteral("folder_open"), 28, theme.colorScheme.primary));
    tile->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 12px; }").arg(theme.colorScheme.primaryContainer.name()));
    return tile;
}

} // namespace

// base_ is set here and not reassigned by the methods below, so name, badges, labels and ids stay
// those of construction. An edited knowledge base therefore has to come in as a new widget or
// through the selection, not through sync().
KnowledgeBaseDetailWidget::KnowledgeBaseDetailWidget(ProviderContainer& scope, KnowledgeBase base, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , base_(std::move(base))
{
    setObjectName(QStringLiteral("knowledge_base_detail"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(buildHeader());
    column->addWidget(themedDivider());
    column->addWidget(buildInfoRow());
    column->addWidget(themedDivider());
    banner_ = new IngestTimelineBanner(scope_, base_.id);
    column->addWidget(banner_);

    // The first page added to an empty QStackedLayout becomes the current one, so the skeleton
    // leads until sync() picks a view. The stack has no parent widget yet; addLayout() further
    // down makes its pages children of this widget.
    area_ = new QStackedLayout;
    skeleton_ = buildSkeleton();
    area_->addWidget(skeleton_);

    auto* retry = appButton(ButtonVariant::filled, t("common.retry", "重试"), QStringLiteral("knowledge_detail_retry"));
    setButtonGlyph(retry, QStringLiteral("refresh"));
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    auto* failed = new CenteredNotice({.glyph = QStringLiteral("error_outline"), .glyphSize = 56, .glyphColor = kbErrorColor(),
        .title = t("common.load_failed", "加载失败"), .message = QString(), .titleKey = QStringLiteral("knowledge_detail_error_title")}, retry);
    // The message starts empty and sync() fills it for each error, so the label inside the notice
    // is kept at hand.
    errorMessage_ = failed->messageLabel();
    errorMessage_->setObjectName(QStringLiteral("knowledge_detail_error_message"));
    errorView_ = failed;
    area_->addWidget(errorView_);

    auto* actions = new QWidget;
    auto* buttons = columnLayout(actions, {0, 0, 0, 0}, 12);
    // Both buttons of the empty view open the same import dialog as the header's button; only
    // their object names tell them apart.
    auto* choose = appButton(ButtonVariant::filled, t("kb.import.choose_files_or_folder", "选择文件或文件夹"),
        QStringLiteral("knowledge_import_empty"));
    setButtonGlyph(choose, QStringLiteral("folder_open"));
    connect(choose, &QPushButton::clicked, this, [this] { launchGuarded(openImportDialog()); });
    buttons->addWidget(choose, 0, Qt::AlignHCenter);
    auto* importAgain = appButton(ButtonVariant::filled, t("kb.import_doc", "导入文档"), QStringLiteral("knowledge_import_empty_secondary"));
    setButtonGlyph(importAgain, QStringLiteral("upload"));
    connect(importAgain, &QPushButton::clicked, this, [this] { launchGuarded(openImportDialog()); });
    buttons->addWidget(importAgain, 0, Qt::AlignHCenter);
    emptyView_ = new CenteredNotice({.glyph = QStringLiteral("description"), .glyphSize = 64, .glyphColor = kbOutlineColor(),
        .title = t("kb.no_documents", "暂无文档"),
        .message = t("kb.no_documents.hint", "选择文件或文件夹，开始建立可搜索的知识库。"),
        .titleKey = QStringLiteral("knowledge_detail_empty_title")}, actions);
    emptyView_->setObjectName(QStringLiteral("knowledge_detail_empty"));
    area_->addWidget(emptyView_);

    fileList_ = new KBFileListWidget(scope_, base_.id);
    area_->addWidget(fileList_);
    // The stretch of 1 hands the file area all height that header, info row and banner leave over.
    column->addLayout(area_, 1);

    // Both subscriptions run the same method, because the list view needs files and progress
    // together. sync() reads the two providers afresh, so it does not matter which one changed or
    // in what order.
    watchingFiles_ = scope_.listen(kbFileListProvider(base_.id), this, [this] { sync(); });
    watchingProgress_ = scope_.listen(ingestProgressProvider(base_.id), this, [this] { sync(); });
    // Fills the page from what the providers hold now. It must stay last: sync() uses the health
    // widgets, the error label and each of the stacked views without testing for null.
    sync();
}

QWidget* KnowledgeBaseDetailWidget::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("knowledge_detail_header"));
    auto* row = rowLayout(header, {12, 12, 16, 12}, 12);

    // Going back only clears the selected knowledge base; the page neither hides nor deletes
    // itself here.
    row->addWidget(pageBackButton(QStringLiteral("knowledge_detail_back"),
                                  [this] { scope_.read(selectedKnowledgeBaseProvider).setState(std::nullopt); }, this,
                                  t("kb.back_to_list", "返回知识库列表")),
                   0, Qt::AlignTop);
    row->addWidget(folderTile(base_.hasIndex), 0, Qt::AlignTop);

    auto* title = new QWidget;
    auto* titleColumn = columnLayout(title, {0, 0, 0, 0}, 4);
    auto* nameRow = rowLayout(8);
    nameRow->addWidget(themedElidedLabel(base_.name, 1, styleLook(&TextTheme::titleLarge, onSurface()),
        QStringLiteral("knowledge_detail_name")));
    // Each badge, the description and the label pills are created only when there is something to
    // show, so an absent part leaves no empty row or gap.
    if (base_.isDefault) {
        auto* badge = new SmallChip(t("kb.default_badge", "默认"),
            [](const ThemeData& theme) { return theme.colorScheme.secondaryContainer; },
            [](const ThemeData& theme) { return theme.colorScheme.onSecondaryContainer; });
        badge->setObjectName(QStringLiteral("knowledge_detail_default_badge"));
        nameRow->addWidget(badge);
    }
    if (base_.hasIndex) {
        auto* badge = new SmallChip(t("kb.indexed_badge", "已索引"), [](const ThemeData& theme) { return statusVisualOf(theme).successSurface; },
            [](const ThemeData& theme) { return statusVisualOf(theme).successText; });
        badge->setObjectName(QStringLiteral("knowledge_detail_indexed_badge"));
        nameRow->addWidget(badge);
    }
    // Keeps the badges right beside the name instead of letting the row spread them over the spare
    // width.
    nameRow->addStretch(1);
    titleColumn->addLayout(nameRow);
    if (!base_.description.isEmpty()) {
        titleColumn->addWidget(themedElidedLabel(base_.description, 1, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("knowledge_detail_description")));
    }
    if (!base_.labels.isEmpty()) {
        auto* pills = new QWidget;
        pills->setObjectName(QStringLiteral("knowledge_detail_label_pills"));
        auto* flow = new FlowLayout(6, 6, pills);
        for (const QString& label : base_.labels) {
            flow->addWidget(new SmallChip(label, [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; },
                [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; }));
        }
        titleColumn->addWidget(pills);
    }
    // Only the title stretches, which pushes the actions to the right edge; long names and
    // descriptions are elided to one line.
    row->addWidget(title, 1);

    QToolButton* prepare = appIconButton(IconButtonVariant::standard, QStringLiteral("download_for_offline"),
        t("preparation.saved_kb", "按此知识库保存的能力配置准备资源"),
        MCPDebugKeys::preparation(QStringLiteral("knowledge_") + base_.id));
    // window() is asked at the click, not while building. During construction the page may not be
    // inside its top-level window yet, and the dialog would then get the wrong parent.
    connect(prepare, &QToolButton::clicked, this,
        [this] { launchGuarded(showKnowledgeQuickSetupDialog(window(), scope_, base_.id)); });
    row->addWidget(prepare, 0, Qt::AlignTop);

    // This local hides the method sync() for the rest of the function.
    QToolButton* sync = appIconButton(IconButtonVariant::standard, QStringLiteral("sync"),
        t("kb.directory_sync.title", "持续同步目录"), QStringLiteral("kb-directory-sync-open"));
    connect(sync, &QToolButton::clicked, this, [this] { launchGuarded(showDirectorySyncDialog(window(), scope_, base_.id)); });
    row->addWidget(sync, 0, Qt::AlignTop);

    auto* conflicts = appButton(ButtonVariant::outlined, t("kb.conflicts", "冲突"), QStringLiteral("kb-analysis-conflicts-open"));
    setButtonGlyph(conflicts, QStringLiteral("merge"));
    connect(conflicts, &QPushButton::clicked, this, [this] { launchGuarded(showAnalysisResultConflictsDialog(window(), scope_, base_)); });
    row->addWidget(conflicts, 0, Qt::AlignTop);

    auto* edit = appButton(ButtonVariant::outlined, t("common.edit", "编辑"), QStringLiteral("knowledge_detail_edit"));
    setButtonGlyph(edit, QStringLiteral("edit"));
    connect(edit, &QPushButton::clicked, this, [this] { launchGuarded(openEditDialog()); });
    row->addWidget(edit, 0, Qt::AlignTop);

    auto* importButton = appButton(ButtonVariant::filled, t("kb.import_doc", "导入文档"), QStringLiteral("knowledge_import_header"));
    setButtonGlyph(importButton, QStringLiteral("upload"));
    connect(importButton, &QPushButton::clicked, this, [this] { launchGuarded(openImportDialog()); });
    row->addWidget(importButton, 0, Qt::AlignTop);
    return header;
}

QWidget* KnowledgeBaseDetailWidget::buildInfoRow()
{
    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("knowledge_detail_info"));
    auto* row = rowLayout(info, {16, 8, 16, 8}, 12);
    auto* group = new QWidget;
    auto* flow = new FlowLayout(16, 8, group);
    if (!base_.labels.isEmpty()) {
        auto* labels = new QWidget;
        labels->setObjectName(QStringLiteral("knowledge_detail_label_group"));
        auto* labelRow = rowLayout(labels, {0, 0, 0, 0}, 6);
        labelRow->addWidget(glyphLabel(QStringLiteral("label"), 16, onSurfaceVariant()));
        for (const QString& label : base_.labels) {
            labelRow->addWidget(new SmallChip(label, [](const ThemeData& theme) { return theme.colorScheme.secondaryContainer; },
                [](const ThemeData& theme) { return theme.colorScheme.onSecondaryContainer; }));
        }
        flow->addWidget(labels);
    }
    // Spinner and figures share one slot of the flow. sync() shows the spinner before the first
    // result, the figures once there is one, and neither of them after an error.
    auto* healthHolder = new QWidget;
    healthSlot_ = rowLayout(healthHolder, {0, 0, 0, 0});
    healthSpinner_ = new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary));
    healthSpinner_->setObjectName(QStringLiteral("knowledge_detail_health_loading"));
    healthSlot_->addWidget(healthSpinner_);
    health_ = new KnowledgeBaseHealthChips;
    // An explicit hide() holds when the parent is shown later, so the empty chips do not flash up
    // beside the spinner.
    health_->hide();
    healthSlot_->addWidget(health_);
    flow->addWidget(healthHolder);
    row->addWidget(group, 1);

    auto* refreshButton = appButton(ButtonVariant::text, t("common.refresh"), QStringLiteral("knowledge_detail_refresh"));
    setButtonGlyph(refreshButton, QStringLiteral("refresh"));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    row->addWidget(refreshButton, 0, Qt::AlignTop);
    return info;
}

// Compares the stack's current page by pointer, so the answer follows what is on screen and not
// what shown_ or shownError_ say. Whatever is not error, empty or list counts as the skeleton.
QString KnowledgeBaseDetailWidget::fileArea() const
{
    QWidget* current = area_->currentWidget();
    if (current == errorView_)
        return QStringLiteral("error");
    if (current == emptyView_)
        return QStringLiteral("empty");
    if (current == fileList_)
        return QStringLiteral("list");
    return QStringLiteral("skeleton");
}

// Touches no view. The new result comes back through the file list subscription, which calls
// sync(); the ingest progress is not invalidated.
void KnowledgeBaseDetailWidget::refresh()
{
    scope_.invalidate(kbFileListProvider(base_.id));
}

// Brings the views in line with both providers and can be run at any time after construction. At
// most one of shown_ and shownError_ is set: each result clears the other.
void KnowledgeBaseDetailWidget::sync()
{
    const KBFileListState& files = scope_.read(kbFileListProvider(base_.id)).state();
    // The error is tested first, so it wins over a value held in the same state. A state with
    // neither, as during a reload, changes nothing here, and the previous files or the previous
    // error stay on the page.
    if (files.hasError()) {
        shownError_ = files.error();
        shown_.reset();
    } else if (files.hasValue()) {
        shown_ = files.value();
        shownError_ = nullptr;
    }
    const IngestProgressState& progress = scope_.read(ingestProgressProvider(base_.id)).state();
    // Stays empty while there is no progress value, and the list is then given its files without a
    // batch.
    std::optional<IngestBatchProgress> latest;
    if (progress.hasValue())
        latest = progress.value();

    // On the first load the spinner shows alone; with a result the chips show alone; after an
    // error both are hidden, because shown_ was reset above.
    healthSpinner_->setVisible(!shown_ && !shownError_);
    health_->setVisible(shown_.has_value());
    if (shown_)
        health_->setStats(shown_->stats);

    // The order of the tests matters: shown_ may be dereferenced only after the second one has
    // ruled out the empty optional. Zero files is a result of its own and leads to the import
    // buttons, not to an empty list.
    if (shownError_) {
        errorMessage_->setText(publicErrorMessage(shownError_));
        area_->setCurrentWidget(errorView_);
    } else if (!shown_) {
        area_->setCurrentWidget(skeleton_);
    } else if (shown_->files.empty()) {
        area_->setCurrentWidget(emptyView_);
    } else {
        // The rows are set before the list becomes current, so it does not appear with outdated
        // ones. The last argument is true when a next page token came with the result, meaning
        // that more files can be loaded.
        fileList_->setData(shown_->files, latest, shown_->nextPageToken.has_value());
        area_->setCurrentWidget(fileList_);
    }
}

QCoro::Task<void> KnowledgeBaseDetailWidget::openImportDialog()
{
    QPointer<KnowledgeBaseDetailWidget> self(this);
    // The widget can be destroyed while the dialog is open, so the provider container's address
    // and the id are copied before the wait. After co_await no member may be touched; the
    // container itself has to outlive the dialog.
    ProviderContainer* scope = &scope_;
    const QString id = base_.id;
    QCoro::Task<void> shown = showKBImportDialog(window(), *scope, id, base_.name);
    co_await std::move(shown);
    // However the dialog closed, the list is read again.
    scope->invalidate(kbFileListProvider(id));
}

// Opens the form with a save step that the dialog runs itself. The step works on a copy of base_
// and on the container's address, so it does not reach back into this widget.
QCoro::Task<void> KnowledgeBaseDetailWidget::openEditDialog()
{
    ProviderContainer* scope = &scope_;
    const KnowledgeBase shownBase = base_;
    // The captures live in the closure and not in the coroutine's frame, so the closure must exist
    // until the save has finished: scope and shownBase are used again after the wait.
    KnowledgeBaseSave save = [scope, shownBase](KnowledgeBase::Edit edit) -> QCoro::Task<void> {
        // The request is built from edit before the wait, and edit is moved from only in the last
        // step. Swapping the two would build the request from an emptied edit.
        QCoro::Task<KnowledgeBase> updating =
            scope->read(knowledgeBaseListProvider).updateKnowledgeBase(toUpdateKnowledgeBaseRequest(shownBase.id, edit));
        co_await std::move(updating);
        // Reached only if the update succeeded; an exception leaves at co_await and the selection
        // keeps the old values. The new selection is the copy taken at opening with the edit
        // applied.
        scope->read(selectedKnowledgeBaseProvider).setState(shownBase.copyWith(std::move(edit)));
    };
    QCoro::Task<void> shown = showKnowledgeBaseFormDialog(window(), *scope, shownBase, std::move(save));
    co_await std::move(shown);
}

} // namespace tolvane
