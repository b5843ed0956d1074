/*
 * Shows the chapters held by the shared chapter list state as clickable tiles, or one of three
 * placeholders (loading, error with retry, empty) while there are none. Changes of the chapter
 * list or of the selected project both end in rebuild(), which throws the column away and fills it
 * again from the current state. The panel does not start the first load itself; the page that owns
 * it does. Adding a chapter goes from the add button through the dialog to addChapter(), which
 * creates it on the service and then reloads the shared list, so the new tile arrives through the
 * same watch.
 */
#include "features/voice_production/presentation/pages/detail/chapter_list_panel.h"

#include "features/voice_production/presentation/pages/detail/add_chapter_dialog.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/services/public_error_message.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane::voice_production {

namespace {
// Colours both the sequence number and the state text of a tile, so the two agree. A status
// without its own case falls back to the muted onSurfaceVariant colour.
ColorFn statusColor(ChapterStatus status)
{
    switch (status) {
    case ChapterStatus::completed: return [](const ThemeData& t) { return t.colorScheme.primary; };
    case ChapterStatus::failed: return [](const ThemeData& t) { return t.colorScheme.error; };
    case ChapterStatus::llmProcessing:
    case ChapterStatus::synthesizing: return [](const ThemeData& t) { return t.colorScheme.primary; };
    case ChapterStatus::ready: return [](const ThemeData& t) { return t.colorScheme.tertiary; };
    default: return [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    }
}

// One chapter, one button: a click, Return or Space opens it; a screen reader reads its title,
// its counts and its state.
class ChapterTile : public TappableCard {
public:
    // Lays out, left to right, the number, a stretching column with title and counts, the state
    // and a chevron.
    ChapterTile(const VoiceProductionChapter& chapter, std::function<void()> open) : TappableCard(std::move(open))
    {
        setObjectName(QStringLiteral("voice_chapter_tile_") + chapter.chapterId);
        auto* row = rowLayout(this, {12, 8, 12, 8});
        auto* sequence = themedLabel(QString::number(chapter.sequence), styleLook(&TextTheme::labelMedium, statusColor(chapter.status)));
        // The fixed width keeps the titles of all tiles on one left edge, whether the number is 7
        // or 120.
        sequence->setFixedWidth(32);
        sequence->setAlignment(Qt::AlignCenter);
        row->addWidget(sequence);
        auto* column = columnLayout(2);
        column->addWidget(themedElidedLabel(chapter.title, 1, styleLook(&TextTheme::titleSmall, onSurface())));
        QStringList counts{tolvane::tr(QStringLiteral("novel.chars_suffix"), QStringLiteral("{count} 字"),
            {{QStringLiteral("count"), chapter.charCount}})};
        // A chapter without lines shows its character count alone instead of a zero: 1200
        // characters and 0 lines give one part, 1200 and 40 give two parts joined by the two
        // spaces below.
        if (chapter.totalLines > 0) {
            counts << tolvane::tr(QStringLiteral("novel.lines_suffix"), QStringLiteral("{count} 行"),
                {{QStringLiteral("count"), chapter.totalLines}});
        }
        const QString meta = joinedParts(counts, QStringLiteral("  "));
        auto* subtitle = new QHBoxLayout;
        subtitle->addWidget(themedLabel(meta, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        // The synthesis share is a label of its own in the primary colour. It is not part of meta,
        // so the accessible name set at the end does not contain it.
        if (const auto share = chapterSynthesisText(chapter.synthesizedLines, chapter.totalLines)) {
            subtitle->addWidget(themedLabel(*share, styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.primary; })));
        }
        subtitle->addStretch(1);
        column->addLayout(subtitle);
        row->addLayout(column, 1);
        // The translation key is built from the enum member's name, with label() as the fallback
        // text, so renaming a member also changes the key that is looked up.
        const QString state = tolvane::tr(QStringLiteral("novel.chapter_status.") + memberName(chapter.status), label(chapter.status));
        row->addWidget(themedLabel(state, styleLook(&TextTheme::labelSmall, statusColor(chapter.status))));
        row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
        setAccessibleName(joinedPhrases({chapter.title, meta, state}));
    }
};
} // namespace

// The first check also guards the division: without lines there is nothing to divide by. The cast
// to double matters, since 3 / 8 in whole numbers would be 0 rather than 0.375.
std::optional<QString> chapterSynthesisText(int synthesizedLines, int totalLines)
{
    if (totalLines <= 0 || synthesizedLines <= 0) {
        return std::nullopt;
    }
    return tolvane::tr(QStringLiteral("novel.synthesis_progress"), QStringLiteral("合成 {percent}"),
        {{QStringLiteral("percent"), formatPercent(double(synthesizedLines) / totalLines)}});
}

// list_ has to exist before the first rebuild(), so the layout is built first. The closing
// rebuild() shows the state as it is now; the watches only cover later changes.
ChapterListPanel::ChapterListPanel(ProviderContainer& scope, QString projectId,
    std::function<void(const VoiceProductionChapter&)> onOpen, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId)), onOpen_(std::move(onOpen))
{
    setObjectName(QStringLiteral("voice_chapter_list"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    auto* holder = new QWidget;
    list_ = columnLayout(holder, 2);
    scroll->setWidget(holder);
    outer->addWidget(scroll);
    watch_ = scope_.listen(chapterListProvider, this, [this] { rebuild(); });
    // The add buttons and the hint of the empty list depend on the project, which can become known
    // after the chapters did, so a project change has to redraw the list too.
    projectWatch_ = scope_.listen(selectedProjectProvider, this, [this] { rebuild(); });
    rebuild();
}

// Existing chapters win over the loading and error flags: during a reload, or after a failed one,
// the old tiles stay on screen. The placeholders appear only while the list is empty, and loading
// is tested before the error, so a retry replaces the old message with the loading text.
void ChapterListPanel::rebuild()
{
    clearLayout(list_);
    const auto& state = scope_.read(chapterListProvider).state();
    const bool manual = isManualProject();
    if (state.chapters.empty()) {
        if (state.isLoading) {
            addAlignedText(list_, themedLabel(tolvane::tr(QStringLiteral("common.loading"), QStringLiteral("正在加载")),
                styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignCenter);
        } else if (state.error) {
            addAlignedText(list_, themedLabel(*state.error, styleLook(&TextTheme::bodyMedium, onSurface())), Qt::AlignCenter);
            auto* retry = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                QStringLiteral("voice_chapters_retry"));
            connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(chapterListProvider).load(projectId_)); });
            list_->addWidget(retry, 0, Qt::AlignCenter);
        } else {
            list_->addWidget(glyphLabel(QStringLiteral("text_snippet"), 48, onSurfaceVariant()), 0, Qt::AlignCenter);
            addAlignedText(list_, themedLabel(tolvane::tr(QStringLiteral("novel.no_chapters"), QStringLiteral("暂无章节")),
                styleLook(&TextTheme::titleSmall, onSurfaceVariant())), Qt::AlignCenter);
            // Only a manual project can add chapters by hand; any other is told to split its
            // source into chapters first, and gets no button.
            addAlignedText(list_, themedLabel(manual ? tolvane::tr(QStringLiteral("novel.add_chapter_hint_manual"), QStringLiteral("点击下方按钮添加章节"))
                                                : tolvane::tr(QStringLiteral("novel.add_chapter_hint_auto"), QStringLiteral("请先进行章节拆分")),
                styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignCenter);
            if (manual) {
                list_->addWidget(addButton(ButtonVariant::filled), 0, Qt::AlignCenter);
            }
        }
        list_->addStretch(1);
        return;
    }
    for (const auto& chapter : state.chapters) {
        // The tile's callback holds its own copy of the chapter, because the loop variable refers
        // into provider state that a later load can replace before the click.
        list_->addWidget(new ChapterTile(chapter, [this, chapter] { onOpen_(chapter); }));
    }
    if (manual) {
        auto* add = addButton(ButtonVariant::outlined);
        add->setMinimumHeight(40);
        list_->addWidget(add);
    }
    // The stretch takes the spare height, so a few tiles stay together at the top.
    list_->addStretch(1);
}

// Three things must hold in this order: the project state has a value, that value is not empty,
// and its source file name is empty. While the project is loading the answer is false, so the add
// buttons stay away until projectWatch_ triggers another rebuild.
bool ChapterListPanel::isManualProject() const
{
    const auto& project = scope_.read(selectedProjectProvider).state();
    return project.hasValue() && project.value() && project.value()->sourceFileName.isEmpty();
}

// Used with the filled variant in the empty list and the outlined one below the tiles. The click
// only opens the dialog; creation starts when the dialog hands back a title.
QPushButton* ChapterListPanel::addButton(ButtonVariant variant)
{
    auto* add = appButton(variant, tolvane::tr(QStringLiteral("novel.add_chapter"), QStringLiteral("添加章节")), QStringLiteral("voice_add_chapter"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] {
        AddChapterDialog::open(this, [this](QString title) { addChapter(std::move(title)); });
    });
    return add;
}

// Creates the chapter, then re-reads the project and the chapter list. The scope and the project
// id are captured apart from the panel, so after a successful creation the refresh still runs when
// the panel has been closed meanwhile; the scope itself must outlive the request.
void ChapterListPanel::addChapter(QString title)
{
    QPointer<ChapterListPanel> self(this);
    ProviderContainer* scope = &scope_;
    launchGuarded([self, scope, title, id = projectId_]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->createChapter(id, title);
        } catch (...) {
            // The QPointer is null once the panel is destroyed, and then there is no widget left
            // to show the message on.
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.add_failed"), QStringLiteral("添加失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            co_return;
        }
        scope->invalidate(selectedProjectProvider);   // the chapter count changed
        // This stands outside the try block, so a failing reload is not reported as a failed add.
        co_await scope->read(chapterListProvider).load(id);
    });
}

} // namespace tolvane::voice_production
