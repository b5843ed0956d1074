#include "features/voice_production/presentation/pages/editor/line_tile_parts.h"

#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane::voice_production {

QWidget* lineRoleChip(const QString& role)
{
    const bool narration = role == kNarrationRole;
    auto* chip = new TintedBox([narration](const ThemeData& t) {
        return narration ? t.colorScheme.surfaceContainerHighest : t.colorScheme.primaryContainer;
    }, 6);
    auto* row = rowLayout(chip, {6, 1, 6, 1});
    row->addWidget(themedLabel(role, styleLook(&TextTheme::labelSmall, [narration](const ThemeData& t) {
        return narration ? t.colorScheme.onSurfaceVariant : t.colorScheme.onPrimaryContainer;
    })));
    return chip;
}

QString emotionText(SpeechEmotion emotion)
{
    return tolvane::tr(QStringLiteral("novel.emotion.") + memberName(emotion), label(emotion));
}

QLabel* emotionLabel(SpeechEmotion emotion)
{
    return themedLabel(emotionText(emotion), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.tertiary; }));
}

QLabel* lineStatusIcon(LineStatus status)
{
    switch (status) {
    case LineStatus::completed: return glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& t) { return statusVisualOf(t).success; });
    case LineStatus::failed: return glyphLabel(QStringLiteral("error"), 18, [](const ThemeData& t) { return t.colorScheme.error; });
    case LineStatus::synthesizing: return glyphLabel(QStringLiteral("hourglass_empty"), 18, [](const ThemeData& t) { return t.colorScheme.primary; });
    case LineStatus::skipped: return glyphLabel(QStringLiteral("skip_next"), 18, [](const ThemeData& t) { return statusVisualOf(t).neutral; });
    default: return glyphLabel(QStringLiteral("radio_button_unchecked"), 18, [](const ThemeData& t) { return statusVisualOf(t).neutral; });
    }
}

} // namespace tolvane::voice_production
