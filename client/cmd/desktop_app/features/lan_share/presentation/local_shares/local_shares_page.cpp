/*
 * Shows the shares held by `localSharePathsProvider` and sends additions and removals back to it.
 * The constructor builds the loading, error, empty and list views once and then subscribes. After
 * that `render` copies the provider's state into `shares_` and `errorText_`, syncs the cards and
 * emits `updated`, on which the bound texts read those members again. Adding and removing run as
 * coroutines that wait on dialogs and on the provider, so they hold a QPointer to the page and
 * look at it before using the page again. They leave `shares_` alone: the list changes only when
 * the provider reports a new state.
 */
#include "features/lan_share/presentation/local_shares/local_shares_page.h"

#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"
#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/common/lan_pickers.h"
#include "features/lan_share/presentation/common/lan_state_boxes.h"
#include "features/lan_share/presentation/common/lan_text_prompt.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/labels/file_icon_utils.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/clear_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Under 600 the page is compact, from 840 it may show several columns, and between the two it has
// one column in the wide form. Compact therefore implies a single column.
constexpr int kCompactWidth = 600;
constexpr int kMediumWidth = 840;
constexpr int kGridColumnMax = 460;
constexpr int kGridRowHeight = 88;

int columnsFor(int width)
{
    if (width < kMediumWidth)
        return 1;
    // Rounds up, so that a column gets no wider than 460. The 32 is the grid's padding of 16 on
    // both sides, and the added 12 pairs each column with one gap, which makes n columns take n *
    // 472. Width 964 gives 944 / 472 = 2 with no remainder, so 2 columns of exactly 460; width 965
    // leaves a remainder of 1 and gives 3.
    return std::max(1, (width - 32 + 12) / (kGridColumnMax + 12) + ((width - 32 + 12) % (kGridColumnMax + 12) ? 1 : 0));
}

} // namespace

LocalSharesPage::LocalSharesPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_local_shares_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new LanAppBar(t("lan.local_shares_title", "本机共享管理"));
    bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_local_shares_back")));
    // Only asks the provider to read again; the page redraws through the subscription made at the
    // end of the constructor.
    bar->addIconAction(QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("lan_local_shares_refresh"), this, [this] { scope_.read(localSharePathsProvider).refresh(); });
    column->addWidget(bar);
    auto* holder = new QWidget;
    // All four views share this column, and `render` shows one of them at a time.
    body_ = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(holder, 1);
    add_ = appButton(ButtonVariant::filled, t("lan.add_share", "添加共享"), QStringLiteral("lan_add_share"));
    setButtonGlyph(add_, QStringLiteral("add"));
    auto* addRow = rowLayout({16, 8, 16, 16});
    addRow->addStretch();
    addRow->addWidget(add_);
    column->addLayout(addRow);
    connect(add_, &QPushButton::clicked, this, [this] { launchGuarded(showAddOptions()); });
    auto* form = new WidthForm(this, [](const QWidget& page) {
        // One number for each layout the grid can take: the column count doubled, plus 1 for
        // compact. Width 500 gives 3, 700 gives 2 and 900 gives 4, so crossing 600 changes the
        // number although the column count stays 1. A width of 0, before the page has a size,
        // counts as not compact, as it does in `layOutGrid`.
        return columnsFor(page.width()) * 2 + (page.width() > 0 && page.width() < kCompactWidth ? 1 : 0);
    });
    form->follow(this, [this](int) { layOutGrid(); });
    loading_ = lanSkeletonList(QString(), {16, 16, 16, 16}, 6, 72);
    body_->addWidget(loading_);
    error_ = errorView();
    empty_ = emptyView();
    list_ = listView();
    body_->addWidget(list_);
    // Has to come after `listView`, which creates `cards_`: `render` uses it without a check. The
    // explicit call below fills the page from the state the provider already has.
    watching_ = scope_.listen(localSharePathsProvider, this, [this] { render(); });
    render();
}

LocalSharesPage::~LocalSharesPage() = default;

void LocalSharesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // From 600 up the button carries its text, below that only the glyph. The tooltip is set in
    // both cases, so the narrow button still tells what it does.
    const bool wide = width() >= kCompactWidth;
    add_->setText(wide ? t("lan.add_share", "添加共享") : QString());
    add_->setToolTip(t("lan.add_share", "添加共享"));
}

void LocalSharesPage::render()
{
    const auto& state = scope_.read(localSharePathsProvider).state();
    // A value outranks both other states: a refresh or a failure that still carries the previous
    // value leaves the list on screen. Loading and failed therefore apply only without a value,
    // and loading wins if both hold.
    const bool loading = !state.hasValue() && state.isLoading();
    const bool failed = !loading && state.hasError() && !state.hasValue();
    // Without an answer (a read again under way, a failure) the cards wait, out of sight, for the next.
    if (state.hasValue())
        shares_ = state.value();
    // Set before `updated` is emitted below, because the error label reads this member when the
    // signal arrives.
    errorText_ = failed ? publicErrorMessage(state.error()) : QString();
    const bool listed = !loading && !failed;
    tiles_.clear();
    QHash<const QWidget*, ShareTile> kept;
    // `sync` may call `make`, which adds a new card's parts to `partsOf_`, so the parts are looked
    // up only after it returns. `kept` takes over just the cards still in use; replacing the hash
    // with it drops the entries of removed shares, whose card pointers must not be used again.
    for (QWidget* card : cards_->sync(shares_)) {
        tiles_.append(partsOf_.value(card));
        kept.insert(card, partsOf_.value(card));
    }
    partsOf_ = std::move(kept);
    layOutGrid();
    // The bound texts ask `shareOf`, so this has to follow the assignment of `shares_`. A kept
    // card then shows a changed name or path without being rebuilt.
    emit updated();
    // The four conditions exclude one another and cover every state, so exactly one view is
    // visible. With no value, no loading and no error the page counts as listed, and shows the
    // empty view while `shares_` is empty.
    for (auto [view, shown] : {std::pair{loading_, loading}, std::pair{error_, failed}, std::pair{empty_, listed && shares_.isEmpty()},
             std::pair{list_, listed && !shares_.isEmpty()}}) {
        view->setVisible(shown);
    }
}

// Searches by id in the list last copied by `render`; nullopt means that the share is no longer in
// it, and callers supply their own fallback.
std::optional<SharedPathInfo> LocalSharesPage::shareOf(const QString& shareId) const
{
    for (const SharedPathInfo& share : shares_) {
        if (share.shareId == shareId)
            return share;
    }
    return std::nullopt;
}

// Returns the widget around the column rather than the column, since `render` switches whole views
// on and off.
QWidget* LocalSharesPage::errorView()
{
    QVBoxLayout* column = addLanCentredColumn(body_, QStringLiteral("lan_local_shares_error"));
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return statusVisualOf(t).error; }),
        0, Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel* text = themedLabel(QString(), sizeLook(13, QFont::Normal, [](const ThemeData& t) { return statusVisualOf(t).neutral; }),
        QStringLiteral("lan_local_shares_error_text"));
    // The view is built while `errorText_` is still empty; the binding puts each later failure
    // into the same label.
    bindText(text, Follow(this, &LocalSharesPage::updated),
        [this] { return t("lan.load_failed", "加载失败: {error}", {{QStringLiteral("error"), errorText_}}); });
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return column->parentWidget();
}

QWidget* LocalSharesPage::emptyView()
{
    QVBoxLayout* column = addLanCentredColumn(body_, QStringLiteral("lan_local_shares_empty"));
    column->addWidget(glyphLabel(QStringLiteral("folder_off"), 64, onSurfaceVariant()), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel* title = themedLabel(t("lan.no_shares_configured", "暂未配置共享"), sizeLook(16, QFont::Normal, onSurfaceVariant()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    QLabel* hint = themedLabel(t("lan.no_shares_hint", "点击右下角按钮添加想要共享的文件或目录"),
        sizeLook(13, QFont::Normal, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addStretch();
    return column->parentWidget();
}

QWidget* LocalSharesPage::listView()
{
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_local_shares_list"));
    gridHost_ = new QWidget;
    // A card is kept by its share and what fixes its icon.
    cards_ = std::make_unique<KeyedWidgets<SharedPathInfo>>(KeyedWidgets<SharedPathInfo>::Parts{
        .keyOf = [](const SharedPathInfo& share) {
            // A card's icon is drawn once, in `tile`, so whatever decides it belongs to the key.
            // Share `a1` going from suffix `pdf` to `txt` changes its key and gets a new card,
            // while a new name or path keeps the card. The control character separates the id from
            // the kind.
            return share.shareId + QChar(0x1f) + (share.isFile ? QStringLiteral("file:") + share.suffix : QStringLiteral("folder"));
        },
        .make = [this](const SharedPathInfo& share) -> QWidget* {
            // `render` needs the inner parts later but gets only the card back from `sync`, so
            // they are filed here under the card's pointer. `update` stays empty because the texts
            // follow `updated` by themselves.
            const ShareTile made = tile(share);
            partsOf_.insert(made.card, made);
            return made.card;
        },
        .update = {}});
    scroll->setWidget(gridHost_);
    return scroll;
}

// The shares' tiles in as many columns as the width holds, each in its compact or wide form: the
// same tiles, placed again.
void LocalSharesPage::layOutGrid()
{
    // `gridHost_` is null until `listView` has run, and the width form is connected before that.
    if (!gridHost_)
        return;
    const bool compact = width() > 0 && width() < kCompactWidth;
    const int padding = compact ? 12 : 16;
    const int columns = columnsFor(width());
    for (const ShareTile& shown : std::as_const(tiles_)) {
        shown.row->setContentsMargins(compact ? 12 : 16, compact ? 10 : 12, compact ? 4 : 8, compact ? 10 : 12);
        shown.compactIcon->setVisible(compact);
        shown.icon->setVisible(!compact);
        shown.name->setMaxLines(compact ? 4 : 2);
        shown.remove->setFixedSize(compact ? 36 : 40, compact ? 36 : 40);
        // Several columns need equal heights to line up. A single column lets each card grow with
        // its text, up to four name lines when compact. `setFixedHeight` sets both minimum and
        // maximum, so both are released here; otherwise a card would stay at 88 after the window
        // narrows.
        if (columns > 1) {
            shown.card->setFixedHeight(kGridRowHeight);
        } else {
            shown.card->setMinimumHeight(0);
            shown.card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
    layOutAgain(gridHost_, [&] {
        // A new grid for each pass, since a QGridLayout keeps its rows, columns and stretches once
        // they have been used. Going from 3 columns to 1 in the same grid would leave the old ones
        // behind.
        auto* grid = new QGridLayout(gridHost_);
        grid->setContentsMargins(padding, padding, padding, padding);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(12);
        for (int i = 0; i < tiles_.size(); ++i)
            grid->addWidget(tiles_[i].card, i / columns, i % columns);
        // The row after the last tile takes the spare height and keeps the tiles at the top. Five
        // tiles in 2 columns fill rows 0 to 2, and (5 + 1) / 2 = 3 is the row that stretches.
        grid->setRowStretch(int((tiles_.size() + columns - 1) / columns), 1);
    });
}

LocalSharesPage::ShareTile LocalSharesPage::tile(const SharedPathInfo& share)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("lan_local_share_") + share.shareId);
    // These margins hold only until `layOutGrid` sets those of the current form, which `render`
    // does right after the card is made.
    auto* row = rowLayout(card, {16, 12, 8, 12}, 8);
    // The icon at the compact and at the wide size; one of them shows.
    const auto icon = [&share](double size) {
        QLabel* label;
        if (share.isFile) {
            label = new QLabel;
            label->setPixmap(FileIconUtils::iconForFile(share.suffix, FileIconUtils::colorForFile(share.suffix)).pixmap(int(size), int(size)));
        } else {
            label = glyphLabel(QStringLiteral("folder_shared"), size, tertiaryOrSecondary);
        }
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    QLabel* compactIcon = icon(28);
    compactIcon->setFixedWidth(36);
    QLabel* wideIcon = icon(32);
    wideIcon->setFixedWidth(44);
    row->addWidget(compactIcon);
    row->addWidget(wideIcon);
    auto* text = columnLayout(2);
    // The texts read the share as the page shows it now: a refresh sets them in place.
    const Follow follow(this, &LocalSharesPage::updated);
    const QString id = share.shareId;
    // Captures a copy of the share, not the reference, because the lambda outlives this call. The
    // copy is the fallback once the share has left `shares_` while its card still exists.
    const auto now = [this, id, share] { return shareOf(id).value_or(share); };
    ElidedLabel* name = themedElidedLabel(share.name, 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold),
        QStringLiteral("lan_local_share_name"));
    bindText(name, follow, [now] { return now().name; });
    text->addWidget(name);
    ElidedLabel* path = themedElidedLabel(share.localPath, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("lan_local_share_path"));
    bindText(path, follow, [now] { return now().localPath; });
    text->addWidget(path);
    row->addLayout(text, 1);
    QToolButton* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"),
        t("lan.remove_share", "移除共享"), QStringLiteral("lan_local_share_remove"));
    remove->setIcon(QIcon(glyphPixmap(QStringLiteral("delete_outline"), 20, statusVisualOf(themeOf(this)).error)));
    // Reads the share at the moment of the click, so the confirmation names it as it is now and
    // not as it was when the card was built.
    connect(remove, &QToolButton::clicked, this, [this, now] { launchGuarded(confirmRemove(now())); });
    row->addWidget(remove);
    return {card, row, compactIcon, wideIcon, name, remove};
}

// Asks for folder or files and then continues with the matching coroutine, within the same guarded
// launch as the click.
QCoro::Task<void> LocalSharesPage::showAddOptions()
{
    QPointer<LocalSharesPage> self(this);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 8});
    auto entry = [&](const QString& glyph, ColorFn color, const QString& title, const QString& detail, const QString& key) {
        QPushButton* button = appButton(ButtonVariant::text, title + QStringLiteral("\n") + detail, key);
        setButtonGlyph(button, glyph, color);
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        column->addWidget(button);
        return button;
    };
    QPushButton* folder = entry(QStringLiteral("folder"), tertiaryOrSecondary, t("lan.share_folder", "共享文件夹"),
        t("lan.share_folder_desc", "选择一个目录共享给局域网"), QStringLiteral("lan_share_folder"));
    QPushButton* files = entry(QStringLiteral("file_copy"), [](const ThemeData& t) { return t.colorScheme.primary; },
        t("lan.share_file", "共享文件"), t("lan.share_file_desc", "选择一个或多个文件共享给局域网"),
        QStringLiteral("lan_share_files"));
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(t("lan.select_share_type", "选择共享类型"));
    frame.content = content;
    frame.barrierDismissible = true;
    QPointer<ResponsiveDialog> sheet = new ResponsiveDialog(this, frame);
    sheet->setObjectName(QStringLiteral("lan_share_type_sheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Both buttons finish the dialog with the same answer, so the choice travels separately: 1 for
    // a folder, 2 for files, and 0 stays when the dialog is dismissed, which ends without adding
    // anything. It is shared between the two handlers and this coroutine.
    auto choice = std::make_shared<int>(0);
    connect(folder, &QPushButton::clicked, sheet, [sheet, choice] { *choice = 1; sheet->finishWith(true); });
    connect(files, &QPushButton::clicked, sheet, [sheet, choice] { *choice = 2; sheet->finishWith(true); });
    sheet->open();
    co_await AppDialog::answerOf(sheet);
    if (!self)
        co_return;
    if (*choice == 1)
        co_await addDirectory();
    else if (*choice == 2)
        co_await addFiles();
}

QCoro::Task<void> LocalSharesPage::addDirectory()
{
    QPointer<LocalSharesPage> self(this);
    // Held as a shared pointer in the coroutine, so the picker lives through the wait.
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const std::optional<QString> folder = co_await picker->pickFolder(QString(), this);
    if (!self || !folder)
        co_return;
    LanTextPromptOptions prompt;
    prompt.title = t("lan.share_name", "共享名称");
    prompt.label = t("common.name", "名称");
    prompt.hint = t("lan.share_name_hint", "输入在局域网中显示的名称");
    prompt.initial = LocalSharePathsNotifier::nameOfPath(*folder);
    prompt.fieldKey = QStringLiteral("lan_share_name_field");
    const std::optional<QString> name = co_await askLanText(this, std::move(prompt));
    // A dismissed prompt and an empty name both end the action without a message, and nothing has
    // been added by then.
    if (!self || !name || name->isEmpty())
        co_return;
    const std::optional<QString> failure = co_await scope_.read(localSharePathsProvider).addPath(*name, *folder, false);
    // `failure` holds the error text and is empty on success. The page is checked first because
    // `scope_` is its member.
    if (self && failure)
        scope_.read(appFeedbackProvider).error(t("lan.add_failed", "添加失败: {error}", {{QStringLiteral("error"), *failure}}));
}

QCoro::Task<void> LocalSharesPage::addFiles()
{
    QPointer<LocalSharesPage> self(this);
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const QStringList paths = co_await picker->pickFiles(this);
    if (!self || paths.isEmpty())
        co_return;
    LocalSharePathsNotifier& shares = scope_.read(localSharePathsProvider);
    // The loop depends on the notifier, not on the page: if the page closes midway, the remaining
    // files are still added, and only the report at the end is dropped. If the notifier goes, the
    // loop stops.
    QPointer<LocalSharePathsNotifier> holder(&shares);
    int succeeded = 0;
    QStringList failures;
    for (const QString& path : paths) {
        if (!holder)
            co_return;
        const QString name = LocalSharePathsNotifier::nameOfPath(path);
        // Files are added one after another, and a failure is noted without stopping the rest.
        const std::optional<QString> failure =
            co_await holder->addPath(name, path, true, LocalSharePathsNotifier::suffixOfName(name));
        if (failure)
            failures.append(name + QStringLiteral(": ") + *failure);
        else
            ++succeeded;
    }
    if (!self)
        co_return;
    // One message for the whole batch. With 5 files and 2 failures it says 3 succeeded and 2
    // failed, and quotes the first failure only.
    if (!failures.isEmpty())
        scope_.read(appFeedbackProvider).error(t("lan.add_partial_success", "成功 {success} 个，失败 {failed} 个: {error}",
            {{QStringLiteral("success"), QString::number(succeeded)}, {QStringLiteral("failed"), QString::number(failures.size())},
                {QStringLiteral("error"), failures.first()}}));
    else
        scope_.read(appFeedbackProvider).success(t("lan.files_added", "已添加 {count} 个文件共享",
            {{QStringLiteral("count"), QString::number(succeeded)}}));
}

// Takes the share by value: the caller passes a temporary, and a reference to it would dangle once
// the coroutine is suspended.
QCoro::Task<void> LocalSharesPage::confirmRemove(SharedPathInfo share)
{
    QPointer<LocalSharesPage> self(this);
    const QString title = t("lan.remove_share_title", "移除共享");
    const QString message = t("lan.remove_share_message", "确定要移除共享「{name}」吗？\n\n这不会删除本地文件，仅停止共享。",
        {{QStringLiteral("name"), share.name}});
    const std::optional<bool> confirmed = co_await AppDialog::confirmDanger(this, title, message);
    // A dismissed dialog gives nullopt, which differs from true just as false does, so only an
    // explicit yes goes on.
    if (!self || confirmed != true)
        co_return;
    const std::optional<QString> failure = co_await scope_.read(localSharePathsProvider).removePath(share.shareId);
    if (self && failure)
        scope_.read(appFeedbackProvider).error(t("lan.remove_failed", "移除失败: {error}", {{QStringLiteral("error"), *failure}}));
}

} // namespace tolvane
