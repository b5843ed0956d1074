#include "core/debug/mcp_debug_keys.h"

namespace tolvane {

namespace {

bool isKeyChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

}  // namespace

QString MCPDebugKeys::_slug(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isKeyChar(c)) {
            out.append(c);
        } else if (!out.endsWith(QLatin1Char('_'))) {
            // A "_" of the text and a run of other characters collapse alike.
            out.append(QLatin1Char('_'));
        }
    }
    if (out.startsWith(QLatin1Char('_'))) {
        out.remove(0, 1);
    }
    if (out.endsWith(QLatin1Char('_'))) {
        out.chop(1);
    }
    return out.isEmpty() ? QStringLiteral("root") : out.toLower();
}

QString MCPDebugKeys::analysisRuleAdd(const QString& a)
{
    return QStringLiteral("analysis-rule-add-") + a;
}
QString MCPDebugKeys::analysisRuleSave(const QString& a)
{
    return QStringLiteral("analysis-rule-save-") + a;
}
QString MCPDebugKeys::clientUpdate(const QString& a)
{
    return QStringLiteral("client_update_") + a;
}
QString MCPDebugKeys::completedDownload(const QString& a)
{
    return QStringLiteral("completed_download_") + _slug(a);
}
QString MCPDebugKeys::computer(const QString& a)
{
    return QStringLiteral("llm_computer_") + a;
}
QString MCPDebugKeys::convertFullTool(const QString& a)
{
    return QStringLiteral("convert_full_tool_") + _slug(a);
}
QString MCPDebugKeys::diagnosticsAction(const QString& a)
{
    return QStringLiteral("diagnostics_action_") + _slug(a);
}
QString MCPDebugKeys::documentFullTool(const QString& a)
{
    return QStringLiteral("document_full_tool_") + _slug(a);
}
QString MCPDebugKeys::documentToolAction(const QString& a, const QString& b)
{
    return QStringLiteral("document_tool_") + _slug(a) + QStringLiteral("_action_") + _slug(b);
}
QString MCPDebugKeys::documentToolField(const QString& a, const QString& b)
{
    return QStringLiteral("document_tool_") + _slug(a) + QStringLiteral("_field_") + _slug(b);
}
QString MCPDebugKeys::fileReportEntry(const QString& a)
{
    return QStringLiteral("file_report_entry_") + _slug(a);
}
QString MCPDebugKeys::homeCoreReadinessItem(const QString& a)
{
    return QStringLiteral("home_core_readiness_") + _slug(a);
}
QString MCPDebugKeys::homeCoreStepStatus(const QString& a)
{
    return QStringLiteral("home_core_") + _slug(a) + QStringLiteral("_status");
}
QString MCPDebugKeys::homeFeature(const QString& a)
{
    return QStringLiteral("home_feature_") + _slug(a);
}
QString MCPDebugKeys::imageOverlayLayer(const QString& a)
{
    return QStringLiteral("image_overlay_layer_") + _slug(a);
}
QString MCPDebugKeys::imageToolQuickAction(const QString& a)
{
    return QStringLiteral("image_tool_quick_") + _slug(a);
}
QString MCPDebugKeys::knowledgeActions(const QString& a)
{
    return QStringLiteral("knowledge_actions_") + _slug(a);
}
QString MCPDebugKeys::knowledgeDeleteAction(const QString& a)
{
    return QStringLiteral("knowledge_delete_action_") + _slug(a);
}
QString MCPDebugKeys::knowledgeDeleteCancel(const QString& a)
{
    return QStringLiteral("knowledge_delete_cancel_") + _slug(a);
}
QString MCPDebugKeys::knowledgeDeleteConfirm(const QString& a)
{
    return QStringLiteral("knowledge_delete_confirm_") + _slug(a);
}
QString MCPDebugKeys::knowledgeDeleteNameInput(const QString& a)
{
    return QStringLiteral("knowledge_delete_name_") + _slug(a);
}
QString MCPDebugKeys::knowledgeFilePoolRecord(const QString& a)
{
    return QStringLiteral("knowledge_file_pool_record_") + _slug(a);
}
QString MCPDebugKeys::lanComputeAuditRecord(const QString& a)
{
    return QStringLiteral("lan_compute_audit_record_") + _slug(a);
}
QString MCPDebugKeys::lifecycleHookAudit(const QString& a)
{
    return QStringLiteral("lifecycle_hook_audit_") + _slug(a);
}
QString MCPDebugKeys::lifecycleHookConfig(const QString& a)
{
    return QStringLiteral("lifecycle_hook_config_") + _slug(a);
}
QString MCPDebugKeys::llmCheckpointItem(const QString& a)
{
    return QStringLiteral("llm_checkpoint_item_") + _slug(a);
}
QString MCPDebugKeys::llmCheckpointPreview(const QString& a)
{
    return QStringLiteral("llm_checkpoint_preview_") + _slug(a);
}
QString MCPDebugKeys::llmCheckpointRestore(const QString& a)
{
    return QStringLiteral("llm_checkpoint_restore_") + _slug(a);
}
QString MCPDebugKeys::llmCheckpointRetry(const QString& a)
{
    return QStringLiteral("llm_checkpoint_retry_") + _slug(a);
}
QString MCPDebugKeys::llmExecutionRouteReceipt(const QString& a)
{
    return QStringLiteral("llm_execution_route_receipt_") + _slug(a);
}
QString MCPDebugKeys::llmForkFromMessage(const QString& a)
{
    return QStringLiteral("llm_fork_from_message_") + _slug(a);
}
QString MCPDebugKeys::llmGoalCriterion(const QString& a)
{
    return QStringLiteral("llm_goal_criterion_") + _slug(a);
}
QString MCPDebugKeys::llmGoalCriterionConfirm(const QString& a)
{
    return QStringLiteral("llm_goal_criterion_confirm_") + _slug(a);
}
QString MCPDebugKeys::llmGoalCriterionEvidence(const QString& a)
{
    return QStringLiteral("llm_goal_criterion_evidence_") + _slug(a);
}
QString MCPDebugKeys::llmGuideSubAgent(const QString& a)
{
    return QStringLiteral("llm_guide_sub_agent_") + _slug(a);
}
QString MCPDebugKeys::llmInterruptSubAgent(const QString& a)
{
    return QStringLiteral("llm_interrupt_sub_agent_") + _slug(a);
}
QString MCPDebugKeys::llmProjectActions(const QString& a)
{
    return QStringLiteral("llm_project_actions_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteAction(const QString& a)
{
    return QStringLiteral("llm_project_delete_action_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteCancel(const QString& a)
{
    return QStringLiteral("llm_project_delete_cancel_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteConfirm(const QString& a)
{
    return QStringLiteral("llm_project_delete_confirm_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteDisposition(const QString& a)
{
    return QStringLiteral("llm_project_delete_disposition_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteExecute(const QString& a)
{
    return QStringLiteral("llm_project_delete_execute_") + _slug(a);
}
QString MCPDebugKeys::llmProjectDeleteNameInput(const QString& a)
{
    return QStringLiteral("llm_project_delete_name_") + _slug(a);
}
QString MCPDebugKeys::llmProjectExpand(const QString& a)
{
    return QStringLiteral("llm_project_expand_") + _slug(a);
}
QString MCPDebugKeys::llmProjectInboxMarkRead(const QString& a)
{
    return QStringLiteral("llm_project_inbox_read_") + _slug(a);
}
QString MCPDebugKeys::llmProjectInboxOpen(const QString& a)
{
    return QStringLiteral("llm_project_inbox_open_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryCard(const QString& a)
{
    return QStringLiteral("llm_project_memory_card_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryConfirm(const QString& a)
{
    return QStringLiteral("llm_project_memory_confirm_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryCorrect(const QString& a)
{
    return QStringLiteral("llm_project_memory_correct_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryForget(const QString& a)
{
    return QStringLiteral("llm_project_memory_forget_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryHistoryItem(const QString& a)
{
    return QStringLiteral("llm_project_memory_history_item_") + _slug(a);
}
QString MCPDebugKeys::llmProjectMemoryRevoke(const QString& a)
{
    return QStringLiteral("llm_project_memory_revoke_") + _slug(a);
}
QString MCPDebugKeys::llmProjectTaskRetry(const QString& a)
{
    return QStringLiteral("llm_project_task_retry_") + _slug(a);
}
QString MCPDebugKeys::llmProjectTaskTree(const QString& a)
{
    return QStringLiteral("llm_project_task_tree_") + _slug(a);
}
QString MCPDebugKeys::llmRunApproval(const QString& a)
{
    return QStringLiteral("llm_run_approval_") + _slug(a);
}
QString MCPDebugKeys::llmRunApprovalDecision(const QString& a, const QString& b)
{
    return QStringLiteral("llm_run_approval_") + _slug(a) + QStringLiteral("_") + _slug(b);
}
QString MCPDebugKeys::llmRunInstructionSource(const QString& a)
{
    return QStringLiteral("llm_run_instruction_source_") + a;
}
QString MCPDebugKeys::llmSkillSecretInput(const QString& a)
{
    return QStringLiteral("llm_skill_secret_") + _slug(a);
}
QString MCPDebugKeys::llmTaskSidebarSection(const QString& a)
{
    return QStringLiteral("llm_task_sidebar_section_") + _slug(a);
}
QString MCPDebugKeys::llmTaskSidebarThread(const QString& a, const QString& b, const QString& c)
{
    return QStringLiteral("llm_task_sidebar_") + _slug(a) + QStringLiteral("_") + _slug(b) + QStringLiteral("_") + _slug(c);
}
QString MCPDebugKeys::llmTaskSidebarThreadMenu(const QString& a, const QString& b, const QString& c)
{
    return QStringLiteral("llm_task_sidebar_menu_") + _slug(a) + QStringLiteral("_") + _slug(b) + QStringLiteral("_") + _slug(c);
}
QString MCPDebugKeys::llmThreadCollaborationMarkRead(const QString& a)
{
    return QStringLiteral("llm_thread_collaboration_read_") + _slug(a);
}
QString MCPDebugKeys::llmThreadCollaborationOpen(const QString& a)
{
    return QStringLiteral("llm_thread_collaboration_open_") + _slug(a);
}
QString MCPDebugKeys::llmThreadLifecycleAction(const QString& a, const QString& b)
{
    return QStringLiteral("llm_thread_lifecycle_") + _slug(a) + QStringLiteral("_") + _slug(b);
}
QString MCPDebugKeys::llmThreadLifecycleRetry(const QString& a, const QString& b)
{
    return QStringLiteral("llm_thread_lifecycle_retry_") + _slug(a) + QStringLiteral("_") + _slug(b);
}
QString MCPDebugKeys::loginMachineCard(const QString& a)
{
    return QStringLiteral("space_management_machine_") + _slug(a);
}
QString MCPDebugKeys::mcpMarketInstall(const QString& a)
{
    return QStringLiteral("mcp_market_install_") + _slug(a);
}
QString MCPDebugKeys::mcpMarketItem(const QString& a)
{
    return QStringLiteral("mcp_market_item_") + _slug(a);
}
QString MCPDebugKeys::mcpMarketUpgrade(const QString& a)
{
    return QStringLiteral("mcp_market_upgrade_") + _slug(a);
}
QString MCPDebugKeys::mcpMarketUpgradeCancel(const QString& a)
{
    return QStringLiteral("mcp_market_upgrade_cancel_") + _slug(a);
}
QString MCPDebugKeys::mediaRecognitionSubtitleArtifact(qint64 n)
{
    return QStringLiteral("media_recognition_subtitle_artifact_") + QString::number(n);
}
QString MCPDebugKeys::mediaRecognitionTranscriptArtifact(qint64 n)
{
    return QStringLiteral("media_recognition_transcript_artifact_") + QString::number(n);
}
QString MCPDebugKeys::navRoute(const QString& a)
{
    return QStringLiteral("nav_") + _slug(a);
}
QString MCPDebugKeys::onboardingStep(const QString& a)
{
    return QStringLiteral("onboarding_step_") + _slug(a);
}
QString MCPDebugKeys::onboardingWelcomeTask(const QString& a)
{
    return QStringLiteral("onboarding_welcome_task_") + _slug(a);
}
QString MCPDebugKeys::p2pDownloadDestinationRoot(qint64 n)
{
    return QStringLiteral("p2p_download_destination_root_") + QString::number(n);
}
QString MCPDebugKeys::p2pRelayEndpointDelete(const QString& a)
{
    return QStringLiteral("p2p_relay_endpoint_delete_") + _slug(a);
}
QString MCPDebugKeys::p2pRelayEndpointSwitch(const QString& a)
{
    return QStringLiteral("p2p_relay_endpoint_switch_") + _slug(a);
}
QString MCPDebugKeys::p2pTransferAuditRecord(const QString& a)
{
    return QStringLiteral("p2p_transfer_audit_record_") + _slug(a);
}
QString MCPDebugKeys::personaPreset(const QString& a)
{
    return QStringLiteral("persona_preset_") + _slug(a);
}
QString MCPDebugKeys::pluginCatalogCard(const QString& a)
{
    return QStringLiteral("plugin_catalog_card_") + a;
}
QString MCPDebugKeys::pluginDevicePreference(const QString& a)
{
    return QStringLiteral("plugin_device_preference_") + _slug(a);
}
QString MCPDebugKeys::pluginGPUAcceptanceRevoke(const QString& a)
{
    return QStringLiteral("plugin_gpu_acceptance_revoke_") + _slug(a);
}
QString MCPDebugKeys::pluginInstalledActions(const QString& a)
{
    return QStringLiteral("plugin_installed_actions_") + a;
}
QString MCPDebugKeys::pluginMarketDetails(const QString& a)
{
    return QStringLiteral("plugin_market_details_") + _slug(a);
}
QString MCPDebugKeys::pluginMarketRefresh()
{
    return QStringLiteral("plugin_market_refresh_") + QStringLiteral("catalog");
}
QString MCPDebugKeys::pluginModelCancel(const QString& a)
{
    return QStringLiteral("model_cancel_") + a;
}
QString MCPDebugKeys::pluginModelCompatibility(const QString& a)
{
    return QStringLiteral("model_compatibility_") + a;
}
QString MCPDebugKeys::pluginModelCpuFallback(const QString& a)
{
    return QStringLiteral("model_cpu_fallback_") + a;
}
QString MCPDebugKeys::pluginModelDisable(const QString& a)
{
    return QStringLiteral("model_disable_") + a;
}
QString MCPDebugKeys::pluginModelEnable(const QString& a)
{
    return QStringLiteral("model_enable_") + a;
}
QString MCPDebugKeys::pluginModelInstall(const QString& a)
{
    return QStringLiteral("model_install_") + a;
}
QString MCPDebugKeys::pluginModelUninstall(const QString& a)
{
    return QStringLiteral("model_uninstall_") + a;
}
QString MCPDebugKeys::pluginNoticeOpen(const QString& a, const QString& b)
{
    return QStringLiteral("plugin_notice_open_") + _slug(a) + QStringLiteral("_") + _slug(b);
}
QString MCPDebugKeys::pluginRuntimeRepair(const QString& a)
{
    return QStringLiteral("plugin_runtime_repair_") + _slug(a);
}
QString MCPDebugKeys::preparation(const QString& a)
{
    return QStringLiteral("model_preparation_") + a;
}
QString MCPDebugKeys::providerActions(const QString& a)
{
    return QStringLiteral("provider_actions_") + _slug(a);
}
QString MCPDebugKeys::providerCapability(const QString& a)
{
    return QStringLiteral("provider_capability_") + _slug(a);
}
QString MCPDebugKeys::providerCard(const QString& a)
{
    return QStringLiteral("provider_card_") + _slug(a);
}
QString MCPDebugKeys::providerField(const QString& a)
{
    return QStringLiteral("provider_field_") + _slug(a);
}
QString MCPDebugKeys::providerFiles(const QString& a, const QString& b)
{
    return QStringLiteral("provider_files_") + a + QStringLiteral("_") + b;
}
QString MCPDebugKeys::providerPreset(const QString& a)
{
    return QStringLiteral("provider_preset_") + _slug(a);
}
QString MCPDebugKeys::providerTest(const QString& a)
{
    return QStringLiteral("provider_test_") + _slug(a);
}
QString MCPDebugKeys::providerValidationReport(const QString& a)
{
    return QStringLiteral("provider_validation_report_") + _slug(a);
}
QString MCPDebugKeys::ragReferenceDownload(const QString& a)
{
    return QStringLiteral("rag_reference_download_") + _slug(a);
}
QString MCPDebugKeys::remoteControlDevice(const QString& a)
{
    return QStringLiteral("remote_control_device_") + _slug(a);
}
QString MCPDebugKeys::remoteControlRevoke(const QString& a)
{
    return QStringLiteral("remote_control_revoke_") + _slug(a);
}
QString MCPDebugKeys::remoteControlRevokeConfirm(const QString& a)
{
    return QStringLiteral("remote_control_revoke_confirm_") + _slug(a);
}
QString MCPDebugKeys::searchResult(const QString& a, const QString& b)
{
    return QStringLiteral("search_result_") + a + QStringLiteral("_") + b;
}
QString MCPDebugKeys::settingsApplyUpdate(const QString& a)
{
    return QStringLiteral("settings_apply_update_") + _slug(a);
}
QString MCPDebugKeys::spaceActions(const QString& a)
{
    return QStringLiteral("space_management_actions_") + _slug(a);
}
QString MCPDebugKeys::spaceCard(const QString& a)
{
    return QStringLiteral("space_management_card_") + _slug(a);
}
QString MCPDebugKeys::spaceDeleteAction(const QString& a)
{
    return QStringLiteral("space_management_delete_action_") + _slug(a);
}
QString MCPDebugKeys::spaceDeleteCancel(const QString& a)
{
    return QStringLiteral("space_management_delete_cancel_") + _slug(a);
}
QString MCPDebugKeys::spaceDeleteConfirm(const QString& a)
{
    return QStringLiteral("space_management_delete_confirm_") + _slug(a);
}
QString MCPDebugKeys::spaceDeleteNameInput(const QString& a)
{
    return QStringLiteral("space_management_delete_name_") + _slug(a);
}
QString MCPDebugKeys::supportCase(const QString& a)
{
    return QStringLiteral("support_case_") + _slug(a);
}
QString MCPDebugKeys::textAnalysisAssetSyncGuideAction(const QString& a)
{
    return QStringLiteral("text_analysis_asset_sync_guide_") + _slug(a);
}
QString MCPDebugKeys::textAnalysisAssetSyncPeer(const QString& a)
{
    return QStringLiteral("text_analysis_asset_sync_peer_") + _slug(a);
}
QString MCPDebugKeys::textAnalysisAssetSyncPull(const QString& a)
{
    return QStringLiteral("text_analysis_asset_sync_pull_") + _slug(a);
}
QString MCPDebugKeys::textTransformCategory(const QString& a)
{
    return QStringLiteral("text_transform_category_") + _slug(a);
}
QString MCPDebugKeys::textTransformOption(const QString& a)
{
    return QStringLiteral("text_transform_option_") + _slug(a);
}
QString MCPDebugKeys::translation(const QString& a, const QString& b)
{
    return QStringLiteral("translation_") + a + QStringLiteral("_") + b;
}
QString MCPDebugKeys::userMenuDeleteProfile(const QString& a)
{
    return QStringLiteral("user_menu_delete_profile_") + _slug(a);
}
QString MCPDebugKeys::userMenuDeleteProfileNameInput(const QString& a)
{
    return QStringLiteral("user_menu_delete_profile_name_") + _slug(a);
}
QString MCPDebugKeys::userMenuProfile(const QString& a)
{
    return QStringLiteral("user_menu_profile_") + _slug(a);
}
QString MCPDebugKeys::videoFullTool(const QString& a)
{
    return QStringLiteral("video_full_tool_") + _slug(a);
}
QString MCPDebugKeys::videoMergeFile(const QString& a)
{
    return QStringLiteral("video_merge_file_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestCapabilityDecision(const QString& a, const QString& b)
{
    return QStringLiteral("voice_guest_capability_") + _slug(a) + QStringLiteral("_") + _slug(b);
}
QString MCPDebugKeys::voiceGuestCapabilityPage(const QString& a)
{
    return QStringLiteral("voice_guest_capability_page_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestEdit(const QString& a)
{
    return QStringLiteral("voice_guest_edit_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestEnroll(const QString& a)
{
    return QStringLiteral("voice_guest_enroll_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestGrantEditor(const QString& a)
{
    return QStringLiteral("voice_guest_grants_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestOrphanRevoke(const QString& a)
{
    return QStringLiteral("voice_guest_orphan_revoke_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestOrphanRevokeConfirm(const QString& a)
{
    return QStringLiteral("voice_guest_orphan_confirm_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestRevoke(const QString& a)
{
    return QStringLiteral("voice_guest_revoke_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestRevokeConfirm(const QString& a)
{
    return QStringLiteral("voice_guest_revoke_confirm_") + _slug(a);
}
QString MCPDebugKeys::voiceGuestRow(const QString& a)
{
    return QStringLiteral("voice_guest_") + _slug(a);
}
}  // namespace tolvane
