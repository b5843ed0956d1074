/*
 * Lays out one memory with its evidence and three buttons, and turns button presses into signals
 * without changing the memory itself. The constructor builds the labels empty and lets setMemory
 * fill them, so the first showing and later updates take the same path.
 */
#include "features/run_workspace/agents/project_memory_review_card.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ProjectMemoryReviewCard::ProjectMemoryReviewCard(const ProjectMemory& memory, QWidget* parent)
    : ThreadToolCard(parent)
{
    // The names of the card and its buttons are built from the id once, here. setMemory does not
    // rename them, so a card must keep showing the same memory id.
    setObjectName(MCPDebugKeys::llmProjectMemoryCard(memory.id));
    auto* column = columnLayout(this, {0, 0, 0, 0}, kGap / 2);
    text_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("llm_project_memory_text"));
    column->addWidget(text_);
    evidence_ = themedElidedLabel(QString(), kEvidenceLines, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("llm_project_memory_evidence"));
    column->addWidget(evidence_);

    auto* buttons = rowLayout(kGap);
    buttons->addStretch(1);
    correct_ = appButton(ButtonVariant::text, t("llm.run_workspace.memory_correct", "更正"),
        MCPDebugKeys::llmProjectMemoryCorrect(memory.id));
    setButtonGlyph(correct_, QStringLiteral("edit"));
    revoke_ = appButton(ButtonVariant::text, t("llm.run_workspace.memory_revoke", "撤销"),
        MCPDebugKeys::llmProjectMemoryRevoke(memory.id));
    setButtonGlyph(revoke_, QStringLiteral("delete"));
    confirm_ = appButton(ButtonVariant::filled, t("llm.run_workspace.memory_confirm", "确认"),
        MCPDebugKeys::llmProjectMemoryConfirm(memory.id));
    confirmIcon_ = new ButtonBusyIcon(confirm_, AppIcon::checkCircle);
    for (QPushButton* button : {correct_, revoke_, confirm_}) {
        // Inside a QDialog a push button is auto-default, and Enter could then press one of these;
        // a review decision should take a press on the button itself.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addSpacing(kGap / 2);
    column->addLayout(buttons);

    connect(correct_, &QPushButton::clicked, this, &ProjectMemoryReviewCard::correctRequested);
    connect(revoke_, &QPushButton::clicked, this, &ProjectMemoryReviewCard::revokeRequested);
    connect(confirm_, &QPushButton::clicked, this, &ProjectMemoryReviewCard::confirmRequested);
    // Comes last because it writes into both labels, which must exist by now.
    setMemory(memory);
}

// Keeps a copy, so memory() gives the state last set here and a press acts on that. The busy mark
// is left as it was.
void ProjectMemoryReviewCard::setMemory(const ProjectMemory& memory)
{
    memory_ = memory;
    text_->setText(memory.text);
    evidence_->setText(memory.evidenceText);
    // Without evidence the label is hidden, so no empty line stays under the text; a later update
    // that brings evidence shows it again.
    evidence_->setVisible(!memory.evidenceText.isEmpty());
}

void ProjectMemoryReviewCard::setBusy(bool busy)
{
    busy_ = busy;
    // All three are disabled together, so no second change can be started from this card while one
    // runs.
    for (QPushButton* button : {correct_, revoke_, confirm_})
        button->setEnabled(!busy);
    confirmIcon_->setBusy(busy);
}

} // namespace tolvane
