/*
 * Builds the small widgets that a line tile shows for its role, emotion and synthesis status. Each
 * builder takes a `Follow` and a getter: it makes the widget from the getter's present value, then
 * binds it so that the getter is asked again when `follow` reports a change. The getters are
 * copied into the bindings, so whatever they capture must live as long as the widget. Colours are
 * passed as functions of the theme, not as fixed values.
 */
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

namespace {

struct StatusGlyph {
    QString glyph;
    ColorFn color;
};

// LineStatus values without a case of their own get the empty circle in the neutral colour, so a
// new status shows as not yet done until it is given a case.
StatusGlyph statusGlyph(LineStatus status)
{
    switch (status) {
    case LineStatus::completed: return {QStringLiteral("check_circle"), [](const ThemeData& t) { return statusVisualOf(t).success; }};
    case LineStatus::failed: return {QStringLiteral("error"), [](const ThemeData& t) { return t.colorScheme.error; }};
    case LineStatus::synthesizing: return {QStringLiteral("hourglass_empty"), [](const ThemeData& t) { return t.colorScheme.primary; }};
    case LineStatus::skipped: return {QStringLiteral("skip_next"), [](const ThemeData& t) { return statusVisualOf(t).neutral; }};
    default: return {QStringLiteral("radio_button_unchecked"), [](const ThemeData& t) { return statusVisualOf(t).neutral; }};
    }
}

} // namespace

QWidget* lineRoleChip(const Follow& follow, std::function<QString()> role)
{
    // The fill and the label's colour read the role as they are painted and polished.
    const auto narration = [role] { return role() == kNarrationRole; };
    auto* chip = new TintedBox([narration](const ThemeData& t) {
        return narration() ? t.colorScheme.surfaceContainerHighest : t.colorScheme.primaryContainer;
    }, 6);
    auto* row = rowLayout(chip, {6, 1, 6, 1});
    const TextLookFn look = styleLook(&TextTheme::labelSmall, [narration](const ThemeData& t) {
        return narration() ? t.colorScheme.onSurfaceVariant : t.colorScheme.onPrimaryContainer;
    });
    auto* name = themedLabel(role(), look);
    row->addWidget(name);
    bindText(name, follow, role);
    // Follows whether the role is Narration, not its name. Going from one speaker to another
    // leaves this false and changes just the text, while going to Narration swaps both colours:
    // the label needs its look set again and the box a repaint, as neither depends on the text.
    bindValue(chip, follow, narration, [name, look](TintedBox* box, bool) {
        setThemedLook(name, look);
        box->update();
    });
    return chip;
}

QString emotionText(SpeechEmotion emotion)
{
    return tolvane::tr(QStringLiteral("novel.emotion.") + memberName(emotion), label(emotion));
}

QLabel* emotionLabel(const Follow& follow, std::function<SpeechEmotion()> emotion)
{
    auto* shown = themedLabel(emotionText(emotion()), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.tertiary; }));
    bindText(shown, follow, [emotion] { return emotionText(emotion()); });
    return shown;
}

QLabel* lineStatusIcon(const Follow& follow, std::function<LineStatus()> status)
{
    const StatusGlyph first = statusGlyph(status());
    auto* icon = glyphLabel(first.glyph, 18, first.color);
    // The status travels through the binding as an int and is cast back to choose the glyph.
    bindValue(icon, follow, [status] { return int(status()); }, [](QLabel* label, int now) {
        StatusGlyph shown = statusGlyph(LineStatus(now));
        setLabelGlyph(label, shown.glyph, std::move(shown.color));
    });
    return icon;
}

} // namespace tolvane::voice_production
