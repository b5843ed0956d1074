#pragma once

// Stable keys for UI automation: a control carries its key as its objectName, so automation
// clients find it whatever the language or layout.
//
//   button->setObjectName(MCPDebugKeys::providerCard(provider.id));      // "provider_card_open_ai"
//   row->setObjectName(MCPDebugKeys::llmRunApprovalDecision(id, QStringLiteral("approve")));
//
// Members that slug their arguments accept any text; those documented as taking an argument
// "unchanged" (analysis rules, client update, computer, instruction sources, plug-in catalog and
// model keys, preparation, provider files, search results, translation) rely on the caller to give
// key-safe text. The keys are part of the UI's outward contract: never change one.

#include <QString>

namespace tolvane {

class MCPDebugKeys {
public:
    MCPDebugKeys() = delete;

    // Any text in key-safe form: runs of characters other than ASCII letters and digits become
    // one "_", leading and trailing "_" go, the rest is lower-cased; nothing left gives "root".
    static QString _slug(const QString& text);

    static QString analysisRuleAdd(const QString& a);
    static QString analysisRuleSave(const QString& a);
    static QString clientUpdate(const QString& a);
    static QString completedDownload(const QString& a);
    static QString computer(const QString& a);
    static QString convertFullTool(const QString& a);
    static QString diagnosticsAction(const QString& a);
    static QString documentFullTool(const QString& a);
    static QString documentToolAction(const QString& a, const QString& b);
    static QString documentToolField(const QString& a, const QString& b);
    static QString fileReportEntry(const QString& a);
    static QString homeCoreReadinessItem(const QString& a);
    static QString homeCoreStepStatus(const QString& a);
    static QString homeFeature(const QString& a);
    static QString imageOverlayLayer(const QString& a);
    static QString imageToolQuickAction(const QString& a);
    static QString knowledgeActions(const QString& a);
    static QString knowledgeDeleteAction(const QString& a);
    static QString knowledgeDeleteCancel(const QString& a);
    static QString knowledgeDeleteConfirm(const QString& a);
    static QString knowledgeDeleteNameInput(const QString& a);
    static QString knowledgeFilePoolRecord(const QString& a);
    static QString lanComputeAuditRecord(const QString& a);
    static QString lifecycleHookAudit(const QString& a);
    static QString lifecycleHookConfig(const QString& a);
    static QString llmCheckpointItem(const QString& a);
    static QString llmCheckpointPreview(const QString& a);
    static QString llmCheckpointRestore(const QString& a);
    static QString llmCheckpointRetry(const QString& a);
    static QString llmExecutionRouteReceipt(const QString& a);
    static QString llmForkFromMessage(const QString& a);
    static QString llmGoalCriterion(const QString& a);
    static QString llmGoalCriterionConfirm(const QString& a);
    static QString llmGoalCriterionEvidence(const QString& a);
    static QString llmGuideSubAgent(const QString& a);
    static QString llmInterruptSubAgent(const QString& a);
    static QString llmProjectActions(const QString& a);
    static QString llmProjectDeleteAction(const QString& a);
    static QString llmProjectDeleteCancel(const QString& a);
    static QString llmProjectDeleteConfirm(const QString& a);
    static QString llmProjectDeleteDisposition(const QString& a);
    static QString llmProjectDeleteExecute(const QString& a);
    static QString llmProjectDeleteNameInput(const QString& a);
    static QString llmProjectExpand(const QString& a);
    static QString llmProjectInboxMarkRead(const QString& a);
    static QString llmProjectInboxOpen(const QString& a);
    static QString llmProjectMemoryCard(const QString& a);
    static QString llmProjectMemoryConfirm(const QString& a);
    static QString llmProjectMemoryCorrect(const QString& a);
    static QString llmProjectMemoryForget(const QString& a);
    static QString llmProjectMemoryHistoryItem(const QString& a);
    static QString llmProjectMemoryRevoke(const QString& a);
    static QString llmProjectTaskRetry(const QString& a);
    static QString llmProjectTaskTree(const QString& a);
    static QString llmRunApproval(const QString& a);
    static QString llmRunApprovalDecision(const QString& a, const QString& b);
    static QString llmRunInstructionSource(const QString& a);
    static QString llmSkillSecretInput(const QString& a);
    static QString llmTaskSidebarSection(const QString& a);
    static QString llmTaskSidebarThread(const QString& a, const QString& b, const QString& c);
    static QString llmTaskSidebarThreadMenu(const QString& a, const QString& b, const QString& c);
    static QString llmThreadCollaborationMarkRead(const QString& a);
    static QString llmThreadCollaborationOpen(const QString& a);
    static QString llmThreadLifecycleAction(const QString& a, const QString& b);
    static QString llmThreadLifecycleRetry(const QString& a, const QString& b);
    static QString loginMachineCard(const QString& a);
    static QString mcpMarketInstall(const QString& a);
    static QString mcpMarketItem(const QString& a);
    static QString mcpMarketUpgrade(const QString& a);
    static QString mcpMarketUpgradeCancel(const QString& a);
    static QString mediaRecognitionSubtitleArtifact(qint64 n);
    static QString mediaRecognitionTranscriptArtifact(qint64 n);
    static QString navRoute(const QString& a);
    static QString onboardingStep(const QString& a);
    static QString onboardingWelcomeTask(const QString& a);
    static QString p2pDownloadDestinationRoot(qint64 n);
    static QString p2pRelayEndpointDelete(const QString& a);
    static QString p2pRelayEndpointSwitch(const QString& a);
    static QString p2pTransferAuditRecord(const QString& a);
    static QString personaPreset(const QString& a);
    static QString pluginCatalogCard(const QString& a);
    static QString pluginDevicePreference(const QString& a);
    static QString pluginGPUAcceptanceRevoke(const QString& a);
    static QString pluginInstalledActions(const QString& a);
    static QString pluginMarketDetails(const QString& a);
    static QString pluginMarketRefresh();
    static QString pluginModelCancel(const QString& a);
    static QString pluginModelCompatibility(const QString& a);
    static QString pluginModelCpuFallback(const QString& a);
    static QString pluginModelDisable(const QString& a);
    static QString pluginModelEnable(const QString& a);
    static QString pluginModelInstall(const QString& a);
    static QString pluginModelUninstall(const QString& a);
    static QString pluginNoticeOpen(const QString& a, const QString& b);
    static QString pluginRuntimeRepair(const QString& a);
    static QString preparation(const QString& a);
    static QString providerActions(const QString& a);
    static QString providerCapability(const QString& a);
    static QString providerCard(const QString& a);
    static QString providerField(const QString& a);
    static QString providerFiles(const QString& a, const QString& b = QString());
    static QString providerPreset(const QString& a);
    static QString providerTest(const QString& a);
    static QString providerValidationReport(const QString& a);
    static QString ragReferenceDownload(const QString& a);
    static QString remoteControlDevice(const QString& a);
    static QString remoteControlRevoke(const QString& a);
    static QString remoteControlRevokeConfirm(const QString& a);
    static QString searchResult(const QString& a, const QString& b);
    static QString settingsApplyUpdate(const QString& a);
    static QString spaceActions(const QString& a);
    static QString spaceCard(const QString& a);
    static QString spaceDeleteAction(const QString& a);
    static QString spaceDeleteCancel(const QString& a);
    static QString spaceDeleteConfirm(const QString& a);
    static QString spaceDeleteNameInput(const QString& a);
    static QString supportCase(const QString& a);
    static QString textAnalysisAssetSyncGuideAction(const QString& a);
    static QString textAnalysisAssetSyncPeer(const QString& a);
    static QString textAnalysisAssetSyncPull(const QString& a);
    static QString textTransformCategory(const QString& a);
    static QString textTransformOption(const QString& a);
    static QString translation(const QString& a, const QString& b);
    static QString userMenuDeleteProfile(const QString& a);
    static QString userMenuDeleteProfileNameInput(const QString& a);
    static QString userMenuProfile(const QString& a);
    static QString videoFullTool(const QString& a);
    static QString videoMergeFile(const QString& a);
    static QString voiceGuestCapabilityDecision(const QString& a, const QString& b);
    static QString voiceGuestCapabilityPage(const QString& a);
    static QString voiceGuestEdit(const QString& a);
    static QString voiceGuestEnroll(const QString& a);
    static QString voiceGuestGrantEditor(const QString& a);
    static QString voiceGuestOrphanRevoke(const QString& a);
    static QString voiceGuestOrphanRevokeConfirm(const QString& a);
    static QString voiceGuestRevoke(const QString& a);
    static QString voiceGuestRevokeConfirm(const QString& a);
    static QString voiceGuestRow(const QString& a);
};

}  // namespace tolvane
