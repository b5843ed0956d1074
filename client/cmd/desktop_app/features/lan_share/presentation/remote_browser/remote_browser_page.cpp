/*
 * A peer's folders are browsed through stack_, the levels entered so far: its last item, or the
 * root when it is empty, decides which listing is read from remoteBrowseProvider. A change of
 * level goes through render(), which moves the listener to the new listing; ticks and arriving
 * data go through showState(). That one syncs the breadcrumb chips and entry tiles and then emits
 * shownChanged, on which the bound titles, buttons and panes read the page's state again. The
 * selection is a set of entry paths and is cleared by navigation. Downloads are coroutines that
 * check after an await whether the page still exists.
 */
#include "features/lan_share/presentation/remote_browser/remote_browser_page.h"

#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/common/lan_pickers.h"
#include "features/lan_share/presentation/common/lan_state_boxes.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/binding/bound_part.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;
constexpr int kSkeletonRows = 10;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("RemoteBrowser"));
    return logger;
}

} // namespace

RemoteBrowserPage::RemoteBrowserPage(ProviderContainer& scope, QString peerId, QString title, QWidget* parent)
    : QWidget(parent), scope_(scope), peerId_(std::move(peerId)), title_(std::move(title))
{
    setObjectName(QStringLiteral("lan_remote_browser_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    appBar_ = new LanAppBar(QString());
    column->addWidget(appBar_);
    buildBar();
    column->addWidget(breadcrumbs());
    column->addWidget(listing(), 1);
    // Comes last: showState() uses the trail, chips, entry column and tiles that the builders
    // above create.
    render();
}

RemoteBrowserPage::~RemoteBrowserPage() = default;

// The key of the listing on screen. Peer and title are the same at each level, while share id and
// path are empty at the root. Listening, reading and retrying all take their key from here and so
// reach the same listing.
BrowseParams RemoteBrowserPage::currentParams() const
{
    if (stack_.isEmpty())
        return {peerId_, title_, QString(), QString()};
    return {peerId_, title_, stack_.last().shareId, stack_.last().path};
}

// Changes the fields without showing them; the navigation methods follow it with render().
void RemoteBrowserPage::clearSelection()
{
    selectionMode_ = false;
    selected_.clear();
}

void RemoteBrowserPage::navigateInto(const RemoteEntry& entry)
{
    clearSelection();
    // The share id is resolved before the new level is on the stack, because an entry without one
    // of its own takes that of the folder being left.
    stack_.append({resolveShareId(entry), entry.path, entry.name});
    render();
}

// Goes back to a level by its place in the trail, with -1 for the root. The chosen level is kept:
// with four levels, index 1 leaves the first two.
void RemoteBrowserPage::navigateTo(int index)
{
    clearSelection();
    if (index < 0)
        stack_.clear();
    else
        stack_ = stack_.mid(0, std::min<qsizetype>(index + 1, stack_.size()));
    render();
}

void RemoteBrowserPage::navigateBack()
{
    // At the root there is no level to leave; the back button handles that case itself by popping
    // the page.
    if (stack_.isEmpty())
        return;
    clearSelection();
    stack_.removeLast();
    render();
}

// Flips one tick, known by the entry's path. Removing the last one also ends selection mode;
// adding one does not start it, which is left to the long press and the multi-select button.
void RemoteBrowserPage::toggleSelection(const RemoteEntry& entry)
{
    if (selected_.contains(entry.path)) {
        selected_.remove(entry.path);
        if (selected_.isEmpty())
            selectionMode_ = false;
    } else {
        selected_.insert(entry.path);
    }
    showState();
}

// Leaving the mode drops the ticks, while entering it leaves the set as it is.
void RemoteBrowserPage::setSelectionMode(bool on)
{
    selectionMode_ = on;
    if (!on)
        selected_.clear();
    showState();
}

// An entry's own share id comes first. Inside a share an entry may carry none and then takes that
// of the folder shown; at the root there is no such folder and the result is empty.
QString RemoteBrowserPage::resolveShareId(const RemoteEntry& entry) const
{
    const QString own = entry.shareId();
    if (!own.isEmpty())
        return own;
    return stack_.isEmpty() ? QString() : stack_.last().shareId;
}

// Null while no value is held, as in a first load or after it failed. The pointer leads into the
// provider's state, so callers use it at once and do not keep it across an await.
const RemoteDirectoryResult* RemoteBrowserPage::shownListing() const
{
    return scope_.read(remoteBrowseProvider(currentParams())).state().valueOrNull();
}

bool RemoteBrowserPage::allSelected() const
{
    const RemoteDirectoryResult* listing = shownListing();
    // Compares counts: 3 ticks for 3 entries are all, 2 are not. An empty folder gives false, so
    // the button goes on offering to select.
    return listing && !listing->entries.isEmpty() && selected_.size() == listing->entries.size();
}

// For a change of level. The listener is moved first, so the state shown next belongs to the
// listing now being watched.
void RemoteBrowserPage::render()
{
    watchListing();
    showState();
}

void RemoteBrowserPage::watchListing()
{
    // The new subscription takes the place of the previous level's. The callback is showState()
    // and not render(), since new data for the same level calls for no new listener.
    watchingListing_ = scope_.listen(remoteBrowseProvider(currentParams()), this, [this] { showState(); });
}

// Brings the widgets in line with the trail, the listing, the ticks and the width. It can be
// called at any time after construction and starts no navigation itself.
void RemoteBrowserPage::showState()
{
    const QList<QWidget*>& chips = chips_->sync(stack_);
    // Chips are placed from position 1, as position 0 of the trail holds the fixed root chip.
    placeInOrder(trail_, chips, 1);
    const RemoteDirectoryResult* shown = shownListing();
    // Without a value the list is empty, so the tiles of the folder just left go away while the
    // next one loads.
    const QList<RemoteEntry> entries = shown ? shown->entries : QList<RemoteEntry>();
    const QList<RemoteBrowserEntryTile*>& tiles = tiles_->sync(entries);
    placeInOrder(entries_, tiles);
    const bool compact = width() < kCompactWidth;
    // Kept tiles are not built again, so mode, tick and width have to be passed to them here.
    for (RemoteBrowserEntryTile* tile : tiles)
        tile->setState(selectionMode_, selected_.contains(tile->entry().path), compact);
    // Emitted last, so the bound parts read the page once chips and tiles already match it.
    emit shownChanged();
}

// Both modes' buttons, each shown in its own: the way back and multi-select while browsing, the
// end of the selection, select all and the download of the selected while selecting.
void RemoteBrowserPage::buildBar()
{
    const Follow shown(this, &RemoteBrowserPage::shownChanged);
    bindValue(appBar_, shown, [this] {
        if (selectionMode_)
            return t("lan.selected_items", "已选 {count} 项", {{QStringLiteral("count"), QString::number(selected_.size())}});
        return title_.isEmpty() ? t("lan.remote_browse", "远程浏览") : title_;
    }, &LanAppBar::setTitle);
    // One press goes up a level; at the root it closes the page through the stack holding it, and
    // without such a stack it does nothing.
    QToolButton* back = pageBackButton(QStringLiteral("lan_remote_back"), [this] {
        if (!stack_.isEmpty()) {
            navigateBack();
        } else if (LanPageStack* stack = LanPageStack::of(this)) {
            stack->pop(this);
        }
    }, this, t("common.back", "返回"));
    bindShown(back, shown, [this] { return !selectionMode_; });
    appBar_->addLeading(back);
    QToolButton* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.close", "关闭"),
        QStringLiteral("lan_remote_selection_close"));
    connect(close, &QToolButton::clicked, this, [this] { setSelectionMode(false); });
    bindShown(close, shown, [this] { return selectionMode_; });
    appBar_->addLeading(close);
    QToolButton* all = appBar_->addIconAction(QStringLiteral("select_all"), t("lan.select_all", "全选"),
        QStringLiteral("lan_remote_select_all"), this, [this] {
            const RemoteDirectoryResult* listing = shownListing();
            if (!listing)
                return;
            // Taken before the set is cleared, as afterwards it would be false for a folder with
            // entries. When all were ticked, the set stays empty and selection mode stays on.
            const bool every = allSelected();
            selected_.clear();
            if (!every) {
                for (const RemoteEntry& entry : listing->entries)
                    selected_.insert(entry.path);
            }
            showState();
        });
    bindValue(all, shown, [this] { return allSelected(); }, [](QToolButton* button, bool every) {
        setIconButtonGlyph(button, every ? QStringLiteral("deselect") : QStringLiteral("select_all"),
            every ? t("lan.clear_selection", "清空选择") : t("lan.select_all", "全选"));
    });
    bindShown(all, shown, [this] { return selectionMode_; });
    QToolButton* download = appBar_->addIconAction(QStringLiteral("download"), t("lan.download_selected", "下载选中"),
        QStringLiteral("lan_remote_download_selected"), this, [this] { launchGuarded(startBatchDownload()); });
    // Needs a listing as well as a tick, because startBatchDownload() picks the ticked entries out
    // of the listing.
    bindEnabled(download, shown, [this] { return !selected_.isEmpty() && shownListing(); });
    bindShown(download, shown, [this] { return selectionMode_; });
    QToolButton* multi = appBar_->addIconAction(QStringLiteral("checklist"), t("lan.multi_select", "多选"),
        QStringLiteral("lan_remote_multi_select"), this, [this] { setSelectionMode(true); });
    bindShown(multi, shown, [this] { return !selectionMode_; });
}

// The trail above the listing: the root, then a chip a level, the last one the folder shown.
QWidget* RemoteBrowserPage::breadcrumbs()
{
    const Follow shown(this, &RemoteBrowserPage::shownChanged);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("lan_remote_breadcrumbs"));
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFixedHeight(44);
    bindShown(area, shown, [this] { return !stack_.isEmpty(); });
    auto* row = new QWidget;
    trail_ = rowLayout(row, {12, 0, 12, 0}, 4);
    // Looks the item up afresh each time, so the result follows the present trail; an item no
    // longer in it gives -1.
    const auto levelOf = [this](const BreadcrumbItem& item) { return int(stack_.indexOf(item)); };
    // The level is passed as a function and not as a number, because a chip outlives changes of
    // the trail. It is asked again on each shownChanged and at the click.
    const auto chip = [this, shown](const QString& label, std::function<int()> level) {
        QPushButton* button = appButton(ButtonVariant::text, label);
        bindValue(button, shown, [this] { return width() < kCompactWidth ? 132 : 220; }, &QWidget::setMaximumWidth);
        bindValue(button, shown, level, [this](QPushButton* pressed, int index) {
            // Keyed by the level's place; the current level is bold and leads nowhere.
            const bool current = index == stack_.size() - 1;
            // The added one gives the root, at level -1, the name lan_breadcrumb_0 and the first
            // folder lan_breadcrumb_1. With an empty trail the current level is 0 - 1 = -1, so the
            // root itself counts as current.
            pressed->setObjectName(QStringLiteral("lan_breadcrumb_%1").arg(index + 1));
            QFont font = pressed->font();
            font.setPixelSize(13);
            font.setBold(current);
            pressed->setFont(font);
            pressed->setProperty("current", current);
        });
        connect(button, &QPushButton::clicked, this, [this, level] {
            // A press on the current level is ignored; it would otherwise clear the selection and
            // render the same folder again.
            if (const int index = level(); index != stack_.size() - 1)
                navigateTo(index);
        });
        return button;
    };
    trail_->addWidget(chip(t("lan.root_directory", "根目录"), [] { return -1; }));
    trail_->addStretch();
    // A level is known by share id and path with a separator between them, so that "ab" with "c"
    // and "a" with "bc" remain two keys. No update step is given, as the chip's width, name and
    // weight follow shownChanged.
    chips_ = std::make_unique<KeyedWidgets<BreadcrumbItem>>(KeyedWidgets<BreadcrumbItem>::Parts{
        .keyOf = [](const BreadcrumbItem& item) { return item.shareId + QChar(0x1f) + item.path; },
        .make = [this, chip, levelOf](const BreadcrumbItem& item) {
            auto* level = new QWidget;
            auto* line = rowLayout(level, {0, 0, 0, 0}, 4);
            line->addWidget(glyphLabel(QStringLiteral("chevron_right"), 16, onSurfaceVariant()));
            line->addWidget(chip(item.label, [levelOf, item] { return levelOf(item); }));
            return level;
        },
        .update = {}});
    area->setWidget(row);
    return area;
}

// The listing's states, each built once: loading, a failure with its retry, an empty folder, the entries.
QWidget* RemoteBrowserPage::listing()
{
    const Follow shown(this, &RemoteBrowserPage::shownChanged);
    // A function and not a stored reference: the key changes with the level, and a reference would
    // go on showing the folder the page was built with.
    const auto state = [this]() -> const AsyncValue<RemoteDirectoryResult>& { return scope_.read(remoteBrowseProvider(currentParams())).state(); };
    // Loading and failure both ask that no value is held, so a listing already read stays visible
    // while it is refreshed or when that refresh fails.
    const auto loading = [state] { return !state().hasValue() && state().isLoading(); };
    const auto failed = [state] { return state().hasError() && !state().hasValue(); };
    const auto listed = [state] { return state().hasValue(); };
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0});
    QWidget* skeleton = lanSkeletonList(QStringLiteral("lan_remote_loading"), {16, 12, 16, 12}, kSkeletonRows, 48);
    bindShown(skeleton, shown, loading);
    column->addWidget(skeleton);

    auto* error = new QWidget;
    error->setObjectName(QStringLiteral("lan_remote_error"));
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch();
    errorColumn->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return t.colorScheme.error; }), 0, Qt::AlignHCenter);
    QLabel* errorText = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("lan_remote_error_text"));
    errorText->setAlignment(Qt::AlignCenter);
    bindText(errorText, shown, [state, failed] {
        // The error is asked for in the failed state alone; in the others the label is empty and
        // its pane hidden.
        return failed() ? t("lan.load_failed", "加载失败: {error}", {{QStringLiteral("error"), publicErrorMessage(state().error())}}) : QString();
    });
    errorColumn->addWidget(errorText);
    QPushButton* retry = appButton(ButtonVariant::tonal, t("common.retry", "重试"), QStringLiteral("lan_remote_retry"));
    // The key is worked out at the press, so the folder shown at that moment is read again.
    connect(retry, &QPushButton::clicked, this, [this] { scope_.read(remoteBrowseProvider(currentParams())).refresh(); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    bindShown(error, shown, failed);
    column->addWidget(error);

    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("lan_remote_empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(glyphLabel(QStringLiteral("folder_open"), 64, onSurfaceVariant()), 0, Qt::AlignHCenter);
    QLabel* emptyText = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("lan_remote_empty_text"));
    emptyText->setAlignment(Qt::AlignCenter);
    // An empty root means that the peer offers no shares, while an empty level below it is just a
    // folder without entries.
    bindText(emptyText, shown, [this] { return stack_.isEmpty() ? t("lan.no_remote_shares", "对方未配置共享目录") : t("lan.empty_directory", "空目录"); });
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    // listed() is tested first, so value() is not asked for while there is none.
    bindShown(empty, shown, [state, listed] { return listed() && state().value().entries.isEmpty(); });
    column->addWidget(empty);

    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_remote_entries"));
    auto* content = new QWidget;
    entries_ = columnLayout(content, {4, 4, 4, 4}, 0);
    // Takes the spare height below the tiles, so a short listing stays at the top.
    entries_->addStretch();
    // Tiles are kept by key across syncs. An update step is not needed: what the key leaves out,
    // the mode, the tick and the width, reaches a tile through setState() in showState().
    tiles_ = std::make_unique<KeyedWidgets<RemoteEntry, RemoteBrowserEntryTile>>(KeyedWidgets<RemoteEntry, RemoteBrowserEntryTile>::Parts{
        // A file read again with another size or time is another entry: its tile shows it anew.
        .keyOf = [](const RemoteEntry& entry) {
            return entry.path + QChar(0x1f) + QString::number(entry.sizeBytes) + QChar(0x1f)
                + (entry.modifiedAt ? entry.modifiedAt->toString(Qt::ISODateWithMs) : QString());
        },
        .make = [this](const RemoteEntry& entry) {
            auto* tile = new RemoteBrowserEntryTile(entry, selectionMode_, selected_.contains(entry.path), width() < kCompactWidth);
            // The handlers hold their own copy of the entry, as the listing it came from may be
            // replaced while the tile remains. A tap on a file does nothing.
            connect(tile, &RemoteBrowserEntryTile::tapped, this, [this, entry] {
                if (entry.isDirectory)
                    navigateInto(entry);
            });
            connect(tile, &RemoteBrowserEntryTile::selectionToggled, this, [this, entry] { toggleSelection(entry); });
            connect(tile, &RemoteBrowserEntryTile::longPressed, this, [this, entry] {
                // Mode and tick are set together and shown once. Inserting leaves a path already
                // in the set as it is, where toggleSelection() would take it out.
                selectionMode_ = true;
                selected_.insert(entry.path);
                showState();
            });
            connect(tile, &RemoteBrowserEntryTile::downloadRequested, this, [this, entry] { launchGuarded(startDownload(entry)); });
            return tile;
        },
        .update = {}});
    scroll->setWidget(content);
    bindShown(scroll, shown, [state, listed] { return listed() && !state().value().entries.isEmpty(); });
    column->addWidget(scroll, 1);
    return box;
}

// Asks for a folder, creates one download job and reports the outcome. The entry is a by-value
// parameter, since its tile may be gone before the folder is picked.
QCoro::Task<void> RemoteBrowserPage::startDownload(RemoteEntry entry)
{
    QPointer<RemoteBrowserPage> self(this);
    // Holding the shared pointer in the coroutine's frame keeps the picker alive until it has
    // answered.
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const QString pickTitle = t("lan.select_save_location", "选择保存位置");
    const std::optional<QString> folder = co_await picker->pickFolder(pickTitle, this);
    // No folder means none was picked, and the download ends without a message; a page closed in
    // the meantime ends it too.
    if (!self || !folder)
        co_return;
    const LanDownloadActions& actions = scope_.read(lanDownloadActionsProvider);
    try {
        co_await actions.startDownload(*folder, peerId_, title_, entry.isDirectory, entry.path, resolveShareId(entry));
        if (!self)
            co_return;
        // The notice can outlast the page, so its action holds a guarded pointer to the page stack
        // and nothing of the page itself.
        QPointer<LanPageStack> stack = LanPageStack::of(this);
        scope_.read(appFeedbackProvider).info(
            t("lan.download_task_created", "已创建下载任务：{name}", {{QStringLiteral("name"), entry.name}}),
            {.actionLabel = t("lan.view_progress", "查看进度"), .onAction = [stack] {
                 if (stack && stack->navigate)
                     stack->navigate(QStringLiteral("/task-monitor"));
             }});
    } catch (...) {
        // The failure is logged even if the page has closed; the message below needs the page for
        // its scope.
        log().w(QStringLiteral("creating a download job failed"), {.error = std::current_exception()});
        if (self)
            scope_.read(appFeedbackProvider).error(t("lan.create_download_failed", "创建下载任务失败: {error}",
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
}

// Creates one job for each ticked entry of the listing, all into one folder. The entries are
// copied before the first await, because navigation or a refresh may then change both the listing
// and the ticks.
QCoro::Task<void> RemoteBrowserPage::startBatchDownload()
{
    QPointer<RemoteBrowserPage> self(this);
    const RemoteDirectoryResult* listing = shownListing();
    if (!listing)
        co_return;
    // Share ids are resolved now: the trail may change while the jobs are created.
    QList<QPair<RemoteEntry, QString>> taken;
    for (const RemoteEntry& entry : listing->entries) {
        if (selected_.contains(entry.path))
            taken.append({entry, resolveShareId(entry)});
    }
    // Paths that are ticked but not in the listing were left out by the loop, so the result can be
    // empty even with a selection.
    if (taken.isEmpty())
        co_return;
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const QString pickTitle = t("lan.select_save_location_with_count", "选择保存位置（{count} 个项目）",
        {{QStringLiteral("count"), QString::number(taken.size())}});
    const std::optional<QString> folder = co_await picker->pickFolder(pickTitle, this);
    if (!self || !folder)
        co_return;
    // Ends the selection once a folder has been chosen; with the picker cancelled, the ticks are
    // still there.
    setSelectionMode(false);
    const LanDownloadActions& actions = scope_.read(lanDownloadActionsProvider);
    int created = 0;
    // Copied so that the loop passes its own strings to the calls and not members of a page that
    // may close meanwhile.
    const QString peerId = peerId_;
    const QString title = title_;
    for (const auto& item : taken) {
        // Checked before each job: closing the page stops the remaining ones, while those already
        // created are not taken back.
        if (!self)
            co_return;
        // Caught inside the loop, so one failure is logged and the next entry is still tried.
        try {
            co_await actions.startDownload(*folder, peerId, title, item.first.isDirectory, item.first.path, item.second);
            ++created;
        } catch (...) {
            log().w(QStringLiteral("creating one of several download jobs failed"), {.error = std::current_exception()});
        }
    }
    // A single notice covers the batch: five entries with one failure give 4 / 5.
    if (self)
        scope_.read(appFeedbackProvider).info(t("lan.download_tasks_created", "已创建 {success} / {total} 个下载任务",
            {{QStringLiteral("success"), QString::number(created)}, {QStringLiteral("total"), QString::number(taken.size())}}));
}

} // namespace tolvane
