/*
 * Builds a plain panel with a back button and the base's name; going back clears the shared
 * selection instead of touching the panel, so whoever listens to that provider has to take it
 * down.
 */
#include "features/knowledge/presentation/index/knowledge_base_detail_placeholder.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/themed_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

QWidget* knowledgeBaseDetailPlaceholder(ProviderContainer& scope, const KnowledgeBase& base)
{
    // Has no parent yet: the caller owns it until it is placed in a layout or given one.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("knowledge_base_detail"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    QPushButton* back = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")),
        QStringLiteral("knowledge_detail_back"));
    setButtonIcon(back, AppIcon::arrowBack);
    // With the panel as context, the connection ends when the panel does; the container is held by
    // reference and must outlive it.
    QObject::connect(back, &QPushButton::clicked, panel,
        [&scope] { scope.read(selectedKnowledgeBaseProvider).setState(std::nullopt); });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(themedLabel(base.name, styleLook(&TextTheme::headlineSmall, onSurface()),
        QStringLiteral("knowledge_detail_name")));
    column->addStretch(1);
    return panel;
}

} // namespace tolvane
