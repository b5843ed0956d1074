/*
 * Draws the subtitle tab from the state of subtitleTranslationProvider and sends the user's
 * actions back to that notifier. The tab keeps no copy of the cues: a change of state runs
 * render(), which throws away the old widgets and builds the toolbar, progress bar, error bar and
 * cue list or drop zone again. A file reaches the notifier through loadFile(), whether it was
 * picked or dropped. Export goes the other way, turning the current entries into SRT text and
 * handing it to the save helper.
 */
#include "features/translation/presentation/pages/tabs/subtitle/subtitle_translation_tab.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_drop_zone.h"
#include "features/translation/presentation/widgets/translation_file_pickers.h"
#include "features/translation/presentation/widgets/translation_text_save.h"
#include "features/translation/state/translation_providers/subtitle_translation_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// A fixed width bounds the name and count together, so a long file name is elided inside the group
// instead of taking room from the buttons.
constexpr int kFileGroupWidth = 280;

// Builds the card of one cue from the entry alone. It has no link back to the state, so a cue that
// changes is shown by building a new tile. The tile is returned without a parent; adding it to the
// list's layout gives it an owner.
QWidget* subtitleTile(const SubtitleEntry& entry)
{
    auto* tile = translationOutlinedCard();
    tile->setObjectName(QStringLiteral("translation_subtitles_tile"));
    auto* column = columnLayout(tile, {12, 10, 12, 10});
    auto* header = new QHBoxLayout;
    header->addWidget(translationSmallChip(QString::number(entry.index)));
    auto* time = themedLabel(entry.timeCode, [](const ThemeData& t) {
        QFont mono(QStringLiteral("monospace"));
        // The style hint lets Qt fall back to another fixed-pitch font where no family is called
        // "monospace", so the digits of the time codes still line up from tile to tile.
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(12);
        return TextLook{mono, t.colorScheme.onSurfaceVariant};
    });
    // A time code has to stay on one line to be read as a range.
    time->setWordWrap(false);
    header->addWidget(time);
    header->addStretch(1);
    if (entry.isTranslated) {
        header->addWidget(glyphLabel(QStringLiteral("check_circle"), 18, schemeColorOf(&ColorScheme::primary)));
    }
    column->addLayout(header);
    auto* texts = new QHBoxLayout;
    // Shared by both halves so that original and translation keep the same structure and differ
    // only in colour. The returned layout has no parent until addLayout() takes it.
    auto side = [](const QString& label, const QString& text, ColorFn color) {
        auto* box = new QVBoxLayout;
        box->addWidget(themedLabel(label, styleLook(&TextTheme::labelSmall, color)));
        auto* body = themedLabel(text, styleLook(&TextTheme::bodyMedium, color));
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->addWidget(body);
        // The stretch keeps the shorter text at the top when the other side wraps to more lines.
        box->addStretch(1);
        return box;
    };
    // Both sides get stretch 1, so a translated cue is split evenly. Without a translation this is
    // the only item, and the original takes the whole width.
    texts->addLayout(side(tolvane::tr(QStringLiteral("translation.original_text"), QStringLiteral("原文")), entry.sourceText, onSurface()), 1);
    if (entry.isTranslated) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        texts->addWidget(line);
        texts->addLayout(side(tolvane::tr(QStringLiteral("translation.translated_text"), QStringLiteral("译文")), entry.translatedText,
                             schemeColorOf(&ColorScheme::primary)),
            1);
    }
    column->addLayout(texts);
    return tile;
}
} // namespace

SubtitleTranslationTab::SubtitleTranslationTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("translation_subtitles_tab"));
    layout_->setContentsMargins(16, 12, 16, 16);
    // The handler captures this, so the subscription is held in a member and tied to the tab. The
    // direct render() after it draws the state as it stands now, without waiting for a first
    // change.
    watch_ = scope_.listen(subtitleTranslationProvider, this, [this] { render(); });
    render();
}

// Rebuilds everything under layout_ from the current state. No widget made here may be kept in a
// member, since the next call clears it; the click handlers therefore read the provider again
// through scope_ instead of capturing the state reference.
void SubtitleTranslationTab::render()
{
    clearLayout(layout_);
    SubtitleTranslationNotifier& notifier = scope_.read(subtitleTranslationProvider);
    const SubtitleTranslationState& state = notifier.state();

    auto* toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    // The name and the entries are tested separately, so a state with a file name but no cues
    // shows the name and count without the run buttons, above the drop zone.
    if (state.loadedFileName) {
        auto* group = new QWidget;
        group->setFixedWidth(kFileGroupWidth);
        auto* line = rowLayout(group, {0, 0, 0, 0});
        line->addWidget(glyphLabel(QStringLiteral("subtitles"), 18, schemeColorOf(&ColorScheme::primary)));
        line->addWidget(themedElidedLabel(*state.loadedFileName, 1, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
        auto* count = themedLabel(tolvane::tr(QStringLiteral("translation.entry_count"), QStringLiteral(" · {count} 条"),
                                      {{QStringLiteral("count"), state.entries.size()}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        count->setWordWrap(false);
        line->addWidget(count);
        toolbar->addWidget(group);
    }
    if (state.hasEntries()) {
        auto* again = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("translation.select_another_file"), QStringLiteral("重新选文件")),
            QStringLiteral("translation_subtitles_clear"));
        setButtonGlyph(again, QStringLiteral("folder_open"));
        // Picking another file only clears the state. The render that follows finds no entries and
        // shows the drop zone, where the new file is chosen.
        connect(again, &QPushButton::clicked, this, [this] { scope_.read(subtitleTranslationProvider).clear(); });
        toolbar->addWidget(again);
        // Cancel and start take the same place in the toolbar, so a second run can't be started
        // from here while one is under way.
        if (state.isTranslating) {
            auto* cancel = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("translation.cancel"), QStringLiteral("取消")),
                QStringLiteral("translation_subtitles_cancel_run"));
            setButtonGlyph(cancel, QStringLiteral("stop"));
            connect(cancel, &QPushButton::clicked, this, [this] { scope_.read(subtitleTranslationProvider).cancelTranslation(); });
            toolbar->addWidget(cancel);
        } else {
            // The same button starts a first run and a repeated one; both call translateAll(), and
            // only the label and glyph depend on whether all cues are translated.
            const bool all = state.isAllTranslated();
            auto* start = appButton(ButtonVariant::filled,
                all ? tolvane::tr(QStringLiteral("translation.retranslate"), QStringLiteral("重新翻译"))
                    : tolvane::tr(QStringLiteral("translation.start_translate"), QStringLiteral("开始翻译")),
                QStringLiteral("translation_subtitles_start"));
            setButtonGlyph(start, all ? QStringLiteral("check") : QStringLiteral("translate"));
            connect(start, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(subtitleTranslationProvider).translateAll()); });
            toolbar->addWidget(start);
        }
    }
    // Export waits for a complete translation and is withdrawn during a run, so a repeated
    // translation can't be exported halfway.
    if (state.isAllTranslated() && !state.isTranslating) {
        auto* exportButton = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("translation.export_srt"), QStringLiteral("导出 SRT")),
            QStringLiteral("translation_subtitles_export"));
        setButtonIcon(exportButton, AppIcon::save);
        connect(exportButton, &QPushButton::clicked, this, [this] { exportSrt(); });
        toolbar->addWidget(exportButton);
    }
    layout_->addLayout(toolbar);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout_->addWidget(divider);
    if (state.isTranslating) {
        auto* bar = new QProgressBar;
        // The bar counts in thousandths to move smoothly with long files: a progress of 0.375 sets
        // it to 375.
        bar->setRange(0, 1000);
        bar->setValue(static_cast<int>(state.progress() * 1000));
        bar->setTextVisible(false);
        bar->setMaximumHeight(4);
        layout_->addWidget(bar);
    }
    if (state.errorMessage) {
        layout_->addWidget(translationErrorBar(*state.errorMessage, QStringLiteral("translation_subtitles_error")));
    }
    if (state.hasEntries()) {
        QVBoxLayout* column = addTranslationCardList(layout_);
        // One tile per cue, in the order of the entries; the stretch after the loop keeps a short
        // list at the top.
        for (const SubtitleEntry& entry : state.entries) {
            column->addWidget(subtitleTile(entry));
        }
        column->addStretch(1);
    } else {
        TranslationDropZone::Texts texts{QStringLiteral("subtitles"),
            tolvane::tr(QStringLiteral("translation.drop_srt_hint"), QStringLiteral("拖拽 SRT 字幕文件到此处")),
            tolvane::tr(QStringLiteral("translation.drop_srt_release"), QStringLiteral("松开以加载字幕")),
            tolvane::tr(QStringLiteral("translation.srt_format_hint"), QStringLiteral("仅支持 .srt 格式，保留时间轴独立翻译每条字幕")),
            tolvane::tr(QStringLiteral("translation.select_srt_file"), QStringLiteral("选择 SRT 文件")),
            QStringLiteral("translation_subtitles_pick")};
        layout_->addWidget(new TranslationDropZone(texts, [this] { pickFile(); },
                               [this](const QStringList& paths) {
                                   // A drop may bring several files, but the tab holds one: the
                                   // first is loaded and the others are ignored. An empty drop
                                   // does nothing.
                                   if (!paths.isEmpty()) {
                                       loadFile(paths.front());
                                   }
                               }),
            1);
    }
}

void SubtitleTranslationTab::pickFile()
{
    launchGuarded(this, pickTranslationFiles(this, tolvane::tr(QStringLiteral("translation.select_srt_file"), QStringLiteral("选择 SRT 文件")),
                            {QStringLiteral("srt")}, false),
        [this](QStringList paths) {
            // An empty list or an empty first path means there is nothing to load, and the tab
            // stays as it is.
            if (!paths.isEmpty() && !paths.front().isEmpty()) {
                loadFile(paths.front());
            }
        });
}

void SubtitleTranslationTab::loadFile(const QString& path)
{
    // Dropped files haven't passed the picker's filter, so the extension is checked here for both
    // ways in. "Film.SRT" passes because of the lower case; "film.srt.txt" has the suffix "txt"
    // and gets the message, leaving the state untouched.
    if (QFileInfo(path).suffix().toLower() != QStringLiteral("srt")) {
        ScaffoldMessengerX::showInfo(this, tolvane::tr(QStringLiteral("translation.error_srt_only"), QStringLiteral("当前仅支持 .srt 格式字幕文件")));
        return;
    }
    // The full path is for reading, the bare file name is passed along with it as a separate
    // argument.
    launchGuarded(scope_.read(subtitleTranslationProvider).loadSrtFile(path, QFileInfo(path).fileName()));
}

void SubtitleTranslationTab::exportSrt()
{
    // The state is read at the moment of the click, so the export holds the entries as they are
    // then. The suggested file name is derived from the loaded one, or from an empty string if
    // none is set.
    const SubtitleTranslationState& state = scope_.read(subtitleTranslationProvider).state();
    launchGuarded(saveTranslationText(this, toSrtContent(state.entries), translatedSrtName(state.loadedFileName.value_or(QString())),
        kSubtitleExport));
}

} // namespace tolvane
