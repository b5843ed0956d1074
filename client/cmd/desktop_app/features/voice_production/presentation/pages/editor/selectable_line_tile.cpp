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
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

SelectableLineTile::SelectableLineTile(ProviderContainer& scope, DialogueLine line, bool selected, std::function<void(bool)> onSelect,
    std::function<void()> onChanged, QWidget* parent)
    : QFrame(parent), scope_(scope), line_(std::move(line)), selected_(selected), onSelect_(std::move(onSelect)), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("voice_line_tile_") + line_.lineId);
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {10, 8, 10, 8});
    auto* tick = spokenCheckBox(joinedPhrases({QString::number(line_.sequence), line_.role, line_.text}),
        QStringLiteral("voice_line_select_") + line_.lineId);
    tick->setChecked(selected_);
    connect(tick, &QCheckBox::clicked, this, [this](bool on) { onSelect_(on); });
    row->addWidget(tick, 0, Qt::AlignTop);
    row->addWidget(themedLabel(QString::number(line_.sequence), styleLook(&TextTheme::labelSmall, onSurfaceVariant())), 0, Qt::AlignTop);

    auto* middle = columnLayout(4);
    auto* header = new QHBoxLayout;
    header->addWidget(lineRoleChip(line_.role));
    header->addWidget(emotionLabel(line_.emotion));
    if (const QString duration = line_.durationFormatted(); !duration.isEmpty()) {
        header->addWidget(glyphLabel(QStringLiteral("music_note"), 14, onSurfaceVariant()));
        header->addWidget(themedLabel(duration, styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    }
    header->addStretch(1);
    middle->addLayout(header);
    auto* text = themedElidedLabel(line_.text, 3, styleLook(&TextTheme::bodyMedium, onSurface()));
    if (line_.role == kNarrationRole) {
        QFont italic = text->font();
        italic.setItalic(true);
        text->setFont(italic);
    }
    middle->addWidget(text);
    row->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(lineStatusIcon(line_.synthStatus), 0, Qt::AlignHCenter);
    if (isPlayable(line_)) {
        const auto& playback = scope_.read(chapterAudioProvider).state();
        const bool playing = playback.playingLineId == line_.lineId && playback.isPlaying;
        auto* play = appIconButton(IconButtonVariant::standard, playing ? QStringLiteral("stop_circle") : QStringLiteral("play_circle"),
            playing ? tolvane::tr(QStringLiteral("novel.stop"), QStringLiteral("停止")) : tolvane::tr(QStringLiteral("novel.play"), QStringLiteral("播放")),
            QStringLiteral("voice_line_play_") + line_.lineId);
        connect(play, &QToolButton::clicked, this, [this] {
            launchGuarded(scope_.read(chapterAudioProvider).playLine(line_.lineId, line_.audioFilePath));
        });
        right->addWidget(play);
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"), tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
            QStringLiteral("voice_line_delete_audio_") + line_.lineId);
        connect(remove, &QToolButton::clicked, this, &SelectableLineTile::confirmDeleteAudio);
        right->addWidget(remove);
    }
    row->addLayout(right);
    playbackWatch_ = scope_.listen(chapterAudioProvider, this, [this] { update(); });
}

void SelectableLineTile::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onSelect_(!selected_);
    }
}

void SelectableLineTile::paintEvent(QPaintEvent* event)
{
    const ThemeData& theme = themeOf(this);
    const auto& playback = scope_.read(chapterAudioProvider).state();
    const bool playing = playback.playingLineId == line_.lineId && playback.isPlaying;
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
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QFrame::paintEvent(event);
}

void SelectableLineTile::confirmDeleteAudio()
{
    QPointer<SelectableLineTile> self(this);
    ProviderContainer* scope = &scope_;
    const DialogueLine line = line_;
    const QString title = tolvane::tr(QStringLiteral("novel.delete_audio_title"), QStringLiteral("删除音频"));
    const QString message = tolvane::tr(QStringLiteral("novel.delete_audio_content"),
        QStringLiteral("删除第 {sequence} 行的合成音频？\n文件将从磁盘删除，合成状态重置为待合成。"), {{QStringLiteral("sequence"), line.sequence}});
    launchGuarded([self, scope, line, title, message]() -> QCoro::Task<void> {
        const auto answer = co_await AppDialog::confirmDanger(self, title, message);
        if (answer != true) {
            co_return;
        }
        try {
            auto& audio = scope->read(chapterAudioProvider);
            if (audio.state().playingLineId == line.lineId) {
                audio.stop();
            }
            co_await scope->read(voiceProductionServiceProvider)->deleteLineAudio(line.lineId);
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
