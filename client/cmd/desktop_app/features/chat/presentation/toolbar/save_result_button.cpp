/*
 * Keeps the translated label so that setCompact can remove and restore the text, while the tooltip
 * and accessible name hold it in both forms.
 */
#include "features/chat/presentation/toolbar/save_result_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

namespace tolvane {

SaveResultButton::SaveResultButton(QWidget* parent)
    : QPushButton(parent), label_(tolvane::tr(QStringLiteral("llm.save_result"), QStringLiteral("保存结果")))
{
    setObjectName(QStringLiteral("llm_save_result"));
    setButtonVariant(this, ButtonVariant::text);
    setButtonIcon(this, AppIcon::download);
    setAccessibleName(label_);
    setToolTip(label_);
    // Nothing in this class enables the button again; its user has to.
    setEnabled(false);
    setCompact(false);
}

void SaveResultButton::setCompact(bool compact)
{
    setText(compact ? QString() : label_);
}

} // namespace tolvane
