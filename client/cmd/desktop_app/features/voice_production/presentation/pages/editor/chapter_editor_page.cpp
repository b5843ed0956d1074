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
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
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
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
QScrollArea* scrolling(QWidget* inner, Qt::ScrollBarPolicy horizontal)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(horizontal);
    scroll->setWidget(inner);
    return scroll;
}
} // namespace

ChapterEditorPage::ChapterEditorPage(ProviderContainer& scope, QString projectId, QString chapterId, QString title,
    std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId)), chapterId_(std::move(chapterId))
{
    setObjectName(QStringLiteral("voice_chapter_editor"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {16, 12, 16, 12}, 8);

    auto* bar = new QHBoxLayout;
    bar->addWidget(pageBackButton(QStringLiteral("voice_chapter_editor_back"), onBack, this));
    bar->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleLarge, onSurface())), 1);
    play_ = appIconButton(IconButtonVariant::standard, QStringLiteral("play_arrow"), tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")),
        QStringLiteral("voice_chapter_play"));
    connect(play_, &QToolButton::clicked, this, &ChapterEditorPage::togglePlay);
    bar->addWidget(play_);
    auto* importing = appIconButton(IconButtonVariant::standard, QStringLiteral("upload"),
        tolvane::tr(QStringLiteral("novel.import_chapter_text"), QStringLiteral("导入章节文本")), QStringLiteral("voice_chapter_import"));
    connect(importing, &QToolButton::clicked, this, &ChapterEditorPage::openImport);
    bar->addWidget(importing);
    modeSwitch_ = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
        tolvane::tr(QStringLiteral("novel.switch_to_edit_mode"), QStringLiteral("切换到编辑模式")), QStringLiteral("voice_chapter_mode"));
    connect(modeSwitch_, &QToolButton::clicked, this, [this] { setEditMode(!editMode_); });
    bar->addWidget(modeSwitch_);
    auto* detect = appIconButton(IconButtonVariant::standard, QStringLiteral("auto_fix_high"),
        tolvane::tr(QStringLiteral("novel.ai_auto_detect_roles"), QStringLiteral("AI 自动识别角色")), QStringLiteral("voice_chapter_detect_roles"));
    connect(detect, &QToolButton::clicked, this, [this] { showAutoDetect(std::nullopt); });
    bar->addWidget(detect);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
        QStringLiteral("voice_chapter_refresh"));
    connect(refresh, &QToolButton::clicked, this, &ChapterEditorPage::reload);
    bar->addWidget(refresh);
    column->addLayout(bar);
    column->addWidget(new VoiceLanConsentPanel(scope_, projectId_));

    auto* chips = new QWidget;
    filterRow_ = rowLayout(chips, {0, 0, 0, 0});
    filter_ = scrolling(chips, Qt::ScrollBarAsNeeded);
    filter_->setObjectName(QStringLiteral("voice_role_filter"));
    filter_->setMaximumHeight(44);
    column->addWidget(filter_);
    stats_ = new QHBoxLayout;
    column->addLayout(stats_);
    auto* holder = new QWidget;
    list_ = columnLayout(holder, {0, 0, 0, 24}, 6);
    column->addWidget(scrolling(holder, Qt::ScrollBarAlwaysOff), 1);

    insertHolder_ = new QVBoxLayout;
    column->addLayout(insertHolder_);
    actions_ = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 12);
    actions_->setObjectName(QStringLiteral("voice_chapter_actions"));
    actionRow_ = rowLayout(actions_, {12, 6, 12, 6});
    column->addWidget(actions_);
    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.quick_add_line"), QStringLiteral("快速新增台词行")),
        QStringLiteral("voice_quick_add_line"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { setQuickInsert(true); });
    column->addWidget(add, 0, Qt::AlignRight);

    linesWatch_ = scope_.listen(lineListProvider, this, [this] { rebuild(); });
    // Edit mode keeps its forms: only the play toggle follows playback there.
    playbackWatch_ = scope_.listen(chapterAudioProvider, this, [this] { editMode_ ? showPlayToggle(lines()) : rebuild(); });
    rebuild();
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

std::vector<DialogueLine> ChapterEditorPage::lines() const
{
    const auto& state = scope_.read(lineListProvider).state();
    return state.chapterId == chapterId_ ? state.lines : std::vector<DialogueLine>{};
}

void ChapterEditorPage::reload() { launchGuarded(scope_.read(lineListProvider).load(chapterId_)); }

void ChapterEditorPage::setEditMode(bool editMode)
{
    editMode_ = editMode;
    selection_.clear();
    quickInsert_ = false;
    rebuild();
}

void ChapterEditorPage::setQuickInsert(bool shown)
{
    quickInsert_ = shown;
    rebuild();
}

void ChapterEditorPage::openImport()
{
    ImportChapterTextDialog::open(this, scope_, projectId_, chapterId_, [this] { reload(); });
}

void ChapterEditorPage::rebuildQuickInsert(const std::vector<DialogueLine>& all)
{
    const bool wanted = quickInsert_ && !editMode_;
    if (!wanted) {
        if (insertBar_) {
            insertBar_->deleteLater();
            insertBar_ = nullptr;
        }
        return;
    }
    if (!insertBar_) {
        insertBar_ = new QuickInsertBar(scope_, projectId_, chapterId_, [this] { reload(); },
            [this] { QMetaObject::invokeMethod(this, [this] { setQuickInsert(false); }, Qt::QueuedConnection); });
        insertHolder_->addWidget(insertBar_);
    }
    insertBar_->setLines(all);
}

void ChapterEditorPage::setRoleFilter(const QString& role)
{
    roleFilter_ = role;
    rebuild();
}

void ChapterEditorPage::setSelection(QStringList selection)
{
    selection_ = std::move(selection);
    rebuild();
}

void ChapterEditorPage::rebuild()
{
    const std::vector<DialogueLine> all = lines();
    const std::vector<DialogueLine> visible = visibleLines(all, roleFilter_);
    showPlayToggle(all);
    modeSwitch_->setText(editMode_ ? QStringLiteral("checklist") : QStringLiteral("edit"));
    modeSwitch_->setToolTip(editMode_ ? tolvane::tr(QStringLiteral("novel.switch_to_select_mode"), QStringLiteral("切换到选择模式"))
                                      : tolvane::tr(QStringLiteral("novel.switch_to_edit_mode"), QStringLiteral("切换到编辑模式")));
    rebuildFilter(all);
    rebuildStats(all, visible);
    rebuildLines(visible);
    rebuildQuickInsert(all);
    rebuildActions();
}

void ChapterEditorPage::showPlayToggle(const std::vector<DialogueLine>& all)
{
    const auto& playback = scope_.read(chapterAudioProvider).state();
    const bool playingChapter = playback.isChapterMode && playback.isPlaying;
    play_->setText(playingChapter ? QStringLiteral("stop") : QStringLiteral("play_arrow"));
    play_->setToolTip(playingChapter ? tolvane::tr(QStringLiteral("novel.stop"), QStringLiteral("停止")) : tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")));
    play_->setEnabled(anyPlayable(all));
}

void ChapterEditorPage::rebuildFilter(const std::vector<DialogueLine>& all)
{
    clearLayout(filterRow_);
    const QStringList roles = rolesInOrder(all);
    filter_->setVisible(roles.size() > 1);
    auto chip = [this](const QString& text, bool chosen, const QString& key, QString next) {
        auto* button = appButton(ButtonVariant::filterChip, text, key);
        button->setCheckable(true);
        button->setChecked(chosen);
        connect(button, &QPushButton::clicked, this, [this, next] {
            QMetaObject::invokeMethod(this, [this, next] { setRoleFilter(next); }, Qt::QueuedConnection);
        });
        filterRow_->addWidget(button);
    };
    chip(tolvane::tr(QStringLiteral("novel.all"), QStringLiteral("全部")), roleFilter_.isEmpty(), QStringLiteral("voice_role_filter_all"), QString());
    for (int i = 0; i < roles.size(); ++i) {
        chip(roles[i], roleFilter_ == roles[i], QStringLiteral("voice_role_filter_%1").arg(i), roleFilter_ == roles[i] ? QString() : roles[i]);
    }
    filterRow_->addStretch(1);
}

void ChapterEditorPage::rebuildStats(const std::vector<DialogueLine>& all, const std::vector<DialogueLine>& visible)
{
    clearLayout(stats_);
    if (!editMode_) {
        auto* every = spokenCheckBox(tolvane::tr(QStringLiteral("common.select_all"), QStringLiteral("全选")), QStringLiteral("voice_select_visible"));
        every->setChecked(allVisibleSelected(visible, selection_));
        connect(every, &QCheckBox::clicked, this, [this, visible] {
            QMetaObject::invokeMethod(this, [this, visible] { setSelection(toggleVisible(visible, selection_)); }, Qt::QueuedConnection);
        });
        stats_->addWidget(every);
    }
    stats_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.total_lines"), QStringLiteral("共 {count} 行"),
        {{QStringLiteral("count"), static_cast<int>(all.size())}}), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (const int done = countWithStatus(all, LineStatus::completed); done > 0) {
        stats_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.synthesized_lines"), QStringLiteral("已合成 {count}"), {{QStringLiteral("count"), done}}),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).success; })));
    }
    if (const int failed = countWithStatus(all, LineStatus::failed); failed > 0) {
        stats_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.failed_lines"), QStringLiteral("失败 {count}"), {{QStringLiteral("count"), failed}}),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; })));
    }
    stats_->addStretch(1);
    if (editMode_) {
        stats_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.edit_mode"), QStringLiteral("编辑模式")),
            styleLook(&TextTheme::labelMedium, [](const ThemeData& t) { return t.colorScheme.primary; })));
    }
}

std::optional<qint64> ChapterEditorPage::charactersWaitingForLines() const
{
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

void ChapterEditorPage::rebuildLines(const std::vector<DialogueLine>& visible)
{
    clearLayout(list_);
    const auto& state = scope_.read(lineListProvider).state();
    const bool own = state.chapterId == chapterId_;
    if (visible.empty()) {
        if (state.isLoading || !own) {
            list_->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        } else if (state.error && lines().empty()) {
            addAlignedText(list_, themedLabel(tolvane::tr(QStringLiteral("novel.error_occurred"), QStringLiteral("错误: {error}"),
                {{QStringLiteral("error"), *state.error}}), styleLook(&TextTheme::bodyMedium, onSurface())), Qt::AlignCenter);
        } else {
            list_->addWidget(glyphLabel(QStringLiteral("notes"), 48, [](const ThemeData& t) { return statusVisualOf(t).neutral; }), 0, Qt::AlignCenter);
            addAlignedText(list_, themedLabel(tolvane::tr(QStringLiteral("novel.no_lines"), QStringLiteral("暂无台词")),
                styleLook(&TextTheme::titleSmall, onSurfaceVariant())), Qt::AlignCenter);
            if (const std::optional<qint64> waiting = charactersWaitingForLines()) {
                addAlignedText(list_, themedLabel(tolvane::tr(QStringLiteral("novel.chapter_text_not_lined"),
                    QStringLiteral("本章原文 {count} 字尚未分成台词：在项目的「合成」页运行「LLM 标注」，或导入文本"),
                    {{QStringLiteral("count"), *waiting}}), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                    QStringLiteral("voice_chapter_text_hint")), Qt::AlignCenter);
            }
            auto* buttons = new QHBoxLayout;
            buttons->addStretch(1);
            auto* first = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.add_first_line"), QStringLiteral("添加第一行")),
                QStringLiteral("voice_add_first_line"));
            setButtonGlyph(first, QStringLiteral("add"));
            connect(first, &QPushButton::clicked, this, [this] { QMetaObject::invokeMethod(this, [this] { setQuickInsert(true); }, Qt::QueuedConnection); });
            auto* importing = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("novel.import_text"), QStringLiteral("导入文本")),
                QStringLiteral("voice_import_text"));
            setButtonGlyph(importing, QStringLiteral("upload"));
            connect(importing, &QPushButton::clicked, this, &ChapterEditorPage::openImport);
            buttons->addWidget(first);
            buttons->addWidget(importing);
            buttons->addStretch(1);
            list_->addLayout(buttons);
        }
        list_->addStretch(1);
        return;
    }
    const auto changed = [this] { reload(); };
    for (const auto& line : visible) {
        if (editMode_) {
            list_->addWidget(new LineEditorTile(scope_, line, projectId_, changed));
        } else {
            const QString id = line.lineId;
            list_->addWidget(new SelectableLineTile(scope_, line, selection_.contains(id), [this, id](bool on) {
                QMetaObject::invokeMethod(this, [this, id, on] {
                    QStringList next = selection_;
                    next.removeAll(id);
                    if (on) {
                        next << id;
                    }
                    setSelection(next);
                }, Qt::QueuedConnection);
            }, changed));
        }
    }
    list_->addStretch(1);
}

void ChapterEditorPage::rebuildActions()
{
    clearLayout(actionRow_);
    actions_->setVisible(!editMode_ && !selection_.isEmpty());
    if (!actions_->isVisibleTo(this) && (editMode_ || selection_.isEmpty())) {
        return;
    }
    actionRow_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.selected_lines"), QStringLiteral("已选 {count} 行"),
        {{QStringLiteral("count"), static_cast<int>(selection_.size())}}), styleLook(&TextTheme::labelMedium, onSurface())));
    auto* assign = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.assign_role"), QStringLiteral("分配角色")),
        QStringLiteral("voice_batch_assign"));
    setButtonGlyph(assign, QStringLiteral("person_add"));
    connect(assign, &QPushButton::clicked, this, [this] {
        AssignRoleDialog::open(this, existingRoles(lines()), [this](QString role) { batchAssign(role); });
    });
    actionRow_->addWidget(assign);
    auto* narration = appButton(ButtonVariant::outlined, kNarrationRole, QStringLiteral("voice_batch_narration"));
    setButtonGlyph(narration, QStringLiteral("menu_book"));
    connect(narration, &QPushButton::clicked, this, [this] { batchAssign(kNarrationRole); });
    actionRow_->addWidget(narration);
    auto* ai = appButton(ButtonVariant::outlined, QStringLiteral("AI"), QStringLiteral("voice_batch_detect"));
    setButtonGlyph(ai, QStringLiteral("auto_fix_high"));
    connect(ai, &QPushButton::clicked, this, [this] { showAutoDetect(selection_); });
    actionRow_->addWidget(ai);
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"), tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
        QStringLiteral("voice_batch_delete"));
    connect(remove, &QToolButton::clicked, this, &ChapterEditorPage::batchDelete);
    actionRow_->addWidget(remove);
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("novel.clear_selection"), QStringLiteral("清除选择")),
        QStringLiteral("voice_batch_clear"));
    connect(clear, &QToolButton::clicked, this, [this] { QMetaObject::invokeMethod(this, [this] { setSelection({}); }, Qt::QueuedConnection); });
    actionRow_->addWidget(clear);
    actionRow_->addStretch(1);
}

} // namespace tolvane::voice_production
