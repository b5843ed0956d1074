/*
 * Shows one chapter line as a tile that can be ticked, played and stripped of its audio. The parts
 * read `line_` and `selected_` through getters bound to the `lineSet` signal, so setLine can give
 * an existing tile a new state without rebuilding it. The tile does not change its own selection:
 * a click goes to `onSelect_`, and the owner answers through setLine. Playback state comes from
 * the chapter audio provider, which drives both the play button and the tile's border.
 */
#include "features/voice_production/presentation/pages/editor/selectable_line_tile.h"

#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"
#include "features/voice_production/presentation/pages/editor/line_tile_parts.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

SelectableLineTile::SelectableLineTile(ProviderContainer& scope, const DialogueLine& line, bool selected,
    std::function<void(const QString&, bool)> onSelect, std::function<void()> onChanged, QWidget* parent)
    : QFrame(parent), scope_(scope), line_(line), selected_(selected), onSelect_(std::move(onSelect)), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("voice_line_tile_") + line_.lineId);
    setCursor(Qt::PointingHandCursor);
    const Follow lineSet(this, &SelectableLineTile::lineSet);
    auto* row = rowLayout(this, {10, 8, 10, 8});
    // Named by the line it ticks, as the line reads now.
    const auto spokenAs = [this] { return joinedPhrases({QString::number(line_.sequence), line_.role, line_.text}); };
    auto* tick = spokenCheckBox(spokenAs(), QStringLiteral("voice_line_select_") + line_.lineId);
    bindValue(tick, lineSet, spokenAs, &QWidget::setAccessibleName);
    bindChecked(tick, lineSet, [this] { return selected_; });
    // `clicked` follows a user's click and not a change made by the binding above, so setting the
    // tick from `selected_` does not report a selection back to the owner.
    connect(tick, &QCheckBox::clicked, this, [this](bool on) { onSelect_(line_.lineId, on); });
    row->addWidget(tick, 0, Qt::AlignTop);
    auto* sequence = themedLabel(QString::number(line_.sequence), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    bindText(sequence, lineSet, [this] { return QString::number(line_.sequence); });
    row->addWidget(sequence, 0, Qt::AlignTop);

    auto* middle = columnLayout(4);
    auto* header = new QHBoxLayout;
    header->addWidget(lineRoleChip(lineSet, [this] { return line_.role; }));
    header->addWidget(emotionLabel(lineSet, [this] { return line_.emotion; }));
    // The note glyph and the duration share a wrapper so that they hide together when the line has
    // no duration text.
    auto* duration = new QWidget;
    auto* durationRow = rowLayout(duration, {0, 0, 0, 0});
    durationRow->addWidget(glyphLabel(QStringLiteral("music_note"), 14, onSurfaceVariant()));
    auto* durationText = themedLabel(line_.durationFormatted(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    bindText(durationText, lineSet, [this] { return line_.durationFormatted(); });
    durationRow->addWidget(durationText);
    bindShown(duration, lineSet, [this] { return !line_.durationFormatted().isEmpty(); });
    header->addWidget(duration);
    header->addStretch(1);
    middle->addLayout(header);
    auto* text = themedElidedLabel(line_.text, 3, styleLook(&TextTheme::bodyMedium, onSurface()));
    bindText(text, lineSet, [this] { return line_.text; });
    // Narration is set in italics; the font is changed in place so that its other properties stay.
    bindValue(text, lineSet, [this] { return line_.role == kNarrationRole; }, [](ElidedLabel* label, bool italic) {
        QFont font = label->font();
        font.setItalic(italic);
        label->setFont(font);
    });
    middle->addWidget(text);
    row->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(lineStatusIcon(lineSet, [this] { return line_.synthStatus; }), 0, Qt::AlignHCenter);
    // Whether this tile plays depends on its line as well as on the player. If a tile goes from a
    // playing line to another one, the button must change although the player did not.
    const Follow playback{lineSet, {scope_, chapterAudioProvider}};
    auto* play = appIconButton(IconButtonVariant::standard, QStringLiteral("play_circle"), tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")),
        QStringLiteral("voice_line_play_") + line_.lineId);
    bindValue(play, playback, [this] { return playing(); }, [](QToolButton* button, bool now) {
        setIconButtonGlyph(button, now ? QStringLiteral("stop_circle") : QStringLiteral("play_circle"),
            now ? tolvane::tr(QStringLiteral("novel.stop"), QStringLiteral("停止")) : tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")));
    });
    // The same call is made whether the button shows play or stop; the id and path are read at the
    // click, so they belong to the line shown then.
    connect(play, &QToolButton::clicked, this, [this] {
        launchGuarded(scope_.read(chapterAudioProvider).playLine(line_.lineId, line_.audioFilePath));
    });
    right->addWidget(play);
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"), tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
        QStringLiteral("voice_line_delete_audio_") + line_.lineId);
    connect(remove, &QToolButton::clicked, this, &SelectableLineTile::confirmDeleteAudio);
    right->addWidget(remove);
    for (QWidget* audio : {static_cast<QWidget*>(play), static_cast<QWidget*>(remove)}) {
        bindShown(audio, lineSet, [this] { return isPlayable(line_); });
    }
    row->addLayout(right);
    // The button has its own binding, but the border and fill are painted from playing(), so a
    // playback change also needs a repaint of the tile.
    playbackWatch_ = scope_.listen(chapterAudioProvider, this, [this] { update(); });
}

// Both fields are stored before the signal, since the bound getters read them while it is being
// emitted. The repaint is separate because the border and fill are not bound parts.
void SelectableLineTile::setLine(const DialogueLine& line, bool selected)
{
    line_ = line;
    selected_ = selected;
    emit lineSet();
    update();
}

// The id alone is not enough: the player can name this line while `isPlaying` is false, and then
// the tile counts as not playing.
bool SelectableLineTile::playing() const
{
    const auto& playback = scope_.read(chapterAudioProvider).state();
    return playback.playingLineId == line_.lineId && playback.isPlaying;
}

void SelectableLineTile::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The release must fall inside the tile, so a press that is dragged out and let go elsewhere
    // selects nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onSelect_(line_.lineId, !selected_);
    }
}

// Selection wins over playback: a tile that is both gets the primary colour, and one that is just
// playing gets the secondary. The fill is the border colour at 8 percent opacity.
void SelectableLineTile::paintEvent(QPaintEvent* event)
{
    const ThemeData& theme = themeOf(this);
    const bool playing = this->playing();
    QColor border = theme.colorScheme.outlineVariant;
    QColor fill = theme.colorScheme.surfaceContainerLow;
    if (selected_ || playing) {
        border = selected_ ? theme.colorScheme.primary : theme.colorScheme.secondary;
        fill = border;
        fill.setAlphaF(0.08);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the widget. For a tile 200 wide the path runs from 0.5 to 199.5 and the stroke covers 0 to
    // 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QFrame::paintEvent(event);
}

void SelectableLineTile::confirmDeleteAudio()
{
    QPointer<SelectableLineTile> self(this);
    ProviderContainer* scope = &scope_;
    // Copied because setLine may give the tile another line while the dialog is open; the deletion
    // then still applies to the line that the question named.
    const DialogueLine line = line_;
    const QString title = tolvane::tr(QStringLiteral("novel.delete_audio_title"), QStringLiteral("删除音频"));
    const QString message = tolvane::tr(QStringLiteral("novel.delete_audio_content"),
        QStringLiteral("删除第 {sequence} 行的合成音频？\n文件将从磁盘删除，合成状态重置为待合成。"), {{QStringLiteral("sequence"), line.sequence}});
    launchGuarded([self, scope, line, title, message]() -> QCoro::Task<void> {
        const auto answer = co_await AppDialog::confirmDanger(self, title, message);
        // Anything but a clear yes ends here, before any audio is touched.
        if (answer != true) {
            co_return;
        }
        try {
            auto& audio = scope->read(chapterAudioProvider);
            // Compares the id without `isPlaying`, so the player also lets go of a line it holds
            // without playing. This comes before the deletion, which removes the file being
            // played.
            if (audio.state().playingLineId == line.lineId) {
                audio.stop();
            }
            co_await scope->read(voiceProductionServiceProvider)->deleteLineAudio(line.lineId);
            // The shared line list is reloaded even if the tile has gone by now; just the callback
            // to the owner depends on the tile.
            co_await scope->read(lineListProvider).reload();
            if (self && self->onChanged_) {
                self->onChanged_();
            }
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.delete_failed"), QStringLiteral("删除失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
        }
    });
}

} // namespace tolvane::voice_production
