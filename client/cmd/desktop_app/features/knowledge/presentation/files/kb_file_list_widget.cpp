/*
 * Shows a knowledge base's files as tiles, with a selection bar from which the chosen files are
 * removed after two confirmations. New data and selection changes are stored in members and then
 * go through render(), which matches tiles to files by record id and hands each its complete
 * inputs. Visual states come from a provider keyed by authority, knowledge base and file ids, and
 * are followed only while the list is visible. syncVisual() has to run before rendering, so that
 * the states drawn belong to the files held. Bar-only changes, such as a running deletion, go
 * through syncBar() alone.
 */
#include "features/knowledge/presentation/files/kb_file_list_widget.h"

#include "features/knowledge/presentation/common/list_cut_notice.h"
#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace tolvane {

namespace {

const TaggedLogger& kbFileListLogger()
{
    // Made on first use, so it does not depend on the order in which static objects are
    // initialised.
    static const TaggedLogger log(QStringLiteral("KBFileList"));
    return log;
}

} // namespace

KBFileListWidget::KBFileListWidget(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , tiles_({.keyOf = [](const KBFile& file) { return file.fileRecordId; },
          .make = [](const KBFile& file) {
              // A new tile starts with just its file. No update function is needed, because
              // render() gives every tile, old or new, its full inputs straight after the sync.
              KBFileTile::Inputs inputs;
              inputs.file = file;
              return new KBFileTile(std::move(inputs));
          },
          .update = {}})
{
    setObjectName(QStringLiteral("knowledge_file_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("knowledge_file_selection_bar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    // The colours are worked out inside the callback so that a theme change sets them again. The
    // selector names the bar's object, which keeps the background and border off the widgets
    // inside it.
    watchTheme(bar_, [bar = bar_] {
        const ColorScheme& scheme = themeOf(bar).colorScheme;
        QColor band = scheme.primaryContainer;
        band.setAlpha(80);
        // HexArgb keeps the alpha of 80 out of 255 set above; the default name() format would drop
        // it and paint a solid band.
        bar->setStyleSheet(QStringLiteral("QWidget#knowledge_file_selection_bar { background: %1; border-bottom: 1px solid %2; }")
                               .arg(band.name(QColor::HexArgb), scheme.outlineVariant.name()));
    });
    auto* barRow = rowLayout(bar_, {16, 8, 16, 8}, 12);
    selectAll_ = new QCheckBox;
    selectAll_->setObjectName(QStringLiteral("knowledge_file_select_all"));
    // clicked is emitted for the user's press but not for setChecked(), so syncBar() can set the
    // box without toggling the selection again.
    connect(selectAll_, &QCheckBox::clicked, this, [this] { toggleSelectAll(); });
    barRow->addWidget(selectAll_);
    count_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("knowledge_file_selected_count"));
    count_->setWordWrap(false);
    barRow->addWidget(count_, 1);
    deleteSpinner_ = new CircularProgress(20, 2, statusVisual(this).error);
    deleteSpinner_->setObjectName(QStringLiteral("knowledge_file_delete_spinner"));
    barRow->addWidget(deleteSpinner_);
    delete_ = appButton(ButtonVariant::tonal, t("common.delete", "删除"), QStringLiteral("knowledge_file_delete"));
    // Push buttons inside a dialog are auto-default, and Enter could then trigger the removal.
    delete_->setAutoDefault(false);
    delete_->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(statusVisual(this).error.name()));
    setButtonGlyph(delete_, QStringLiteral("delete_outline"), [](const ThemeData& theme) { return statusVisualOf(theme).error; });
    connect(delete_, &QPushButton::clicked, this, [this] { launchGuarded(deleteSelected()); });
    barRow->addWidget(delete_);
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("knowledge_file_selection_cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { exitSelectionMode(); });
    barRow->addWidget(cancel);
    column->addWidget(bar_);

    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("knowledge_file_scroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    rows_ = columnLayout(holder, {16, 16, 16, 16}, 8);
    // The tiles stand before the line that says the list is cut short, and the stretch.
    cutShortNotice_ = listCutNotice(QString(), QStringLiteral("knowledge_file_list_cut_short"));
    cutShortNotice_->hide();
    rows_->addWidget(cutShortNotice_);
    rows_->addStretch(1);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // Puts the bar into its resting state before any data arrives: hidden, with no spinner and the
    // delete button disabled.
    syncBar();
    auto* form = new WidthForm(this, {int(Breakpoints::compactBelow)});
    // Form 0, below the single breakpoint, is the compact one.
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    // When the authority changes, the key must be replaced first; the comparison after it then
    // sees the new states, or none if the authority is gone.
    visualScopeWatch_ = scope_.listen(visualScopeProvider, this, [this] {
        syncVisual();
        renderIfVisualChanged();
    });
}

// Replaces all the data the tiles are drawn from. files_ is set before syncVisual() because the
// key is built from its ids. Rendering is unconditional here, since names, progress or the cut
// notice can change while the visual states stay equal.
void KBFileListWidget::setData(std::vector<KBFile> files, std::optional<IngestBatchProgress> ingestProgress,
    bool cutShort)
{
    files_ = std::move(files);
    progress_ = std::move(ingestProgress);
    cutShort_ = cutShort;
    syncVisual();
    render();
}

// Data may have arrived while the list was hidden, when syncVisual() follows nothing. The states
// are picked up here, and the tiles are redrawn only if they differ.
void KBFileListWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncVisual();
    renderIfVisualChanged();
}

void KBFileListWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Released outright instead of through syncVisual(), because isVisible() stays true for a
    // window that is merely minimised.
    releaseVisual();
}

// Brings the followed key in line with visibility, authority and files. Hidden, or without an
// authority, nothing is followed. A refresh that lists the same files a and b gives an equal key
// and keeps the subscription; once c joins them, the old key is released and a new one followed.
void KBFileListWidget::syncVisual()
{
    const std::optional<VisualAuthority> authority = scope_.read(visualScopeProvider).state();
    if (!isVisible() || !authority) {
        releaseVisual();
        return;
    }
    QStringList ids;
    for (const KBFile& file : files_)
        ids.append(file.fileRecordId);
    VisualFilesKey key(*authority, knowledgeBaseId_, ids);
    if (visualKey_ == key)
        return;
    // Has to come before the new key is stored, since releaseVisual() invalidates whatever
    // visualKey_ holds and clears it.
    releaseVisual();
    visualKey_ = key;
    scope_.read(visualFileStatesProvider(key));
    visualStatesWatch_ = scope_.listen(visualFileStatesProvider(key), this, [this] { renderIfVisualChanged(); });
}

// Compares the states as they are now with the snapshot the last render() took. Changes to files
// or selection are not noticed here and must call render() themselves.
void KBFileListWidget::renderIfVisualChanged()
{
    // A poll that read the same states leaves the tiles (and a press on one) alone.
    if (visualStatuses() != shownVisual_)
        render();
}

void KBFileListWidget::releaseVisual()
{
    // Cancelled first, so that the invalidation below does not call back into this list. The
    // exchange further down empties visualKey_, so a second call finds no key and invalidates
    // nothing.
    visualStatesWatch_.cancel();
    // The holder polls for as long as it lives; no one else reads this list's key. A list that goes
    // leaves it to the container (the holder lives while watched).
    if (const std::optional<VisualFilesKey> key = std::exchange(visualKey_, std::nullopt))
        scope_.invalidate(visualFileStatesProvider(*key));
}

// Turns the state of the whole set into the state of one file: while the set is loading or has
// failed, each file reports the same. An empty result means no key is followed, which is different
// from loading.
std::optional<AsyncValue<VisualFileStatus>> KBFileListWidget::visualStatusOf(const QString& fileRecordId) const
{
    if (!visualKey_)
        return std::nullopt;
    const VisualFileStatesState& states = scope_.read(visualFileStatesProvider(*visualKey_)).state();
    switch (states.kind()) {
    case VisualFileStatesState::Kind::Loading: return AsyncValue<VisualFileStatus>::loading();
    case VisualFileStatesState::Kind::Error:
        return AsyncValue<VisualFileStatus>::error(states.error(), states.errorText());
    case VisualFileStatesState::Kind::Data:
        return AsyncValue<VisualFileStatus>::data(states.value().status(fileRecordId));
    }
    return std::nullopt;
}

// Files without a status are left out, so the map is empty when no key is followed. That makes a
// lost authority differ from a snapshot with entries and leads to a redraw.
QHash<QString, AsyncValue<VisualFileStatus>> KBFileListWidget::visualStatuses() const
{
    QHash<QString, AsyncValue<VisualFileStatus>> statuses;
    for (const KBFile& file : files_) {
        if (std::optional<AsyncValue<VisualFileStatus>> status = visualStatusOf(file.fileRecordId))
            statuses.insert(file.fileRecordId, std::move(*status));
    }
    return statuses;
}

bool KBFileListWidget::allSelected() const
{
    // The empty test is needed because 0 files and 0 selected ids would otherwise count as
    // everything selected and tick the box.
    return !files_.empty() && qsizetype(files_.size()) == selectedIds_.size();
}

// Selects the pressed file along with entering the mode, so the mode does not begin with an empty
// selection.
void KBFileListWidget::enterSelectionMode(const QString& fileRecordId)
{
    selectionMode_ = true;
    selectedIds_.insert(fileRecordId);
    render();
}

void KBFileListWidget::exitSelectionMode()
{
    selectionMode_ = false;
    selectedIds_.clear();
    render();
}

void KBFileListWidget::toggleSelection(const QString& fileRecordId)
{
    // remove() reports whether the id was there, so one call both tests and deselects. Deselecting
    // the last file also leaves the mode: with only a selected, tapping a hides the bar.
    if (selectedIds_.remove(fileRecordId)) {
        if (selectedIds_.isEmpty())
            selectionMode_ = false;
    } else {
        selectedIds_.insert(fileRecordId);
    }
    render();
}

// Clears the selection and leaves the mode if everything was selected, otherwise adds every listed
// file; ids already in the set are not doubled. The click has flipped the box by itself, and
// syncBar(), reached through render(), sets it from the real selection.
void KBFileListWidget::toggleSelectAll()
{
    if (allSelected()) {
        selectedIds_.clear();
        selectionMode_ = false;
    } else {
        for (const KBFile& file : files_)
            selectedIds_.insert(file.fileRecordId);
    }
    render();
}

// Gathers all that one tile shows. It takes the visual state from shownVisual_ and not from the
// provider, so render() must refresh that snapshot first; tiles and snapshot then agree when
// renderIfVisualChanged() compares them.
KBFileTile::Inputs KBFileListWidget::inputsFor(const KBFile& file, const std::map<std::string, ActiveFileStatus>& live)
{
    const QString id = file.fileRecordId;
    KBFileTile::Inputs inputs;
    inputs.file = file;
    if (const auto found = live.find(id.toStdString()); found != live.end())
        inputs.liveStatus = found->second;
    inputs.i18n = effectiveTranslationTable().get();
    inputs.selectionMode = selectionMode_;
    inputs.selected = selectedIds_.contains(id);
    inputs.compact = compact_;
    if (const auto visual = shownVisual_.constFind(id); visual != shownVisual_.constEnd())
        inputs.visualStatus = *visual;
    // Read as the press comes: the tile keeps its actions from one state of the list to the next.
    inputs.onTap = [this, id] {
        // Only the id is captured. The record is looked up at the press, so the dialog opens with
        // the newest one, and a press for a file no longer listed does nothing.
        if (selectionMode_) {
            toggleSelection(id);
        } else if (const auto listed = std::find_if(files_.cbegin(), files_.cend(),
                       [&id](const KBFile& file) { return file.fileRecordId == id; });
                   listed != files_.cend()) {
            showFileDetail(*listed);
        }
    };
    // Left unset in selection mode, where a tap already toggles the file.
    if (!selectionMode_)
        inputs.onLongPress = [this, id] { enterSelectionMode(id); };
    return inputs;
}

void KBFileListWidget::render()
{
    // Indexed by record id so that each tile's live status is a lookup and not a search through
    // the active files. If an id occurs twice, the later entry wins.
    std::map<std::string, ActiveFileStatus> live;
    if (progress_) {
        for (const ActiveFileStatus& status : progress_->activeFiles)
            live[status.fileRecordId] = status;
    }
    shownVisual_ = visualStatuses();
    QList<KBFile> files;
    files.reserve(qsizetype(files_.size()));
    for (const KBFile& file : files_)
        files.append(file);
    const QList<KBFileTile*>& tiles = tiles_.sync(files);
    // Tile and file are paired by position, so this relies on sync() returning the tiles in the
    // order of `files`.
    for (int row = 0; row < tiles.size(); ++row)
        tiles.at(row)->setInputs(inputsFor(files.at(row), live));
    placeInOrder(rows_, tiles);
    cutShortNotice_->setText(t("kb.file.list_cut_short", nullptr, {{QStringLiteral("count"), qint64(files_.size())}}));
    cutShortNotice_->setVisible(cutShort_);
    syncBar();
}

// Sets the bar from the members alone, so it can be called after any change to them. While a
// deletion runs the spinner takes the delete button's place, and an empty selection disables the
// button.
void KBFileListWidget::syncBar()
{
    bar_->setVisible(selectionMode_);
    selectAll_->setChecked(allSelected());
    count_->setText(t("kb.file.selected_count", nullptr,
        {{QStringLiteral("selected"), qint64(selectedIds_.size())}, {QStringLiteral("total"), qint64(files_.size())}}));
    deleteSpinner_->setVisible(deleting_);
    delete_->setVisible(!deleting_);
    delete_->setEnabled(!selectedIds_.isEmpty());
}

void KBFileListWidget::takeForm(bool compact)
{
    // Kept as well as passed on: inputsFor() reads it for tiles made later, while the loop changes
    // those already there without a full render.
    compact_ = compact;
    for (KBFileTile* tile : tiles_.widgets())
        tile->setCompact(compact);
}

// Removes the selected files after two confirmations. The widget can be destroyed during any
// co_await, so what is needed afterwards is copied into locals first and `self` is tested after
// each wait before a member is touched.
QCoro::Task<void> KBFileListWidget::deleteSelected()
{
    if (selectedIds_.isEmpty() || deleting_)
        co_return;
    // Collected in list order before the first question, so a selection changed while a dialog is
    // open does not alter what is sent.
    std::vector<std::string> ids;
    for (const KBFile& file : files_) {
        if (selectedIds_.contains(file.fileRecordId))
            ids.push_back(file.fileRecordId.toStdString());
    }
    const qint64 count = qint64(selectedIds_.size());
    QPointer<KBFileListWidget> self(this);
    ProviderContainer* scope = &scope_;
    const QString knowledgeBaseId = knowledgeBaseId_;
    DangerOptions first;
    first.confirmLabel = t("common.continue_action");
    first.confirmKey = QStringLiteral("knowledge_file_remove_first_confirm");
    QCoro::Task<std::optional<bool>> askingFirst = AppDialog::confirmDanger(window(), t("kb.file.remove.confirm_title"),
        t("kb.file.remove.confirm_message", nullptr, {{QStringLiteral("count"), count}}), first);
    // The answer is an optional: a dialog closed without one gives nullopt, which is unequal to
    // true just as false is, so both stop here.
    if (co_await std::move(askingFirst) != true || !self)
        co_return;
    DangerOptions second;
    second.confirmLabel = t("kb.file.remove.confirm_action");
    second.confirmKey = QStringLiteral("knowledge_file_remove_second_confirm");
    QCoro::Task<std::optional<bool>> askingSecond = AppDialog::confirmDanger(self->window(),
        t("kb.file.remove.second_title"), t("kb.file.remove.second_message"), second);
    if (co_await std::move(askingSecond) != true || !self)
        co_return;

    // Set only after both answers, so a cancelled question leaves nothing to undo. From here on,
    // the test at the top turns away a second call until the flag is cleared.
    self->deleting_ = true;
    self->syncBar();
    const KBFileGrpcService* service = scope->read(kbFileServiceProvider);
    try {
        QCoro::Task<int> deleting = service->deleteKnowledgeBaseFiles(knowledgeBaseId.toStdString(), std::move(ids));
        // The node agent's own count: it may have removed fewer than were selected.
        const int deleted = co_await std::move(deleting);
        if (!self)
            co_return;
        scope->read(appFeedbackProvider).success(t("kb.file.removed_from_current", nullptr, {{QStringLiteral("count"), deleted}}));
        // Selection, mode and flag are reset before render(), which then draws the plain tiles and
        // hides the bar in one pass. The invalidations afterwards discard the stored file list and
        // knowledge base list, which predate the removal.
        self->selectionMode_ = false;
        self->selectedIds_.clear();
        self->deleting_ = false;
        self->render();
        scope->invalidate(kbFileListProvider(knowledgeBaseId));
        scope->invalidate(knowledgeBaseListProvider);
        co_return;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Logged whether or not the list still exists; the message to the user needs the list and
        // carries the public wording of the error, while the log gets the error itself.
        kbFileListLogger().w(QStringLiteral("从知识库移除文件失败"), {.error = LogError(error)});
        if (self) {
            scope->read(appFeedbackProvider).error(
                t("kb.file.remove_from_current_failed", nullptr, {{QStringLiteral("error"), publicErrorMessage(error)}}));
        }
    }
    // Only a failure reaches this point, as success has returned above. The selection and its mode
    // are kept, so the same files can be tried again.
    if (self) {
        self->deleting_ = false;
        self->syncBar();
    }
}

void KBFileListWidget::showFileDetail(const KBFile& file)
{
    // The dialog takes the record by value, so it keeps its own copy when setData() replaces
    // files_ while it is open.
    launchGuarded(showKBFileDetailDialog(window(), scope_, file, knowledgeBaseId_));
}

} // namespace tolvane
