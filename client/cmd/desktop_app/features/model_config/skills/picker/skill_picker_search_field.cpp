/*
 * Extends the themed text field with a leading search icon, a trailing clear action and a query
 * signal. The line edit's text is the only copy of the query, and the icon's visibility and
 * queryChanged both follow from its change signal.
 */
#include "features/model_config/skills/picker/skill_picker_search_field.h"

#include "core/i18n/tr.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"

#include <QAction>
#include <QLineEdit>

namespace tolvane {
namespace {

constexpr double kIconSize = 18;

} // namespace

SkillPickerSearchField::SkillPickerSearchField(QWidget* parent)
    : ThemedTextField(tolvane::tr(QStringLiteral("skill.picker.search_hint"), QStringLiteral("搜索标题、描述或标签")),
          QStringLiteral("llm_skill_picker_search"), parent)
    , clear_(new QAction(this))
{
    QLineEdit* edit = lineEdit();
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    const QColor muted = themeOf(this).colorScheme.onSurfaceVariant;
    // Drawn at the widget's device pixel ratio, so that the icon stays sharp on scaled screens.
    edit->addAction(QIcon(glyphPixmap(QStringLiteral("search"), kIconSize, muted, devicePixelRatioF())),
        QLineEdit::LeadingPosition);
    clear_->setIcon(QIcon(glyphPixmap(QStringLiteral("close"), kIconSize, muted, devicePixelRatioF())));
    clear_->setToolTip(tolvane::tr(QStringLiteral("skill.picker.clear_search"), QStringLiteral("清除搜索")));
    clear_->setObjectName(QStringLiteral("llm_skill_picker_clear_search"));
    // The field starts empty and no change signal has fired yet, so the action has to be hidden by
    // hand.
    clear_->setVisible(false);
    edit->addAction(clear_, QLineEdit::TrailingPosition);
    connect(clear_, &QAction::triggered, this, [this] { clearQuery(); });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit queryChanged(text);
    });
}

void SkillPickerSearchField::clearQuery()
{
    // Reports through textChanged like typing does, so nothing is emitted here. Clearing an empty
    // field emits nothing.
    lineEdit()->clear();
}

} // namespace tolvane
