/*
 * Shows the file pool as a searchable, filterable, paged list with selection and deletion. User
 * actions change the query, the filter or the selection and, where the list itself must change,
 * launch load(), which fetches a page through the loader provider and ends in render(). render()
 * picks the skeleton, the error view or the main view from the loading and error state; for the
 * main view renderList() matches tiles to records and syncToolbar() sets what can be used. load()
 * and deleteSelected() are coroutines that may outlive the widget, so after each wait they go on
 * through a QPointer.
 */
#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/file_pool/file_record_tile.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/search_lens.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedLayout>
#include <QToolButton>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSkeletonBars = 8;
constexpr double kSkeletonBarHeight = 72;
constexpr double kSkeletonRadius = 8;
constexpr int kSearchWidth = 320;
constexpr int kRowGap = 8;
constexpr int kSpinner = 18;

const TaggedLogger& kbFileRecordsLogger()
{
    static const TaggedLogger log(QStringLiteral("KBFilePool"));
    return log;
}

QWidget* buildRecordsSkeleton()
{
    auto* bars = new QWidget;
    auto* column = columnLayout(bars, {16, 16, 16, 16}, 8);
    for (int i = 0; i < kSkeletonBars; ++i)
        column->addWidget(new ShimmerBox(ShimmerBox::fullWidth, kSkeletonBarHeight, kSkeletonRadius));
    column->addStretch(1);
    auto* shimmer = new ShimmerLoading(bars);
    shimmer->setObjectName(QStringLiteral("knowledge_file_pool_skeleton"));
    return shimmer;
}

} // namespace

// Three views share the stack: skeleton, error and main. The main view's parts must exist before
// the width form is followed and before render(), since takeForm() and renderList() use them
// without a null check.
KBFileRecordsWidget::KBFileRecordsWidget(ProviderContainer& scope, int refreshToken, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , refreshToken_(refreshToken)
    , stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("knowledge_file_pool"));
    skeleton_ = buildRecordsSkeleton();
    stack_->addWidget(skeleton_);

    auto* retry = appButton(ButtonVariant::filled, t("common.retry", "重试"), QStringLiteral("knowledge_file_pool_retry"));
    setButtonGlyph(retry, QStringLiteral("refresh"));
    connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(load(true)); });
    auto* notice = new CenteredNotice({.glyph = QStringLiteral("error_outline"), .glyphSize = 56, .glyphColor = kbErrorColor(),
        .title = t("kb.file_pool.load_failed"), .message = QString()}, retry);
    // Kept so that render() can write the message of the latest failure into the one notice.
    errorMessage_ = notice->messageLabel();
    errorView_ = notice;
    stack_->addWidget(errorView_);

    main_ = new QWidget;
    auto* column = columnLayout(main_, {0, 0, 0, 0}, 0);
    toolbar_ = buildToolbar();
    column->addWidget(toolbar_);
    QWidget* divider = themedDivider();
    column->addWidget(divider);
    listArea_ = columnLayout({0, 0, 0, 0});
    column->addLayout(listArea_, 1);
    buildList();
    stack_->addWidget(main_);

    auto* form = new WidthForm(this, {int(Breakpoints::compactBelow), int(Breakpoints::mediumOrWiderFrom)});
    form->follow(this, [this](int taken) { takeForm(taken); });
    render();
    launchGuarded(load(true));
}

QWidget* KBFileRecordsWidget::buildToolbar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("knowledge_file_pool_toolbar"));
    // Fixed in height, so the list below gets the spare space.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A plain QBoxLayout, since takeForm() turns its direction when the width changes.
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);

    auto* searchBox = new QWidget;
    auto* searchRow = rowLayout(searchBox, {0, 0, 0, 0}, 4);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("knowledge_file_pool_search"));
    search_->setPlaceholderText(t("kb.file_records.search_hint"));
    search_->setAccessibleName(search_->placeholderText());
    addSearchLens(search_, 18);
    // The toolbar follows at once, so the clear button comes and goes with the text, while the
    // search itself waits for a pause in typing.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        syncToolbar();
        scheduleSearch(typed);
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { submitSearch(); });
    searchRow->addWidget(search_, 1);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.clear", "清除"),
        QStringLiteral("knowledge_file_pool_search_clear"));
    connect(clear_, &QToolButton::clicked, this, [this] { clearSearch(); });
    searchRow->addWidget(clear_);
    layout->addWidget(searchBox);

    filterChoice_ = new SegmentedChoice;
    filterChoice_->setObjectName(QStringLiteral("knowledge_file_pool_filter"));
    filterChoice_->addSegment(int(KBFileReferenceFilter::all), QStringLiteral("folder_copy"), t("kb.file_records.filter.all"),
        QStringLiteral("knowledge_file_pool_all_filter"));
    filterChoice_->addSegment(int(KBFileReferenceFilter::referenced), QStringLiteral("link"),
        t("kb.file_records.filter.referenced"), QStringLiteral("knowledge_file_pool_referenced_filter"));
    filterChoice_->addSegment(int(KBFileReferenceFilter::orphaned), QStringLiteral("link_off"),
        t("kb.file_records.filter.orphaned"), QStringLiteral("knowledge_file_pool_orphaned_filter"));
    // Set before the signal is connected, so the first value starts no load.
    filterChoice_->setValue(int(filter_));
    connect(filterChoice_, &SegmentedChoice::chosen, this, [this](int chosen) { setReferenceFilter(KBFileReferenceFilter(chosen)); });
    layout->addWidget(filterChoice_);
    layout->addStretch(1);

    auto* actions = new QWidget;
    auto* row = rowLayout(actions, {0, 0, 0, 0}, 0);
    selectAll_ = spokenCheckBox(t("common.select_all", "全选"), QStringLiteral("knowledge_file_pool_select_all"));
    connect(selectAll_, &QCheckBox::clicked, this, [this] { toggleSelectAllVisible(); });
    row->addWidget(selectAll_);
    row->addSpacing(4);
    status_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("knowledge_file_pool_status"));
    row->addWidget(status_);
    row->addSpacing(8);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("knowledge_file_pool_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] { launchGuarded(load(true)); });
    row->addWidget(refresh_);
    row->addSpacing(8);
    delete_ = appButton(ButtonVariant::tonal, t("common.delete", "删除"), QStringLiteral("knowledge_file_pool_delete"));
    // Inside a dialog an auto-default button can be pressed by Return, the key that submits the
    // search here.
    delete_->setAutoDefault(false);
    delete_->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(statusVisual(this).error.name()));
    setButtonGlyph(delete_, QStringLiteral("delete_outline"), kbErrorColor());
    // A child of the button but in no layout of it; syncToolbar() shows, hides and places it.
    auto* spinner = new CircularProgress(kSpinner, 2, statusVisual(this).error, delete_);
    spinner->setObjectName(QStringLiteral("knowledge_file_pool_delete_spinner"));
    spinner->hide();
    connect(delete_, &QPushButton::clicked, this, [this] { launchGuarded(deleteSelected()); });
    row->addWidget(delete_);
    layout->addWidget(actions);
    return bar;
}

// Form 0 is the narrowest: toolbar stacked, tiles compact. Form 1 keeps the stacked toolbar but
// gives the tiles their one-line form. Form 2 has the toolbar in one row too, with the search box
// at its fixed width.
void KBFileRecordsWidget::takeForm(int form)
{
    const bool narrow = form < 2;
    auto* layout = static_cast<QBoxLayout*>(toolbar_->layout());
    layout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->setSpacing(narrow ? 8 : 12);
    QWidget* searchBox = search_->parentWidget();
    if (narrow) {
        // Both limits are reset because setFixedWidth() below sets both; otherwise the stacked
        // search box would stay 320 wide.
        searchBox->setMinimumWidth(0);
        searchBox->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        searchBox->setFixedWidth(kSearchWidth);
    }
    // The tiles take the compact form in place: a list made anew would lose where it was scrolled.
    compact_ = form == 0;
    for (FileRecordTile* tile : tiles_.widgets())
        tile->setCompact(compact_);
}

// Lets the owner ask for a reload by passing a different token; the same token again does nothing.
// The token given to the constructor needs no call, as the constructor starts a load itself.
void KBFileRecordsWidget::setRefreshToken(int token)
{
    if (token == refreshToken_)
        return;
    refreshToken_ = token;
    launchGuarded(load(true));
}

// False for an empty list, where a bare loop would answer true and tick the select-all box with
// nothing to select.
bool KBFileRecordsWidget::allVisibleSelected() const
{
    if (records_.empty())
        return false;
    for (const KBFile& file : records_) {
        if (!selectedIds_.contains(file.fileRecordId))
            return false;
    }
    return true;
}

// With reset the list starts again from the first page; without it the next page is added to the
// records. A failure does not leave this method as an exception: it is kept in loadError_ for
// render() to show.
QCoro::Task<void> KBFileRecordsWidget::load(bool reset)
{
    // Nothing starts while a further page is under way, and a further page does not start during a
    // reset. A reset may overtake another reset, which is the case the generation is for.
    if (loadingMore_ || (loading_ && !reset))
        co_return;
    // A reset starts a new generation; answers of older loads are dropped when they arrive.
    if (reset)
        ++loadGeneration_;
    const quint64 generation = loadGeneration_;
    if (reset) {
        loading_ = true;
        // The selection goes with the records, so no id stays selected from a list no longer
        // shown. seen_ is kept, which lets renderList() reuse the tiles of records that come back.
        records_.clear();
        selectedIds_.clear();
        nextPageToken_.reset();
    } else {
        loadingMore_ = true;
    }
    // Cleared before render(), so the old failure is gone from view while the new attempt runs.
    loadError_ = nullptr;
    render();

    QPointer<KBFileRecordsWidget> self(this);
    const KBFileRecordsLoader loader = scope_.read(kbFileRecordsLoaderProvider);
    const std::optional<QString> token = reset ? std::nullopt : nextPageToken_;
    try {
        QCoro::Task<FileListResult> loading = loader(kPageSize, token, query_, filter_);
        FileListResult page = co_await std::move(loading);
        // Example: a reset with generation 4 waits while a new query starts generation 5. The
        // answer for 4 is dropped here without touching loading_, because that flag now belongs to
        // load 5, which clears it when it ends.
        if (!self || generation != self->loadGeneration_)
            co_return;
        for (KBFile& file : page.files)
            self->records_.push_back(std::move(file));
        self->total_ = page.stats.totalCount;
        self->nextPageToken_ = page.nextPageToken;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Logged ahead of the check below, so a failure is on record even if the widget is gone or
        // the load was overtaken.
        kbFileRecordsLogger().w(QStringLiteral("读取文件池失败"), {.error = LogError(error)});
        if (!self || generation != self->loadGeneration_)
            co_return;
        self->loadError_ = error;
    }
    // Reached after success and after failure. When a further page fails, the records and
    // nextPageToken_ are unchanged, so the retry asks for that same page.
    self->loading_ = false;
    self->loadingMore_ = false;
    self->render();
}

void KBFileRecordsWidget::setReferenceFilter(KBFileReferenceFilter filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    // filter_ already holds the new value here, so a call coming back through the chosen signal
    // would stop at the comparison above. Setting the control also keeps it right when the filter
    // is changed from code.
    filterChoice_->setValue(int(filter));
    launchGuarded(load(true));
}

void KBFileRecordsWidget::scheduleSearch(const QString& typed)
{
    // Each edit restarts the wait: "a" followed quickly by "ab" runs one search, for "ab".
    searchDebounce_.cancel();
    searchDebounce_ = clock().singleShot(kSearchDebounceMs, this, [this, typed] { applyQuery(typed); });
}

void KBFileRecordsWidget::applyQuery(const QString& typed)
{
    // Compared after trimming, so "ab " after "ab" loads nothing.
    const QString next = typed.trimmed();
    if (next == query_)
        return;
    query_ = next;
    launchGuarded(load(true));
}

void KBFileRecordsWidget::submitSearch()
{
    // Return does not wait for the pause, and the pending search is dropped as its text is applied
    // now.
    searchDebounce_.cancel();
    applyQuery(search_->text());
}

void KBFileRecordsWidget::clearSearch()
{
    // Both are checked because they can differ: with the text deleted by hand and the pause not
    // yet over, query_ still narrows the list and must be cleared.
    if (search_->text().isEmpty() && query_.isEmpty())
        return;
    searchDebounce_.cancel();
    // QLineEdit::clear() does not emit textEdited, so no search is scheduled and the load is
    // started here.
    search_->clear();
    query_.clear();
    launchGuarded(load(true));
}

void KBFileRecordsWidget::toggleSelection(const QString& fileRecordId)
{
    // remove() returns false for an id that was not selected, which is then inserted. The set is
    // the truth; the tile is set from it afterwards, whatever its check box did on the click.
    if (!selectedIds_.remove(fileRecordId))
        selectedIds_.insert(fileRecordId);
    if (FileRecordTile* tile = tiles_.widgetOf(fileRecordId))
        tile->setSelected(selectedIds_.contains(fileRecordId));
    syncToolbar();
}

void KBFileRecordsWidget::toggleSelectAllVisible()
{
    // Decided once before the loop, since the loop changes the answer. With 2 of 3 records
    // selected the third is added; the next call finds all 3 selected and clears them.
    const bool all = allVisibleSelected();
    for (const KBFile& file : records_) {
        if (all)
            selectedIds_.remove(file.fileRecordId);
        else
            selectedIds_.insert(file.fileRecordId);
    }
    for (FileRecordTile* tile : tiles_.widgets())
        tile->setSelected(selectedIds_.contains(tile->file().fileRecordId));
    syncToolbar();
}

// Asks twice, deletes, then reloads. The ids are gathered before the first question, so the second
// question's count and the deletion refer to the same records even if the selection changes
// meanwhile.
QCoro::Task<void> KBFileRecordsWidget::deleteSelected()
{
    if (selectedIds_.isEmpty() || deleting_)
        co_return;
    QStringList ids;
    // Ids go in list order first, as a QSet has no order of its own; selected ids not among the
    // records follow.
    for (const KBFile& file : records_) {
        if (selectedIds_.contains(file.fileRecordId))
            ids.append(file.fileRecordId);
    }
    for (const QString& id : selectedIds_) {
        if (!ids.contains(id))
            ids.append(id);
    }
    const int count = int(ids.size());
    QPointer<KBFileRecordsWidget> self(this);
    ProviderContainer* scope = &scope_;
    DangerOptions first;
    first.confirmLabel = t("common.continue_action");
    first.confirmKey = QStringLiteral("knowledge_file_pool_delete_first_confirm");
    QCoro::Task<std::optional<bool>> askingFirst = AppDialog::confirmDanger(window(),
        t("kb.file_records.delete.first_title"), t("kb.file_records.delete.first_message"), first);
    // The answer is optional: a question closed without one is not equal to true and ends here
    // just like a refusal. The widget may also have gone while the question was open.
    if (co_await std::move(askingFirst) != true || !self)
        co_return;
    DangerOptions second;
    second.confirmLabel = t("kb.file_records.delete.confirm");
    second.confirmKey = QStringLiteral("knowledge_file_pool_delete_second_confirm");
    QCoro::Task<std::optional<bool>> askingSecond = AppDialog::confirmDanger(self->window(),
        t("kb.file_records.delete.second_title"),
        t("kb.file_records.delete.second_message", nullptr, {{QStringLiteral("count"), count}}), second);
    if (co_await std::move(askingSecond) != true || !self)
        co_return;

    // Set after both answers, so a cancelled deletion leaves no flag to undo.
    self->deleting_ = true;
    self->syncToolbar();
    const KBFileRecordsDeleter deleter = scope->read(kbFileRecordsDeleterProvider);
    try {
        QCoro::Task<int> deleting = deleter(ids);
        const int deleted = co_await std::move(deleting);
        if (!self)
            co_return;
        // The records deleted are no more: their tiles go with the next list.
        self->seen_.removeIf([&ids](const KBFile& file) { return ids.contains(file.fileRecordId); });
        scope->invalidate(knowledgeBaseListProvider);
        // Names the number the deleter returned, which need not be the number asked for.
        scope->read(appFeedbackProvider).success(t("kb.file_records.deleted", nullptr, {{QStringLiteral("count"), deleted}}));
        // load() keeps its own errors, so a failed reload appears in the list's error view and is
        // not reported below as a failed deletion.
        QCoro::Task<void> reloading = self->load(true);
        co_await std::move(reloading);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        kbFileRecordsLogger().w(QStringLiteral("删除文件池记录失败"), {.error = LogError(error)});
        // After a failed deletion the records and the selection stay as they were, so it can be
        // tried again.
        if (self) {
            scope->read(appFeedbackProvider).error(
                t("kb.file_records.delete_failed", nullptr, {{QStringLiteral("error"), publicErrorMessage(error)}}));
        }
    }
    // Checked once more, since the widget may have been destroyed during the reload. Until this
    // point deleting_ also holds back a second deletion.
    if (self) {
        self->deleting_ = false;
        self->syncToolbar();
    }
}

// The order of the tests matters: loading wins over an error, and an error takes the whole view
// only when there are no records. A failed further page keeps the list on screen and shows its
// retry in the footer.
void KBFileRecordsWidget::render()
{
    if (loading_) {
        stack_->setCurrentWidget(skeleton_);
        return;
    }
    if (loadError_ && records_.empty()) {
        errorMessage_->setText(publicErrorMessage(loadError_));
        stack_->setCurrentWidget(errorView_);
        return;
    }
    stack_->setCurrentWidget(main_);
    renderList();
    syncToolbar();
}

// Runs once. The footer and the stretch close the column; renderList() later places the tiles in
// the same column and only shows or hides the footer's parts.
void KBFileRecordsWidget::buildList()
{
    empty_ = new CenteredNotice({.glyph = QStringLiteral("folder_off"), .glyphSize = 64, .glyphColor = kbOutlineColor(),
        .title = t("kb.file_records.empty"), .titleKey = QStringLiteral("knowledge_file_pool_empty")});
    listArea_->addWidget(empty_, 1);
    list_ = framelessScrollArea();
    list_->setObjectName(QStringLiteral("knowledge_file_pool_list"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget;
    rows_ = columnLayout(rows, {16, 16, 16, 16}, kRowGap);
    // The footer: the retry after a failed page, the ring while one loads, or the next page's button.
    footer_ = new QWidget;
    auto* footer = rowLayout(footer_, {0, 12, 0, 12});
    footer->addStretch(1);
    retry_ = appButton(ButtonVariant::outlined, t("kb.file_records.retry_load"), QStringLiteral("knowledge_file_pool_retry_load"));
    setButtonGlyph(retry_, QStringLiteral("refresh"));
    connect(retry_, &QPushButton::clicked, this, [this] { launchGuarded(load(false)); });
    footer->addWidget(retry_);
    moreLoading_ = new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
    footer->addWidget(moreLoading_);
    loadMore_ = appButton(ButtonVariant::outlined, t("notification.load_more"), QStringLiteral("knowledge_file_pool_load_more"));
    setButtonGlyph(loadMore_, QStringLiteral("expand_more"));
    connect(loadMore_, &QPushButton::clicked, this, [this] { launchGuarded(load(false)); });
    footer->addWidget(loadMore_);
    footer->addStretch(1);
    rows_->addWidget(footer_);
    rows_->addStretch(1);
    list_->setWidget(rows);
    listArea_->addWidget(list_, 1);
}

// Keeps seen_ at one entry per id: a known record is overwritten where it stands, a new one goes
// to the end. The search is linear, so the cost grows with the number of records seen.
void KBFileRecordsWidget::remember(const KBFile& file)
{
    for (KBFile& seen : seen_) {
        if (seen.fileRecordId == file.fileRecordId) {
            seen = file;
            return;
        }
    }
    seen_.append(file);
}

void KBFileRecordsWidget::renderList()
{
    empty_->setVisible(records_.empty());
    list_->setVisible(!records_.empty());
    // The tiles of the records listed, in the list's order; those of records a search or a filter
    // leaves out stay after them, hidden, for the next list that names them.
    for (const KBFile& file : records_)
        remember(file);
    // Given seen_ and not records_, so a record missing from this list does not lose its tile.
    const QList<FileRecordTile*> all = tiles_.sync(seen_);
    QList<FileRecordTile*> ordered;
    QSet<const FileRecordTile*> listed;
    for (const KBFile& file : records_) {
        FileRecordTile* tile = tiles_.widgetOf(file.fileRecordId);
        // A record that arrives twice, as when the pool shifts between two pages, is placed once.
        if (tile == nullptr || listed.contains(tile))
            continue;
        tile->setFile(file);
        tile->setSelected(selectedIds_.contains(file.fileRecordId));
        tile->setCompact(compact_);
        ordered.append(tile);
        listed.insert(tile);
    }
    // Example: seen A, B, C and a list of C, A gives the order C, A, B, with B hidden.
    for (FileRecordTile* tile : all) {
        if (!listed.contains(tile))
            ordered.append(tile);
        tile->setVisible(listed.contains(tile));
    }
    placeInOrder(rows_, ordered);
    // An error counts as paged even without a next page, because the retry button sits in the
    // footer.
    const bool paged = hasNextPage() || loadingMore_ || loadError_;
    footer_->setVisible(paged);
    retry_->setVisible(bool(loadError_));
    moreLoading_->setVisible(!loadError_ && loadingMore_);
    loadMore_->setVisible(!loadError_ && !loadingMore_);
    // The button syncToolbar() may enable: retry after an error, none while a page loads or the
    // footer is hidden, otherwise load more.
    footerButton_ = !paged ? nullptr : loadError_ ? retry_ : loadingMore_ ? nullptr : loadMore_;
}

// Derives the whole toolbar from the present state, so it can be called after any change and as
// often as needed. setChecked() does not emit clicked, so ticking select-all here changes no
// selection.
void KBFileRecordsWidget::syncToolbar()
{
    const bool isBusy = busy();
    search_->setEnabled(!isBusy);
    clear_->setVisible(!search_->text().isEmpty());
    clear_->setEnabled(!isBusy);
    filterChoice_->setEnabled(!isBusy);
    selectAll_->setEnabled(!records_.empty() && !isBusy);
    selectAll_->setChecked(allVisibleSelected());
    // With nothing selected the line gives loaded and total records, such as 50 of 120; any
    // selection replaces that with the number selected.
    status_->setText(selectedIds_.isEmpty()
            ? t("kb.file_records.loaded_count", nullptr,
                  {{QStringLiteral("total"), total_}, {QStringLiteral("loaded"), qint64(records_.size())}})
            : t("kb.file_records.selected_count", nullptr, {{QStringLiteral("count"), qint64(selectedIds_.size())}}));
    refresh_->setEnabled(!isBusy);
    delete_->setEnabled(!selectedIds_.isEmpty() && !deleting_);
    if (auto* spinner = delete_->findChild<CircularProgress*>(QStringLiteral("knowledge_file_pool_delete_spinner"))) {
        spinner->setVisible(deleting_);
        // Placed by hand, 12 from the left and centred in height: a button 40 high with a spinner
        // 18 high gives 11. Worked out on each call, as the button's height may have changed.
        spinner->move(12, (delete_->height() - spinner->height()) / 2);
    }
    if (footerButton_) {
        // Retry waits until nothing is busy; load more also needs a next page to ask for.
        footerButton_->setEnabled(loadError_ ? !isBusy : (hasNextPage() && !loading_ && !deleting_));
    }
}

} // namespace tolvane
