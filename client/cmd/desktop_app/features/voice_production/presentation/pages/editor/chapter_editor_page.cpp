/*
 * Builds the chapter editor once and then keeps it in step with the shared line list. A change in
 * that list, the mode, the filter, the selection or the insert bar ends in showLines(), which
 * refreshes all_ and visible_, syncs the chips and the current mode's tiles, and emits updated()
 * so that the bound labels, buttons and boxes read the page's fields again. Edits made in tiles
 * and dialogs come back the long way: they call reload(), the provider loads the chapter, and the
 * watch on it calls showLines().
 */
#include "features/voice_production/presentation/pages/editor/chapter_editor_page.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"
#include "features/voice_production/presentation/pages/editor/assign_role_dialog.h"
#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"
#include "features/voice_production/presentation/pages/editor/quick_insert_bar.h"
#include "features/voice_production/presentation/pages/editor/import_chapter_text_dialog.h"
#include "features/voice_production/presentation/pages/editor/line_editor_tile.h"
#include "features/voice_production/presentation/pages/editor/selectable_line_tile.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
// The scroll area takes ownership of inner through setWidget, so the caller gives the returned
// area a parent and need not keep inner.
QScrollArea* scrolling(QWidget* inner, Qt::ScrollBarPolicy horizontal)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(horizontal);
    scroll->setWidget(inner);
    return scroll;
}

// A press acted on once the event loop is back: what it changes may hold the button pressed.
void later(QObject* context, std::function<void()> act)
{
    // Qt drops the queued call if context is destroyed before it is delivered, so an act that
    // captures the page is not run after the page is gone.
    QMetaObject::invokeMethod(context, std::move(act), Qt::QueuedConnection);
}
} // namespace

ChapterEditorPage::ChapterEditorPage(ProviderContainer& scope, QString projectId, QString chapterId, QString title,
    std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId)), chapterId_(std::move(chapterId))
{
    setObjectName(QStringLiteral("voice_chapter_editor"));
    fillWithThemeSurface(this);
    // The bindings made while the parts are built read these two fields, so both are filled from
    // the shared list before the first part exists.
    all_ = lines();
    visible_ = visibleLines(all_, roleFilter_);
    auto* column = columnLayout(this, {16, 12, 16, 12}, 8);
    column->addWidget(titleBar(title, std::move(onBack)));
    column->addWidget(new VoiceLanConsentPanel(scope_, projectId_));
    column->addWidget(roleFilter());
    column->addLayout(stats());
    auto* holder = new QWidget;
    auto* list = columnLayout(holder, {0, 0, 0, 24}, 6);
    list->addWidget(lineStates());
    // Both columns are built up front. Besides the box it returns, each call stores the inner
    // layout through the pointer and creates that mode's tile set, which showLines() later needs.
    list->addWidget(lineColumn(&selectColumn_, false));
    list->addWidget(lineColumn(&editColumn_, true));
    list->addStretch(1);
    column->addWidget(scrolling(holder, Qt::ScrollBarAlwaysOff), 1);
    // An empty layout that keeps the insert bar's place between the list and the batch actions
    // until showQuickInsert() builds the bar.
    insertHolder_ = new QVBoxLayout;
    column->addLayout(insertHolder_);
    column->addWidget(batchActions());
    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.quick_add_line"), QStringLiteral("快速新增台词行")),
        QStringLiteral("voice_quick_add_line"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { setQuickInsert(true); });
    column->addWidget(add, 0, Qt::AlignRight);

    // Watching starts after all the parts are built, because showLines() uses roleChips_,
    // filterRow_ and the tile sets without a null check.
    linesWatch_ = scope_.listen(lineListProvider, this, [this] { showLines(); });
    // Shows what the shared list already holds for this chapter, without waiting for the load
    // queued below.
    showLines();
    // Queued so that the load starts from the event loop, after the constructor has returned.
    // Until then a list that holds another chapter counts as waiting in lineStates().
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

// Defined here, where the tile and insert bar types that the header only declares are complete.
ChapterEditorPage::~ChapterEditorPage() = default;

QWidget* ChapterEditorPage::titleBar(const QString& title, std::function<void()> onBack)
{
    const Follow shown(this, &ChapterEditorPage::updated);
    auto* box = new QWidget;
    auto* bar = rowLayout(box, {0, 0, 0, 0});
    bar->addWidget(pageBackButton(QStringLiteral("voice_chapter_editor_back"), std::move(onBack), this));
    bar->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleLarge, onSurface())), 1);
    auto* play = appIconButton(IconButtonVariant::standard, QStringLiteral("play_arrow"), tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")),
        QStringLiteral("voice_chapter_play"));
    // Playback can start or stop without a change in the page's lines, so the play button follows
    // the audio provider as well as updated().
    const Follow playback{shown, {scope_, chapterAudioProvider}};
    bindValue(play, playback, [this] {
        const auto& state = scope_.read(chapterAudioProvider).state();
        // Both must hold: playback outside chapter mode leaves the button on its play glyph.
        return state.isChapterMode && state.isPlaying;
    }, [](QToolButton* button, bool playingChapter) {
        setIconButtonGlyph(button, playingChapter ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
            playingChapter ? tolvane::tr(QStringLiteral("novel.stop"), QStringLiteral("停止")) : tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")));
    });
    // Looks at all_, not visible_: with the filter on a role that has no audio yet, the button
    // stays enabled as long as another line of the chapter is playable.
    bindEnabled(play, shown, [this] { return anyPlayable(all_); });
    connect(play, &QToolButton::clicked, this, &ChapterEditorPage::togglePlay);
    bar->addWidget(play);
    auto* importing = appIconButton(IconButtonVariant::standard, QStringLiteral("upload"),
        tolvane::tr(QStringLiteral("novel.import_chapter_text"), QStringLiteral("导入章节文本")), QStringLiteral("voice_chapter_import"));
    connect(importing, &QToolButton::clicked, this, &ChapterEditorPage::openImport);
    bar->addWidget(importing);
    auto* mode = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
        tolvane::tr(QStringLiteral("novel.switch_to_edit_mode"), QStringLiteral("切换到编辑模式")), QStringLiteral("voice_chapter_mode"));
    // Glyph and tooltip name the mode a press leads to, not the current one: edit mode shows the
    // checklist of select mode.
    bindValue(mode, shown, [this] { return editMode_; }, [](QToolButton* button, bool editing) {
        setIconButtonGlyph(button, editing ? QStringLiteral("checklist") : QStringLiteral("edit"),
            editing ? tolvane::tr(QStringLiteral("novel.switch_to_select_mode"), QStringLiteral("切换到选择模式"))
                    : tolvane::tr(QStringLiteral("novel.switch_to_edit_mode"), QStringLiteral("切换到编辑模式")));
    });
    connect(mode, &QToolButton::clicked, this, [this] { setEditMode(!editMode_); });
    bar->addWidget(mode);
    auto* detect = appIconButton(IconButtonVariant::standard, QStringLiteral("auto_fix_high"),
        tolvane::tr(QStringLiteral("novel.ai_auto_detect_roles"), QStringLiteral("AI 自动识别角色")), QStringLiteral("voice_chapter_detect_roles"));
    // No line ids are passed, so the current selection plays no part here; the AI button in
    // batchActions() is the one that sends it.
    connect(detect, &QToolButton::clicked, this, [this] { showAutoDetect(std::nullopt); });
    bar->addWidget(detect);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
        QStringLiteral("voice_chapter_refresh"));
    connect(refresh, &QToolButton::clicked, this, &ChapterEditorPage::reload);
    bar->addWidget(refresh);
    return box;
}

std::vector<DialogueLine> ChapterEditorPage::lines() const
{
    const auto& state = scope_.read(lineListProvider).state();
    // The id test is what keeps the page to its own chapter: if the shared list holds chapter B
    // while this page shows A, the result is empty, however many lines B has. The lines are
    // returned as a copy, so a later load does not change what the caller holds.
    return state.chapterId == chapterId_ ? state.lines : std::vector<DialogueLine>{};
}

// Nothing is shown from here; the loaded lines arrive through linesWatch_.
void ChapterEditorPage::reload() { launchGuarded(scope_.read(lineListProvider).load(chapterId_)); }

void ChapterEditorPage::setEditMode(bool editMode)
{
    editMode_ = editMode;
    // The selection and the insert bar belong to select mode, so both are reset on a switch in
    // either direction. Setting the mode that is already on resets them as well.
    selection_.clear();
    quickInsert_ = false;
    // Needed for more than the bindings: the column now coming into view was not synced while it
    // was hidden, and this call brings its tiles up to date.
    showLines();
}

void ChapterEditorPage::setQuickInsert(bool shown)
{
    // Worked out before quickInsert_ is overwritten, since it compares the old value with the new
    // one. A second request while the bar is open gives false, so open() is not called again on a
    // bar in use.
    const bool opening = shown && !quickInsert_ && !editMode_;
    quickInsert_ = shown;
    if (opening) {
        // Comes before showLines() so that the bar exists when the lines are handed to it and when
        // updated() shows it.
        showQuickInsert();
    }
    showLines();
}

// Built the first time it is asked for, then shown and hidden; each opening starts empty.
void ChapterEditorPage::showQuickInsert()
{
    if (!insertBar_) {
        // The bar's first callback reloads the chapter. The second closes the bar, and is deferred
        // because it can be called from inside the bar that it hides.
        insertBar_ = new QuickInsertBar(scope_, projectId_, chapterId_, [this] { reload(); },
            [this] { later(this, [this] { setQuickInsert(false); }); });
        // Visibility is bound to the flag and the mode, so closing the bar or switching mode hides
        // it without destroying it.
        bindShown(insertBar_, {this, &ChapterEditorPage::updated}, [this] { return quickInsert_ && !editMode_; });
        insertHolder_->addWidget(insertBar_);
    }
    insertBar_->open();
}

void ChapterEditorPage::openImport()
{
    ImportChapterTextDialog::open(this, scope_, projectId_, chapterId_, [this] { reload(); });
}

void ChapterEditorPage::setRoleFilter(const QString& role)
{
    // An empty role means no filter. The selection is left as it is: lines ticked before the
    // filter changed stay ticked while hidden, and the batch bar still counts them.
    roleFilter_ = role;
    showLines();
}

void ChapterEditorPage::setSelection(QStringList selection)
{
    selection_ = std::move(selection);
    // The tiles' ticks are set by the sync in showLines(), so assigning selection_ alone would
    // leave them showing the old selection.
    showLines();
}

void ChapterEditorPage::pick(const QString& lineId, bool on)
{
    QStringList next = selection_;
    // Removing first keeps an id from being listed twice when a line already selected is ticked
    // again. It also moves that id to the end: with a, b selected, ticking a gives b, a.
    next.removeAll(lineId);
    if (on) {
        next << lineId;
    }
    setSelection(next);
}

void ChapterEditorPage::showLines()
{
    // Fields first, then widgets, then the signal: the chips and tiles are synced from all_, and
    // the parts bound to updated() read all_, visible_ and the chip count.
    all_ = lines();
    visible_ = visibleLines(all_, roleFilter_);
    // The roles come from all the lines, not the visible ones, so choosing one role does not take
    // away the chips of the others.
    const QList<QPushButton*>& chips = roleChips_->sync(rolesInOrder(all_));
    // The chip for all roles was added to the row first, at index 0, so the role chips start at 1.
    placeInOrder(filterRow_, chips, 1);
    for (int i = 0; i < chips.size(); ++i) {
        // The name follows the chip's position, not its role, and is set again each time because a
        // role can move when lines are added, removed or reassigned.
        chips.at(i)->setObjectName(QStringLiteral("voice_role_filter_%1").arg(i));
    }
    // Only the mode's own column follows the lines; the other is brought to them once shown.
    const QList<DialogueLine> listed(all_.cbegin(), all_.cend());
    if (editMode_) {
        // The tiles are synced with every line, not just the visible ones. A filtered line keeps
        // its tile, which its own binding hides, so changing the filter does not rebuild tiles.
        placeInOrder(editColumn_, editTiles_->sync(listed));
    } else {
        placeInOrder(selectColumn_, selectTiles_->sync(listed));
    }
    // A closed bar is not kept up to date; it gets the lines in the same setQuickInsert() call
    // that opens it.
    if (insertBar_ && quickInsert_ && !editMode_) {
        insertBar_->setLines(all_);
    }
    // Comes last, because the bound parts read the state prepared above.
    emit updated();
}

// Builds the strip with its fixed chip for all roles; the role chips are added later by the sync
// in showLines().
QWidget* ChapterEditorPage::roleFilter()
{
    const Follow shown(this, &ChapterEditorPage::updated);
    auto* chips = new QWidget;
    filterRow_ = rowLayout(chips, {0, 0, 0, 0});
    auto* strip = scrolling(chips, Qt::ScrollBarAsNeeded);
    strip->setObjectName(QStringLiteral("voice_role_filter"));
    strip->setMaximumHeight(44);
    // Makes a chip whose check mark follows chosen. next is called when the deferred press runs,
    // not when the chip is made, so it decides from the filter in force at that moment.
    auto chip = [this, shown](const QString& text, const QString& key, std::function<bool()> chosen, std::function<QString()> next) {
        auto* button = appButton(ButtonVariant::filterChip, text, key);
        button->setCheckable(true);
        bindChecked(button, shown, std::move(chosen));
        connect(button, &QPushButton::clicked, this, [this, next = std::move(next)] { later(this, [this, next] { setRoleFilter(next()); }); });
        return button;
    };
    // A chip a role, keyed by it; a press on the chosen role's chip shows every line again.
    roleChips_ = std::make_unique<KeyedWidgets<QString, QPushButton>>(KeyedWidgets<QString, QPushButton>::Parts{
        .keyOf = [](const QString& role) { return role; },
        .make = [this, chip](const QString& role) {
            // With the filter on role A, pressing A gives an empty filter, while pressing B gives
            // B.
            return chip(role, QString(), [this, role] { return roleFilter_ == role; }, [this, role] { return roleFilter_ == role ? QString() : role; });
        },
        .update = {}});
    auto* all = chip(tolvane::tr(QStringLiteral("novel.all"), QStringLiteral("全部")), QStringLiteral("voice_role_filter_all"),
        [this] { return roleFilter_.isEmpty(); }, [] { return QString(); });
    filterRow_->addWidget(all);
    filterRow_->addStretch(1);
    // Counts role chips without the one for all roles. A chapter with a single role hides the
    // whole strip, as filtering would change nothing.
    bindShown(strip, shown, [this] { return roleChips_->count() > 1; });
    return strip;
}

QLayout* ChapterEditorPage::stats()
{
    const Follow shown(this, &ChapterEditorPage::updated);
    auto* row = new QHBoxLayout;
    auto* every = spokenCheckBox(tolvane::tr(QStringLiteral("common.select_all"), QStringLiteral("全选")), QStringLiteral("voice_select_visible"));
    // Judged over the visible lines: with three shown and those three among five selected, the box
    // is ticked.
    bindChecked(every, shown, [this] { return allVisibleSelected(visible_, selection_); });
    bindShown(every, shown, [this] { return !editMode_; });
    // The new selection is worked out inside the deferred call, from the lines and selection
    // current by then.
    connect(every, &QCheckBox::clicked, this, [this] { later(this, [this] { setSelection(toggleVisible(visible_, selection_)); }); });
    row->addWidget(every);
    auto* total = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(total, shown, [this] {
        // This count and the two below cover the whole chapter, so the role filter does not change
        // them.
        return tolvane::tr(QStringLiteral("novel.total_lines"), QStringLiteral("共 {count} 行"), {{QStringLiteral("count"), static_cast<int>(all_.size())}});
    });
    row->addWidget(total);
    auto* done = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    bindText(done, shown, [this] {
        return tolvane::tr(QStringLiteral("novel.synthesized_lines"), QStringLiteral("已合成 {count}"),
            {{QStringLiteral("count"), countWithStatus(all_, LineStatus::completed)}});
    });
    // Hidden at zero, as is the failed count, so a chapter with nothing synthesized shows just its
    // total.
    bindShown(done, shown, [this] { return countWithStatus(all_, LineStatus::completed) > 0; });
    row->addWidget(done);
    auto* failed = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }));
    bindText(failed, shown, [this] {
        return tolvane::tr(QStringLiteral("novel.failed_lines"), QStringLiteral("失败 {count}"), {{QStringLiteral("count"), countWithStatus(all_, LineStatus::failed)}});
    });
    bindShown(failed, shown, [this] { return countWithStatus(all_, LineStatus::failed) > 0; });
    row->addWidget(failed);
    row->addStretch(1);
    auto* editing = themedLabel(tolvane::tr(QStringLiteral("novel.edit_mode"), QStringLiteral("编辑模式")),
        styleLook(&TextTheme::labelMedium, [](const ThemeData& t) { return t.colorScheme.primary; }));
    bindShown(editing, shown, [this] { return editMode_; });
    row->addWidget(editing);
    return row;
}

// What the list shows without a line to show: a spinner while the chapter's lines load, the error
// of a load that failed, else an invitation to write or import the first line.
QWidget* ChapterEditorPage::lineStates()
{
    const Follow shown(this, &ChapterEditorPage::updated);
    // False until the shared list has been switched to this chapter.
    const auto own = [this] { return scope_.read(lineListProvider).state().chapterId == chapterId_; };
    // A list that holds another chapter counts as waiting even when isLoading is false. That
    // covers the time between the constructor and its queued load, when the page would otherwise
    // invite the user to write a first line for a chapter not yet read.
    const auto waiting = [this, own] { return visible_.empty() && (scope_.read(lineListProvider).state().isLoading || !own()); };
    const auto failed = [this, waiting] {
        const auto& state = scope_.read(lineListProvider).state();
        // Also asks for all_ to be empty, so a failed refresh does not put an error in place of
        // lines the chapter already has.
        return visible_.empty() && !waiting() && state.error && all_.empty();
    };
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 6);
    auto* spinner = new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary));
    bindShown(spinner, shown, waiting);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    auto* error = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    bindText(error, shown, [this] {
        const auto& state = scope_.read(lineListProvider).state();
        // The text can be worked out while there is no error, so the optional is tested before it
        // is read.
        return state.error ? tolvane::tr(QStringLiteral("novel.error_occurred"), QStringLiteral("错误: {error}"), {{QStringLiteral("error"), *state.error}})
                           : QString();
    });
    bindShown(error, shown, failed);
    addAlignedText(column, error, Qt::AlignCenter);
    auto* empty = new QWidget;
    auto* invitation = columnLayout(empty, {0, 0, 0, 0}, 6);
    invitation->addWidget(glyphLabel(QStringLiteral("notes"), 48, [](const ThemeData& t) { return statusVisualOf(t).neutral; }), 0, Qt::AlignCenter);
    addAlignedText(invitation, themedLabel(tolvane::tr(QStringLiteral("novel.no_lines"), QStringLiteral("暂无台词")),
        styleLook(&TextTheme::titleSmall, onSurfaceVariant())), Qt::AlignCenter);
    QLabel* unlined = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("voice_chapter_text_hint"));
    bindText(unlined, shown, [this] {
        // The same question decides whether the hint is shown, so the empty text returned without
        // a count is not seen.
        const std::optional<qint64> waiting = charactersWaitingForLines();
        return waiting ? tolvane::tr(QStringLiteral("novel.chapter_text_not_lined"),
                             QStringLiteral("本章原文 {count} 字尚未分成台词：在项目的「合成」页运行「LLM 标注」，或导入文本"),
                             {{QStringLiteral("count"), *waiting}})
                       : QString();
    });
    bindShown(unlined, shown, [this] { return charactersWaitingForLines().has_value(); });
    addAlignedText(invitation, unlined, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* first = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.add_first_line"), QStringLiteral("添加第一行")),
        QStringLiteral("voice_add_first_line"));
    setButtonGlyph(first, QStringLiteral("add"));
    connect(first, &QPushButton::clicked, this, [this] { later(this, [this] { setQuickInsert(true); }); });
    auto* importing = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("novel.import_text"), QStringLiteral("导入文本")),
        QStringLiteral("voice_import_text"));
    setButtonGlyph(importing, QStringLiteral("upload"));
    connect(importing, &QPushButton::clicked, this, &ChapterEditorPage::openImport);
    buttons->addWidget(first);
    buttons->addWidget(importing);
    buttons->addStretch(1);
    invitation->addLayout(buttons);
    // Excludes the other two states, so exactly one of spinner, error and invitation is chosen
    // while no line is visible.
    bindShown(empty, shown, [this, waiting, failed] { return visible_.empty() && !waiting() && !failed(); });
    column->addWidget(empty);
    // Hides the whole box, and its spacing with it, once a line is visible.
    bindShown(box, shown, [this] { return visible_.empty(); });
    return box;
}

std::optional<qint64> ChapterEditorPage::charactersWaitingForLines() const
{
    // Finds this chapter in the project's list. There is no count when the chapter is not listed,
    // when its status is past the split, or when its text has no characters. A chapter in
    // splitDone with 1200 characters gives 1200.
    for (const VoiceProductionChapter& chapter : scope_.read(chapterListProvider).state().chapters) {
        if (chapter.chapterId != chapterId_) {
            continue;
        }
        // The split leaves a chapter's text unlined until the annotation or an import makes
        // lines of it.
        const bool unlined = chapter.status == ChapterStatus::pending || chapter.status == ChapterStatus::splitting
            || chapter.status == ChapterStatus::splitDone;
        if (unlined && chapter.charCount > 0) {
            return chapter.charCount;
        }
    }
    return std::nullopt;
}

// The column of one mode's tiles, a tile a line of the chapter kept by the line's id; a tile shows
// while the filter lets its line through.
QWidget* ChapterEditorPage::lineColumn(QVBoxLayout** column, bool inEditMode)
{
    const Follow shown(this, &ChapterEditorPage::updated);
    auto* box = new QWidget;
    *column = columnLayout(box, {0, 0, 0, 0}, 6);
    // Both boxes stay in the list, and the mode decides which of them is shown.
    bindShown(box, shown, [this, inEditMode] { return editMode_ == inEditMode; });
    // The role is asked through a function instead of being stored, because an update can give the
    // tile's line another role. The tile is then shown or hidden by its new role on the next
    // updated().
    const auto filtered = [this, shown](QWidget* tile, std::function<QString()> role) {
        bindShown(tile, shown, [this, role = std::move(role)] { return roleFilter_.isEmpty() || role() == roleFilter_; });
    };
    // Handed to the tiles of both modes: a tile that reports a change has the chapter loaded again
    // instead of editing all_ itself.
    const auto changed = [this] { reload(); };
    if (inEditMode) {
        // Keyed by line id, so a reload passes the new line to the existing tile through setLine()
        // instead of replacing the widget.
        editTiles_ = std::make_unique<KeyedWidgets<DialogueLine, LineEditorTile>>(KeyedWidgets<DialogueLine, LineEditorTile>::Parts{
            .keyOf = [](const DialogueLine& line) { return line.lineId; },
            .make = [this, filtered, changed](const DialogueLine& line) {
                auto* tile = new LineEditorTile(scope_, line, projectId_, changed);
                filtered(tile, [tile] { return tile->line().role; });
                return tile;
            },
            .update = [](LineEditorTile* tile, const DialogueLine& line) { tile->setLine(line); }});
    } else {
        // The tick is not bound to updated(). It is passed in when the tile is made and again at
        // each sync, which is why selection changes have to go through showLines().
        selectTiles_ = std::make_unique<KeyedWidgets<DialogueLine, SelectableLineTile>>(KeyedWidgets<DialogueLine, SelectableLineTile>::Parts{
            .keyOf = [](const DialogueLine& line) { return line.lineId; },
            .make = [this, filtered, changed](const DialogueLine& line) {
                // The press is deferred and captures id by value, as the reference may no longer
                // be valid when pick() runs.
                auto* tile = new SelectableLineTile(scope_, line, selection_.contains(line.lineId),
                    [this](const QString& id, bool on) { later(this, [this, id, on] { pick(id, on); }); }, changed);
                filtered(tile, [tile] { return tile->line().role; });
                return tile;
            },
            .update = [this](SelectableLineTile* tile, const DialogueLine& line) { tile->setLine(line, selection_.contains(line.lineId)); }});
    }
    (*column)->addStretch(1);
    return box;
}

QWidget* ChapterEditorPage::batchActions()
{
    const Follow shown(this, &ChapterEditorPage::updated);
    auto* actions = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 12);
    actions->setObjectName(QStringLiteral("voice_chapter_actions"));
    // Select mode only, and gone as soon as the selection is empty.
    bindShown(actions, shown, [this] { return !editMode_ && !selection_.isEmpty(); });
    auto* row = rowLayout(actions, {12, 6, 12, 6});
    auto* count = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface()));
    bindText(count, shown, [this] {
        // Counts the whole selection, including lines the role filter hides.
        return tolvane::tr(QStringLiteral("novel.selected_lines"), QStringLiteral("已选 {count} 行"), {{QStringLiteral("count"), static_cast<int>(selection_.size())}});
    });
    row->addWidget(count);
    auto* assign = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.assign_role"), QStringLiteral("分配角色")),
        QStringLiteral("voice_batch_assign"));
    setButtonGlyph(assign, QStringLiteral("person_add"));
    connect(assign, &QPushButton::clicked, this, [this] {
        // The roles on offer are taken from the chapter's lines at the moment of the press.
        AssignRoleDialog::open(this, existingRoles(lines()), [this](QString role) { batchAssign(role); });
    });
    row->addWidget(assign);
    // The same constant is the button's label and the role assigned, so the two cannot drift
    // apart.
    auto* narration = appButton(ButtonVariant::outlined, kNarrationRole, QStringLiteral("voice_batch_narration"));
    setButtonGlyph(narration, QStringLiteral("menu_book"));
    connect(narration, &QPushButton::clicked, this, [this] { batchAssign(kNarrationRole); });
    row->addWidget(narration);
    auto* ai = appButton(ButtonVariant::outlined, QStringLiteral("AI"), QStringLiteral("voice_batch_detect"));
    setButtonGlyph(ai, QStringLiteral("auto_fix_high"));
    // Passes the ids selected at the time of the press, which limits the detection to those lines.
    connect(ai, &QPushButton::clicked, this, [this] { showAutoDetect(selection_); });
    row->addWidget(ai);
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"), tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
        QStringLiteral("voice_batch_delete"));
    connect(remove, &QToolButton::clicked, this, &ChapterEditorPage::batchDelete);
    row->addWidget(remove);
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("novel.clear_selection"), QStringLiteral("清除选择")),
        QStringLiteral("voice_batch_clear"));
    // Deferred because an empty selection hides the box that holds this very button.
    connect(clear, &QToolButton::clicked, this, [this] { later(this, [this] { setSelection({}); }); });
    row->addWidget(clear);
    row->addStretch(1);
    return actions;
}

} // namespace tolvane::voice_production
