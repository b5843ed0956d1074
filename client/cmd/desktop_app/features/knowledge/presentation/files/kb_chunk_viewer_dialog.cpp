/*
 * Reads a file's chunks page by page through the loader of kbChunksLoaderProvider and shows them
 * as cards. The state is held in chunks_, nextToken_, loading_, loadingMore_ and failure_;
 * render() turns it into what is visible, so a change to these fields needs a render() after it.
 * firstRead() fills the list, scrolling near its end starts loadMore(), and retry() picks
 * whichever of the two has to run again. Both reads ask isCurrent() before and after the wait and
 * drop a page that comes too late.
 */
#include "features/knowledge/presentation/files/kb_chunk_viewer_dialog.h"

#include "features/knowledge/presentation/files/file_detail_texts.h"
#include "features/knowledge/presentation/files/file_status_tone.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QApplication>
#include <QClipboard>
#include <QEasingCurve>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Distance in pixels from the end of the list at which the next page is asked for: with a scroll
// maximum of 1000, from a value of 800 on.
constexpr int kLoadMoreMargin = 200;
constexpr int kScrollMs = 220;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBChunkViewer"));
    return log;
}

// The switch has no default, so a compiler can warn when an enumerator is added; a value outside
// the four gives an empty word.
QString statusWord(FileProcessingStatus status)
{
    switch (status) {
    case FileProcessingStatus::pending: return QStringLiteral("Pending");
    case FileProcessingStatus::processing: return QStringLiteral("Processing");
    case FileProcessingStatus::completed: return QStringLiteral("Completed");
    case FileProcessingStatus::failed: return QStringLiteral("Failed");
    }
    return {};
}

ResponsiveDialogSettings frameFor(QWidget* header, QWidget* body)
{
    ResponsiveDialogSettings frame;
    frame.title = header;
    frame.content = body;
    frame.semanticLabel = t("kb.chunks.title", "分块结果");
    frame.barrierDismissible = false;
    return frame;
}

} // namespace

// Makes header and body before the private constructor runs: the base class needs them in its
// settings, and the derived constructor has to fill the same two widgets afterwards.
KBChunkViewerDialog::KBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    std::optional<int> initialChunkIndex)
    : KBChunkViewerDialog(parent, scope, std::move(file), std::move(knowledgeBaseId), initialChunkIndex, new QWidget, new QWidget)
{
}

// The base receives header and body still empty; they are filled here. The views are built up
// front because render() sets their visibility without a null check. count_ and copyAll_ have no
// default value, so they too must be assigned before the first render().
KBChunkViewerDialog::KBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    std::optional<int> initialChunkIndex, QWidget* header, QWidget* body)
    : KBProfileBoundDialog(parent, frameFor(header, body), scope)
    , file_(std::move(file))
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , initialChunkIndex_(initialChunkIndex)
    , bodyColumn_(new QVBoxLayout(body))
    , cards_({.keyOf = [](const ChunkItem& chunk) { return QString::number(chunk.index); },
          .make = [this](const ChunkItem& chunk) { return chunkCard(chunk); }})
{
    setObjectName(QStringLiteral("kb_chunk_viewer_dialog"));
    auto* row = rowLayout(header, {0, 0, 0, 8}, 10);
    auto* icon = new QLabel(file_.fileIcon());
    QFont font = icon->font();
    font.setPixelSize(20);
    icon->setFont(font);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    titles->addWidget(themedElidedLabel(t("kb.chunks.file_title", "{name} - 分块结果", {{QStringLiteral("name"), file_.fileName}}), 1,
        styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("kb_chunk_viewer_title")));
    count_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("kb_chunk_viewer_count"));
    titles->addWidget(count_);
    row->addLayout(titles, 1);
    copyAll_ = appIconButton(IconButtonVariant::standard, QStringLiteral("copy_all"), t("kb.chunks.copy_all", "复制全部分块"),
        QStringLiteral("kb_chunk_viewer_copy_all"));
    connect(copyAll_, &QToolButton::clicked, this, [this] { copyAll(); });
    row->addWidget(copyAll_, 0, Qt::AlignTop);
    QToolButton* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.close", "关闭"),
        QStringLiteral("kb_chunk_viewer_close"));
    connect(close, &QToolButton::clicked, this, [this] { finishWith(std::nullopt); });
    row->addWidget(close, 0, Qt::AlignTop);

    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    // The five views share one column with equal stretch. As render() leaves just one of them
    // visible, that one gets the whole height.
    profileNotice_ = new QWidget;
    auto* profileColumn = columnLayout(profileNotice_, {0, 0, 0, 0}, 12);
    profileColumn->addWidget(new KBReadFailureNotice(KBReadFailure::profileChanged));
    profileColumn->addStretch(1);
    bodyColumn_->addWidget(profileNotice_, 1);

    loadingView_ = new QWidget;
    auto* loadingColumn = columnLayout(loadingView_, {0, 0, 0, 0}, 12);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    bodyColumn_->addWidget(loadingView_, 1);

    failureView_ = new QWidget;
    failureColumn_ = columnLayout(failureView_, {0, 0, 0, 0}, 12);
    // failureNotice() inserts at position 0, above this stretch, which keeps the notice at the
    // top.
    failureColumn_->addStretch(1);
    bodyColumn_->addWidget(failureView_, 1);

    listView_ = new QWidget;
    listColumn_ = columnLayout(listView_, {0, 0, 0, 0}, 12);
    scroll_ = framelessScrollArea();
    scroll_->setObjectName(QStringLiteral("kb_chunk_viewer_list"));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    cardColumn_ = columnLayout(list, {16, 16, 16, 16}, 12);
    moreRing_ = new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary));
    cardColumn_->addWidget(moreRing_, 0, Qt::AlignHCenter);
    cardColumn_->addStretch(1);
    scroll_->setWidget(list);
    // Runs for the user's scrolling and the animated scroll alike. A failure stops it, so
    // scrolling does not repeat a failed read; that takes retry(). Further events during a running
    // read end at loadMore()'s own guard.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!failure_ && value >= scroll_->verticalScrollBar()->maximum() - kLoadMoreMargin)
            launchGuarded(loadMore());
    });
    listColumn_->addWidget(scroll_, 1);
    bodyColumn_->addWidget(listView_, 1);

    emptyView_ = new QWidget;
    auto* emptyColumn = columnLayout(emptyView_, {0, 0, 0, 0}, 12);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(glyphLabel(QStringLiteral("content_cut"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
    auto* empty = themedLabel(t("kb.chunks.empty", "暂无分块数据"), styleLook(&TextTheme::bodyLarge, onSurface()),
        QStringLiteral("kb_chunk_viewer_empty"));
    empty->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(empty);
    auto* hint = themedLabel(t("kb.chunks.empty_hint", "文件可能尚未处理完成"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch(1);
    bodyColumn_->addWidget(emptyView_, 1);

    followDialogWidth(body, parent, WindowShareBound::minimum);
    // 85% of the window's height less 140: a window of 1000 gives 850 - 140 = 710.
    followWindowHeight(body, parent, [](int window) { return int(window * 0.85) - 140; });
    // A profile change starts no read, it only renders again. Set up after the views exist, since
    // the callback uses them.
    watchingProfile_ = scope_.listen(profileIdentityScopeProvider, this, [this] { render(); });
    render();
}

// The constructor only shows the loading ring; reading starts here.
void KBChunkViewerDialog::startFirstRead()
{
    launchGuarded(firstRead());
}

// firstChunkPageSize() sizes the page from the initial chunk, so that this chunk comes with it.
// The dialog can be deleted while the read is awaited, so after the wait members are reached only
// through self, once it has been checked. Success and failure both end in loading_ = false and a
// render(); a closed dialog or changed profile ends the read without touching the state.
QCoro::Task<void> KBChunkViewerDialog::firstRead()
{
    QPointer<KBChunkViewerDialog> self(this);
    if (!isCurrent())
        co_return;
    const KBChunksLoader loader = scope_.read(kbChunksLoaderProvider);
    try {
        QCoro::Task<ChunkListResult> reading =
            loader(knowledgeBaseId_, file_.fileRecordId, firstChunkPageSize(initialChunkIndex_), std::nullopt);
        ChunkListResult page = co_await std::move(reading);
        if (!self || !self->isCurrent())
            co_return;
        // Appending is enough on a repeated read too, because retry() comes here only while
        // chunks_ is empty.
        for (ChunkItem& chunk : page.chunks)
            self->chunks_.push_back(std::move(chunk));
        self->total_ = page.totalCount;
        self->nextToken_ = page.nextPageToken;
    } catch (...) {
        // Logged before the check, so a failure that arrives after the dialog has closed is still
        // recorded.
        logger().w(QStringLiteral("读取分块失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isCurrent())
            co_return;
        self->applyFailure(std::current_exception());
    }
    self->loading_ = false;
    self->render();
    // Cards just added have no position yet. A turn of the event loop lets the layout settle
    // card->y() and the bar's maximum, which scrollToInitial() computes with. With the dialog as
    // context, Qt drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, self, [self] {
        if (self)
            self->scrollToInitial();
    });
}

// Turns away calls made during a read, after a failure, or with no token for a further page.
// nextToken_ moves on only once a page has arrived, so a failed request can be repeated from the
// same place. total_ keeps the number given with the first page.
QCoro::Task<void> KBChunkViewerDialog::loadMore()
{
    if (!isCurrent() || failure_ || loadingMore_ || loading_ || !nextToken_)
        co_return;
    QPointer<KBChunkViewerDialog> self(this);
    // Set before render() and the wait: a layout change can move the scroll bar and call
    // loadMore() again, and without the flag the same token would be read twice and its chunks
    // listed twice.
    loadingMore_ = true;
    render();
    const KBChunksLoader loader = scope_.read(kbChunksLoaderProvider);
    try {
        QCoro::Task<ChunkListResult> reading = loader(knowledgeBaseId_, file_.fileRecordId, kChunkPageSize, nextToken_);
        ChunkListResult page = co_await std::move(reading);
        if (!self || !self->isCurrent())
            co_return;
        for (ChunkItem& chunk : page.chunks)
            self->chunks_.push_back(std::move(chunk));
        self->nextToken_ = page.nextPageToken;
    } catch (...) {
        logger().w(QStringLiteral("读取更多分块失败"), {.error = LogError(std::current_exception())});
        if (!self || !self->isCurrent())
            co_return;
        self->applyFailure(std::current_exception());
    }
    self->loadingMore_ = false;
    self->render();
}

// A denied permission also drops the token, so no later page can be asked for, while the chunks
// already read stay. Other failures keep the token for retry().
void KBChunkViewerDialog::applyFailure(std::exception_ptr error)
{
    failure_ = kbReadFailureOf(std::move(error));
    if (failure_ == KBReadFailure::permissionDenied)
        nextToken_.reset();
}

// Does nothing unless the last read ended in requestFailed; a denied permission is not asked for
// again.
void KBChunkViewerDialog::retry()
{
    if (!isCurrent() || failure_ != KBReadFailure::requestFailed)
        return;
    // Has to be cleared first, as loadMore() returns at once while failure_ is set.
    failure_.reset();
    // If the second page failed after 50 chunks, only that page is read again. With no chunks
    // there is nothing to extend, so the first read starts over.
    if (!chunks_.empty()) {
        launchGuarded(loadMore());
        return;
    }
    loading_ = true;
    render();
    launchGuarded(firstRead());
}

// Takes the chunks loaded so far, not the whole file: with 50 of 120 read, 50 are copied and the
// message says 50.
void KBChunkViewerDialog::copyAll()
{
    QApplication::clipboard()->setText(copyAllChunksText(chunks_));
    ScaffoldMessengerX::showInfo(this, t("kb.chunks.copied_all", "已复制全部 {count} 个分块",
                                           {{QStringLiteral("count"), qint64(chunks_.size())}}));
}

void KBChunkViewerDialog::scrollToInitial()
{
    if (scrolledToInitial_ || !initialChunkIndex_ || !scroll_ || !isVisible())
        return;
    scrolledToInitial_ = true;
    QWidget* card = cards_.widgetOf(QString::number(*initialChunkIndex_));
    if (!card)
        return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Leaves 8% of the viewport free above the card: a card at y 1000 in a viewport of 500 gives
    // 1000 - 40 = 960. The first card, at the top margin of 16, would give -24 and is clamped to
    // 0.
    const int target = std::clamp(card->y() - int(scroll_->viewport()->height() * 0.08), 0, bar->maximum());
    // With no start value set, Qt starts from the bar's current value. The bar reports each step,
    // so a target near the end also triggers loadMore(). The animation deletes itself when it
    // stops, or goes with the dialog as its parent.
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Each of the two columns has its own hash, since a widget can sit in only one layout at a time.
// Showing and hiding the notice is left to render().
QWidget* KBChunkViewerDialog::failureNotice(KBReadFailure kind, QVBoxLayout* column, int at, QHash<int, QWidget*>& made)
{
    // operator[] adds a null entry for a new kind, and the reference lets the assignment below
    // fill that entry.
    QWidget*& notice = made[int(kind)];
    if (!notice) {
        notice = new KBReadFailureNotice(kind, [this] { retry(); });
        column->insertWidget(at, notice);
    }
    return notice;
}

// render() passes a temporary list, so `chunk` may be gone after the call; the lambdas therefore
// capture copies of its text and status, not the reference.
QWidget* KBChunkViewerDialog::chunkCard(const ChunkItem& chunk)
{
    auto* card = new QWidget;
    // The index makes the name unique. The style sheet's #name selector relies on it to style the
    // card without its children.
    card->setObjectName(QStringLiteral("kb_chunk_card_%1").arg(chunk.index));
    // Lets a plain QWidget paint the border and rounded background of a style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    // An empty optional equals no index, so without an initial chunk no card is highlighted.
    const bool highlighted = initialChunkIndex_ == chunk.index;
    card->setProperty("highlighted", highlighted);
    auto* cardColumn = columnLayout(card, {12, 10, 12, 12}, 8);
    auto* head = rowLayout(8);
    // The index counts from 0 and the shown number from 1: index 4 reads "# 5".
    head->addWidget(themedLabel(QStringLiteral("# ") + QString::number(chunk.index + 1),
        styleLook(&TextTheme::labelMedium, [](const ThemeData& t) { return t.colorScheme.primary; }, 1.0, QFont::Bold)));
    auto* status = new QLabel(statusWord(chunk.embeddingStatus));
    head->addWidget(status);
    if (chunk.tokenCount > 0)
        head->addWidget(themedLabel(QString::number(chunk.tokenCount) + QStringLiteral(" tokens"),
            styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    head->addStretch(1);
    QToolButton* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), t("kb.chunks.copy_one", "复制此分块"),
        card->objectName() + QStringLiteral("_copy"));
    const QString text = chunk.text;
    connect(copy, &QToolButton::clicked, this, [this, text] {
        QApplication::clipboard()->setText(text);
        ScaffoldMessengerX::showInfo(this, t("kb.chunks.copied", "已复制到剪贴板"));
    });
    head->addWidget(copy);
    cardColumn->addLayout(head);
    auto* textLabel = new QLabel(chunk.text);
    textLabel->setObjectName(card->objectName() + QStringLiteral("_text"));
    // A chunk may contain markup, which QLabel's automatic format could render instead of showing
    // it as written.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    textLabel->setFont(mono);
    cardColumn->addWidget(textLabel);
    const FileProcessingStatus embedding = chunk.embeddingStatus;
    // Colours are set in this callback, from the theme read at that moment, so they are not fixed
    // at the card's creation.
    watchTheme(card, [card, status, textLabel, highlighted, embedding] {
        const ThemeData& theme = themeOf(card);
        card->setStyleSheet(highlighted
                ? QStringLiteral("QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                      .arg(card->objectName(), theme.colorScheme.primaryContainer.name(), theme.colorScheme.primary.name())
                : QStringLiteral("QWidget#%1 { background: %2; border-radius: 8px; }")
                      .arg(card->objectName(), theme.colorScheme.surfaceContainerLow.name()));
        const QColor tone = kbFileStatusColor(embedding, statusVisualOf(theme));
        QColor tint = tone;
        tint.setAlphaF(0.1F);
        // The tint needs HexArgb: plain name() leaves out the alpha and would paint the background
        // in the same solid colour as the word on it.
        status->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 1px 6px; }")
                                  .arg(tone.name(), tint.name(QColor::HexArgb)));
        textLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 6px; padding: 8px; }")
                                     .arg(theme.colorScheme.surfaceContainerHighest.name()));
    });
    return card;
}

// Works everything out from the state, so it can be repeated freely. One view shows, the first
// that applies of: changed profile, loading, chunks, failure, empty.
void KBChunkViewerDialog::render()
{
    // Without the second test, an empty kept_ would equal an empty current profile and pass as
    // unchanged.
    const bool profileChanged = scope_.read(profileIdentityScopeProvider) != kept_ || !kept_;
    count_->setVisible(!loading_ && !profileChanged);
    count_->setText(t("kb.chunks.count_loaded", "共 {total} 个分块，已加载 {loaded} 个",
        {{QStringLiteral("total"), qlonglong(total_)}, {QStringLiteral("loaded"), qlonglong(chunks_.size())}}));
    copyAll_->setVisible(!loading_ && !chunks_.empty() && !profileChanged);

    const bool failedEmpty = !profileChanged && !loading_ && failure_ && chunks_.empty();
    const bool listed = !profileChanged && !loading_ && !chunks_.empty();
    profileNotice_->setVisible(profileChanged);
    loadingView_->setVisible(!profileChanged && loading_);
    failureView_->setVisible(failedEmpty);
    listView_->setVisible(listed);
    emptyView_->setVisible(!profileChanged && !loading_ && !failure_ && chunks_.empty());
    QWidget* failedAlone = failedEmpty ? failureNotice(*failure_, failureColumn_, 0, failureNotices_) : nullptr;
    // A retry can fail in another way than before, so notices of other kinds are hidden; a null
    // failedAlone hides them all.
    for (QWidget* notice : std::as_const(failureNotices_))
        notice->setVisible(notice == failedAlone);
    QWidget* failedAbove = listed && failure_ ? failureNotice(*failure_, listColumn_, 0, listFailureNotices_) : nullptr;
    for (QWidget* notice : std::as_const(listFailureNotices_))
        notice->setVisible(notice == failedAbove);

    // A page read adds its chunks' cards after those there; another profile's eyes get none.
    placeInOrder(cardColumn_, cards_.sync(profileChanged ? QList<ChunkItem>() : QList<ChunkItem>(chunks_.cbegin(), chunks_.cend())));
    moreRing_->setVisible(listed && loadingMore_);
}

// file and knowledgeBaseId are values, so the coroutine does not depend on the caller's objects.
// The dialog deletes itself on close; the task ends when its answer arrives, and the answer is
// dropped.
QCoro::Task<void> showKBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    std::optional<int> initialChunkIndex)
{
    QPointer<KBChunkViewerDialog> dialog =
        new KBChunkViewerDialog(parent, scope, std::move(file), std::move(knowledgeBaseId), initialChunkIndex);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
