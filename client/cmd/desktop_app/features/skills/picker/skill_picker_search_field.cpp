/*
 * Joins a search glyph, a themed text field and a trailing clear action, and reports the text as a
 * query. Typing and clearing take the same path through the line edit's textChanged, which updates
 * the clear action and then emits queryChanged. The line edit holds the only copy of the query.
 */
#include "features/skills/picker/skill_picker_search_field.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tolvane {

SkillPickerSearchField::SkillPickerSearchField(QWidget* parent)
    : QWidget(parent)
    , field_(new ThemedTextField(tolvane::tr(QStringLiteral("skill.picker.search_hint"), QStringLiteral("搜索标题、描述或标签")),
          QStringLiteral("llm_skill_picker_search")))
    , clear_(new QAction(this))
{
    auto* line = rowLayout(this, {0, 0, 0, 0}, kGap);
    line->addWidget(glyphLabel(QStringLiteral("search"), kIconSize, onSurfaceVariant()));
    line->addWidget(field_, 1);
    QLineEdit* edit = field_->lineEdit();
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    themedGlyphIcon(edit, clear_, QStringLiteral("close"), kIconSize, onSurfaceVariant(),
                    [clear = clear_](const QIcon& icon) { clear->setIcon(icon); });
    clear_->setToolTip(tolvane::tr(QStringLiteral("skill.picker.clear_search"), QStringLiteral("清除搜索")));
    clear_->setObjectName(QStringLiteral("llm_skill_picker_clear_search"));
    edit->addAction(clear_, QLineEdit::TrailingPosition);
    // Set by hand because the handler below runs only once the text changes.
    clear_->setVisible(false);
    connect(clear_, &QAction::triggered, this, [this] { clearQuery(); });
    // textChanged, unlike textEdited, also fires for changes made in code, which is how
    // clearQuery() reaches listeners.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit queryChanged(text);
    });
}

QLineEdit* SkillPickerSearchField::lineEdit() const
{
    return field_->lineEdit();
}

// On an already empty field the text does not change, so no queryChanged follows.
void SkillPickerSearchField::clearQuery()
{
    field_->lineEdit()->clear();
}

} // namespace tolvane
