#pragma once

// The automation keys that follow one of two shapes, as data: each row gives the key's builder, the
// text before its argument(s) and how an argument enters the key. Slug puts it in key-safe form
// (MCPDebugKeys::_slug); AsGiven takes it unchanged, for callers that hand over key-safe text.
// mcp_debug_keys.h declares a builder per row and mcp_debug_keys.cpp defines it; keys that follow
// neither shape are written out there. A row is part of the UI's outward contract: never change one.

// KEY(builder, prefix, form): prefix + argument.
#define TOLVANE_ONE_PART_DEBUG_KEYS(KEY) \
    KEY(analysisRuleAdd, "analysis-rule-add-", AsGiven) \
    KEY(analysisRuleSave, "analysis-rule-save-", AsGiven) \
    KEY(clientUpdate, "client_update_", AsGiven) \
    KEY(completedDownload, "completed_download_", Slug) \
    KEY(computer, "llm_computer_", AsGiven) \
    KEY(convertFullTool, "convert_full_tool_", Slug) \
    KEY(diagnosticsAction, "diagnostics_action_", Slug) \
    KEY(documentFullTool, "document_full_tool_", Slug) \
    KEY(fileReportEntry, "file_report_entry_", Slug) \
    KEY(environmentSoftwareItem, "environment_software_item_", Slug) \
    KEY(homeCoreReadinessItem, "home_core_readiness_", Slug) \
    KEY(homeFeature, "home_feature_", Slug) \
    KEY(imageOverlayLayer, "image_overlay_layer_", Slug) \
    KEY(imageToolQuickAction, "image_tool_quick_", Slug) \
    KEY(knowledgeActions, "knowledge_actions_", Slug) \
    KEY(knowledgeDeleteAction, "knowledge_delete_action_", Slug) \
    KEY(knowledgeDeleteCancel, "knowledge_delete_cancel_", Slug) \
    KEY(knowledgeDeleteConfirm, "knowledge_delete_confirm_", Slug) \
    KEY(knowledgeDeleteNameInput, "knowledge_delete_name_", Slug) \
    KEY(knowledgeFilePoolRecord, "knowledge_file_pool_record_", Slug) \
    KEY(lanComputeAuditRecord, "lan_compute_audit_record_", Slug) \
    KEY(lanRemoteEntry, "lan_remote_entry_", Slug) \
    KEY(lifecycleHookAudit, "lifecycle_hook_audit_", Slug) \
    KEY(lifecycleHookConfig, "lifecycle_hook_config_", Slug) \
    KEY(llmCheckpointItem, "llm_checkpoint_item_", Slug) \
    KEY(llmCheckpointPreview, "llm_checkpoint_preview_", Slug) \
    KEY(llmCheckpointRestore, "llm_checkpoint_restore_", Slug) \
    KEY(llmCheckpointRetry, "llm_checkpoint_retry_", Slug) \
    KEY(llmExecutionRouteReceipt, "llm_execution_route_receipt_", Slug) \
    KEY(llmForkFromMessage, "llm_fork_from_message_", Slug) \
    KEY(llmGoalCriterion, "llm_goal_criterion_", Slug) \
    KEY(llmGoalCriterionConfirm, "llm_goal_criterion_confirm_", Slug) \
    KEY(llmGoalCriterionEvidence, "llm_goal_criterion_evidence_", Slug) \
    KEY(llmGuideSubAgent, "llm_guide_sub_agent_", Slug) \
    KEY(llmInterruptSubAgent, "llm_interrupt_sub_agent_", Slug) \
    KEY(llmProjectActions, "llm_project_actions_", Slug) \
    KEY(llmProjectDeleteAction, "llm_project_delete_action_", Slug) \
    KEY(llmProjectDeleteCancel, "llm_project_delete_cancel_", Slug) \
    KEY(llmProjectDeleteConfirm, "llm_project_delete_confirm_", Slug) \
    KEY(llmProjectDeleteDisposition, "llm_project_delete_disposition_", Slug) \
    KEY(llmProjectDeleteExecute, "llm_project_delete_execute_", Slug) \
    KEY(llmProjectDeleteNameInput, "llm_project_delete_name_", Slug) \
    KEY(llmProjectExpand, "llm_project_expand_", Slug) \
    KEY(llmProjectInboxMarkRead, "llm_project_inbox_read_", Slug) \
    KEY(llmProjectInboxOpen, "llm_project_inbox_open_", Slug) \
    KEY(llmProjectMemoryCard, "llm_project_memory_card_", Slug) \
    KEY(llmProjectMemoryConfirm, "llm_project_memory_confirm_", Slug) \
    KEY(llmProjectMemoryCorrect, "llm_project_memory_correct_", Slug) \
    KEY(llmProjectMemoryForget, "llm_project_memory_forget_", Slug) \
    KEY(llmProjectMemoryHistoryItem, "llm_project_memory_history_item_", Slug) \
    KEY(llmProjectMemoryRevoke, "llm_project_memory_revoke_", Slug) \
    KEY(llmProjectTaskRetry, "llm_project_task_retry_", Slug) \
    KEY(llmProjectTaskTree, "llm_project_task_tree_", Slug) \
    KEY(llmRunApproval, "llm_run_approval_", Slug) \
    KEY(llmRunInstructionSource, "llm_run_instruction_source_", AsGiven) \
    KEY(llmSkillSecretInput, "llm_skill_secret_", Slug) \
    KEY(llmTaskSidebarSection, "llm_task_sidebar_section_", Slug) \
    KEY(llmThreadCollaborationMarkRead, "llm_thread_collaboration_read_", Slug) \
    KEY(llmThreadCollaborationOpen, "llm_thread_collaboration_open_", Slug) \
    KEY(loginMachineCard, "space_management_machine_", Slug) \
    KEY(mcpMarketInstall, "mcp_market_install_", Slug) \
    KEY(mcpMarketItem, "mcp_market_item_", Slug) \
    KEY(mcpMarketUpgrade, "mcp_market_upgrade_", Slug) \
    KEY(mcpMarketUpgradeCancel, "mcp_market_upgrade_cancel_", Slug) \
    KEY(navRoute, "nav_", Slug) \
    KEY(onboardingStep, "onboarding_step_", Slug) \
    KEY(onboardingWelcomeTask, "onboarding_welcome_task_", Slug) \
    KEY(p2pRelayEndpointDelete, "p2p_relay_endpoint_delete_", Slug) \
    KEY(p2pRelayEndpointSwitch, "p2p_relay_endpoint_switch_", Slug) \
    KEY(p2pTransferAuditRecord, "p2p_transfer_audit_record_", Slug) \
    KEY(personaPreset, "persona_preset_", Slug) \
    KEY(pluginCatalogCard, "plugin_catalog_card_", AsGiven) \
    KEY(pluginDevicePreference, "plugin_device_preference_", Slug) \
    KEY(pluginGPUAcceptanceRevoke, "plugin_gpu_acceptance_revoke_", Slug) \
    KEY(pluginInstalledActions, "plugin_installed_actions_", AsGiven) \
    KEY(pluginMarketDetails, "plugin_market_details_", Slug) \
    KEY(pluginModelCancel, "model_cancel_", AsGiven) \
    KEY(pluginModelCompatibility, "model_compatibility_", AsGiven) \
    KEY(pluginModelCpuFallback, "model_cpu_fallback_", AsGiven) \
    KEY(pluginModelDisable, "model_disable_", AsGiven) \
    KEY(pluginModelEnable, "model_enable_", AsGiven) \
    KEY(pluginModelInstall, "model_install_", AsGiven) \
    KEY(pluginModelUninstall, "model_uninstall_", AsGiven) \
    KEY(pluginRuntimeRepair, "plugin_runtime_repair_", Slug) \
    KEY(preparation, "model_preparation_", AsGiven) \
    KEY(providerActions, "provider_actions_", Slug) \
    KEY(providerCapability, "provider_capability_", Slug) \
    KEY(providerCard, "provider_card_", Slug) \
    KEY(providerField, "provider_field_", Slug) \
    KEY(providerPreset, "provider_preset_", Slug) \
    KEY(providerTest, "provider_test_", Slug) \
    KEY(providerValidationReport, "provider_validation_report_", Slug) \
    KEY(ragReferenceDownload, "rag_reference_download_", Slug) \
    KEY(remoteControlDevice, "remote_control_device_", Slug) \
    KEY(remoteControlRevoke, "remote_control_revoke_", Slug) \
    KEY(remoteControlRevokeConfirm, "remote_control_revoke_confirm_", Slug) \
    KEY(settingsApplyUpdate, "settings_apply_update_", Slug) \
    KEY(spaceActions, "space_management_actions_", Slug) \
    KEY(spaceCard, "space_management_card_", Slug) \
    KEY(spaceDeleteAction, "space_management_delete_action_", Slug) \
    KEY(spaceDeleteCancel, "space_management_delete_cancel_", Slug) \
    KEY(spaceDeleteConfirm, "space_management_delete_confirm_", Slug) \
    KEY(spaceDeleteNameInput, "space_management_delete_name_", Slug) \
    KEY(supportCase, "support_case_", Slug) \
    KEY(textAnalysisAssetSyncGuideAction, "text_analysis_asset_sync_guide_", Slug) \
    KEY(textAnalysisAssetSyncPeer, "text_analysis_asset_sync_peer_", Slug) \
    KEY(textAnalysisAssetSyncPull, "text_analysis_asset_sync_pull_", Slug) \
    KEY(textTransformCategory, "text_transform_category_", Slug) \
    KEY(textTransformOption, "text_transform_option_", Slug) \
    KEY(userMenuDeleteProfile, "user_menu_delete_profile_", Slug) \
    KEY(userMenuDeleteProfileNameInput, "user_menu_delete_profile_name_", Slug) \
    KEY(userMenuProfile, "user_menu_profile_", Slug) \
    KEY(videoFullTool, "video_full_tool_", Slug) \
    KEY(videoMergeFile, "video_merge_file_", Slug) \
    KEY(videoTrimQuickRange, "video_trim_quick_", Slug) \
    KEY(voiceGuestCapabilityPage, "voice_guest_capability_page_", Slug) \
    KEY(voiceGuestEdit, "voice_guest_edit_", Slug) \
    KEY(voiceGuestEnroll, "voice_guest_enroll_", Slug) \
    KEY(voiceGuestGrantEditor, "voice_guest_grants_", Slug) \
    KEY(voiceGuestOrphanRevoke, "voice_guest_orphan_revoke_", Slug) \
    KEY(voiceGuestOrphanRevokeConfirm, "voice_guest_orphan_confirm_", Slug) \
    KEY(voiceGuestRevoke, "voice_guest_revoke_", Slug) \
    KEY(voiceGuestRevokeConfirm, "voice_guest_revoke_confirm_", Slug) \
    KEY(voiceGuestRow, "voice_guest_", Slug)

// KEY(builder, prefix, separator, form): prefix + first argument + separator + second argument.
#define TOLVANE_TWO_PART_DEBUG_KEYS(KEY) \
    KEY(documentToolAction, "document_tool_", "_action_", Slug) \
    KEY(documentToolField, "document_tool_", "_field_", Slug) \
    KEY(llmRunApprovalDecision, "llm_run_approval_", "_", Slug) \
    KEY(llmThreadLifecycleAction, "llm_thread_lifecycle_", "_", Slug) \
    KEY(llmThreadLifecycleRetry, "llm_thread_lifecycle_retry_", "_", Slug) \
    KEY(pluginNoticeOpen, "plugin_notice_open_", "_", Slug) \
    KEY(searchResult, "search_result_", "_", AsGiven) \
    KEY(translation, "translation_", "_", AsGiven) \
    KEY(voiceGuestCapabilityDecision, "voice_guest_capability_", "_", Slug)
