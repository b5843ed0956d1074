/*
 * Lists the roles of one project as cards in a scrolling column. The data comes from a provider
 * keyed by the project id; each change of it runs rebuild(), which replaces the error text, the
 * loading text or the cards as a whole.
 */
#include "features/voice_production/presentation/pages/detail/role_list_panel.h"

#include "features/voice_production/presentation/providers/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/themed_text.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// list_ must be set before the watch and the first rebuild(), which both write into it.
RoleListPanel::RoleListPanel(ProviderContainer& scope, QString projectId, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId))
{
    setObjectName(QStringLiteral("voice_role_list"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    list_ = new QVBoxLayout(holder);
    list_->setContentsMargins(16, 12, 16, 12);
    scroll->setWidget(holder);
    outer->addWidget(scroll);
    // Uses the member, not the constructor's parameter, which has been moved from by now.
    // rebuild() has to read with the same id, or it would show a different provider entry from the
    // one watched here.
    watch_ = scope_.listen(roleListProvider(projectId_), this, [this] { rebuild(); });
    rebuild();
}

// The error is tested first, so it is shown even if the state also still holds roles. A loaded but
// empty list shows no card and no text.
void RoleListPanel::rebuild()
{
    clearLayout(list_);
    const auto& roles = scope_.read(roleListProvider(projectId_)).state();
    if (roles.hasError()) {
        list_->addWidget(themedLabel(publicErrorMessage(roles.error()), styleLook(&TextTheme::bodyMedium, onSurface())));
    } else if (!roles.hasValue()) {
        list_->addWidget(themedLabel(tolvane::tr(QStringLiteral("common.loading"), QStringLiteral("正在加载")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    } else {
        for (const auto& role : roles.value()) {
            auto* card = new QFrame;
            card->setFrameShape(QFrame::StyledPanel);
            card->setObjectName(QStringLiteral("voice_role_") + role.role);
            auto* column = new QVBoxLayout(card);
            column->addWidget(themedLabel(role.role, styleLook(&TextTheme::titleSmall, onSurface())));
            QString meta = tolvane::tr(QStringLiteral("novel.role_line_count"), QStringLiteral("{count} 行"),
                {{QStringLiteral("count"), role.lineCount}});
            // The voice is optional: 12 lines and the voice id v1 give the line count, a dot and
            // v1; without a voice the line count stands alone.
            if (!role.voiceId.isEmpty()) {
                meta += QStringLiteral(" · ") + role.voiceId;
            }
            column->addWidget(themedLabel(meta, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            if (!role.description.isEmpty()) {
                column->addWidget(themedLabel(role.description, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            }
            list_->addWidget(card);
        }
    }
    // Keeps the cards at the top at their natural height when they do not fill the panel.
    list_->addStretch(1);
}

} // namespace tolvane::voice_production
