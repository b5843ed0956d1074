/*
 * Builds the shared pieces of a scope dialog; the caller adds its radio buttons to both the column
 * and the group.
 */
#include "features/sidebar/presentation/scope_choice_parts.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kGap = 12;
// The width of a radio indicator and its gap: a note starts where the choice's text does.
constexpr int kSubtitleIndent = 28;

} // namespace

void whenScopeChosen(QRadioButton* choice, QObject* context, std::function<void()> chosen)
{
    // Moving between two grouped choices emits toggled for both, off and on, and only the one
    // turned on reports. A choice already checked when this connects stays silent until it is
    // checked again.
    QObject::connect(choice, &QRadioButton::toggled, context, [chosen = std::move(chosen)](bool on) {
        if (on) {
            chosen();
        }
    });
}

ScopeChoiceColumn scopeChoiceColumn(const QString& question)
{
    ScopeChoiceColumn parts;
    parts.body = new QWidget;
    parts.column = columnLayout(parts.body, {0, 0, 0, 0}, kGap);
    parts.column->addWidget(themedLabel(question, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    // Owned by the body, so the group goes when the body does.
    parts.group = new QButtonGroup(parts.body);
    return parts;
}

QLabel* scopeChoiceNote(const QString& text)
{
    QLabel* note = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    note->setContentsMargins(kSubtitleIndent, 0, 0, 0);
    return note;
}

} // namespace tolvane
