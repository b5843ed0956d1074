#include "testing/fake_node_agent_exe/serve.h"

#include "core/connection/transport/local_node_agent_identity.h"
#include "testing/fake_auth/fake_auth_facade_service.h"
#include "testing/fake_computer/computer_relay_service.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_video/fake_video_services.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_environment/sample_environment.h"
#include "testing/fake_node_agent_exe/local_credentials_file.h"
#include "testing/fake_node_agent_management/management_commands.h"
#include "testing/fake_plugins/sample_hardware_metrics.h"
#include "testing/fake_plugins/sample_plugin_models.h"
#include "testing/fake_plugins/sample_plugins.h"
#include "testing/fake_plugin_workers/sample_plugin_workers.h"
#include "testing/fake_plugin_workers/sample_vision_workers.h"
#include "testing/fake_recovery/demo_recovery_service.h"
#include "testing/fake_identity/stateful_identity_service.h"
#include "testing/fake_image/demo_ocr.h"
#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_knowledge/sample_knowledge.h"
#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_spaces/sample_spaces.h"
#include "testing/fake_search/sample_search.h"
#include "testing/fake_search/sample_visual_search.h"
#include "testing/fake_promotion/fake_ad_service.h"
#include "testing/fake_promotion/sample_offers.h"
#include "testing/fake_llm/demo_conversation.h"
#include "testing/fake_models/demo_preparation.h"
#include "testing/fake_services/fake_node_agent_services.h"
#include "testing/fake_settings/demo_capability_routing.h"
#include "testing/fake_settings/sample_settings.h"
#include "testing/fake_storage/fake_storage_setup_service.h"
#include "testing/fake_task_monitor/fake_unified_task_service.h"
#include "testing/fake_telemetry/fake_telemetry_proxy.h"
#include "testing/fake_translation/rule_translation_service.h"
#include "testing/fake_meeting/media/media_peer_live_service.h"
#include "testing/fake_voice_production/demo_voice_production.h"
#include "testing/fake_analysis/demo_analysis_dictionary.h"
#include "testing/fake_analysis/sample_analysis_worker.h"
#include "testing/fake_meeting/sample_meetings.h"
#include "testing/fake_voice/demo_voice_agent.h"
#include "testing/fake_notifications/demo_notifications.h"
#include "testing/fake_classifier/sample_classifier.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>

namespace tolvane::test {

namespace {

constexpr std::chrono::milliseconds kDemoEventInterval{80};
// How long the demo takes over each imported file, so the import's progress can be watched.
constexpr std::chrono::milliseconds kDemoKnowledgeFileStep{1500};

FakeHealthService::ProofMode proofModeFromEnvironment()
{
    static const std::map<QString, FakeHealthService::ProofMode> modes{
        {QStringLiteral("wrong-proof"), FakeHealthService::ProofMode::wrongProof},
        {QStringLiteral("other-sequence"), FakeHealthService::ProofMode::otherSequence},
        {QStringLiteral("other-source"), FakeHealthService::ProofMode::otherSource},
        {QStringLiteral("with-target-id"), FakeHealthService::ProofMode::withTargetId},
        {QStringLiteral("short-nonce"), FakeHealthService::ProofMode::shortNonce},
    };
    const auto found = modes.find(qEnvironmentVariable("FAKE_NODE_AGENT_PROOF"));
    return found == modes.end() ? FakeHealthService::ProofMode::correct : found->second;
}

// A pause of the demo's own pace, `variable` milliseconds when given: readable in the demo,
// shorter in tests.
std::chrono::milliseconds intervalFromEnvironment(const char* variable, std::chrono::milliseconds demo)
{
    bool given = false;
    const int ms = qEnvironmentVariableIntValue(variable, &given);
    return given && ms >= 0 ? std::chrono::milliseconds(ms) : demo;
}

// SIGUSR1 raises the next sample approval request; SIGTERM or SIGINT ends the wait.
void waitForTerminationRaisingApprovals(FakeNotificationService& notifications)
{
    sigset_t waited;
    sigemptyset(&waited);
    sigaddset(&waited, SIGTERM);
    sigaddset(&waited, SIGINT);
    sigaddset(&waited, SIGUSR1);
    int received = 0;
    while (sigwait(&waited, &received) == 0 && received == SIGUSR1)
        raiseNextSampleApproval(notifications);
}

fm::ListBuiltinModelsResponse demoOcrCatalogue()
{
    fm::ListBuiltinModelsResponse catalogue;
    auto* model = catalogue.add_models();
    model->set_model_id("PaddlePaddle/PP-OCRv6_small");
    model->set_display_name("PP-OCRv6 small");
    model->set_kind(fm::BUILTIN_MODEL_KIND_OCR);
    model->set_installed(true);
    model->set_file_state(fm::BUILTIN_MODEL_FILE_STATE_READY);
    return catalogue;
}

// The settings page's storage rows: where the demo profile keeps its data below its root and what
// it holds.
storage_pb::GetProfileStorageConfigResponse demoStorageConfig(const std::string& root)
{
    storage_pb::GetProfileStorageConfigResponse reply;
    reply.set_success(true);
    auto* config = reply.mutable_config();
    config->set_profile_id("personal");
    config->set_storage_root(root);
    config->set_profile_data_root(root + "/profiles/personal");
    config->set_shared_storage_root(root + "/shared");
    config->set_model_storage_root(root + "/models");
    config->set_data_state("ready");
    config->set_path_exists(true);
    config->set_writable(true);
    return reply;
}

storage_pb::GetProfileStorageUsageResponse demoStorageUsage(const std::string& root)
{
    storage_pb::GetProfileStorageUsageResponse reply;
    reply.set_success(true);
    reply.set_profile_id("personal");
    reply.set_profile_data_root(root + "/profiles/personal");
    const uint64_t mib = 1024 * 1024;
    reply.set_sqlite_bytes(12 * mib);
    reply.set_index_bytes(86 * mib);
    reply.set_cert_bytes(mib / 8);
    reply.set_plugin_bytes(144 * mib);
    reply.set_knowledge_base_bytes(230 * mib);
    reply.set_cache_bytes(40 * mib);
    reply.set_other_bytes(3 * mib);
    reply.set_total_bytes(reply.sqlite_bytes() + reply.index_bytes() + reply.cert_bytes() + reply.plugin_bytes()
        + reply.knowledge_base_bytes() + reply.cache_bytes() + reply.other_bytes());
    return reply;
}

} // namespace

int serveFakeNodeAgent(const QString& home)
{
    if (home.isEmpty()) {
        std::fprintf(stderr, "BRIVANTA_HOME is not set\n");
        return 2;
    }
    // Blocked before gRPC starts its threads, so only sigwait receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    FakeNodeAgentServices services(ensureMachineId(home));
    services.installDefaults();
    // The plug-in manager's demo: installed plug-ins of several kinds and a market.
    installSamplePlugins(services);
    // The settings the app saves (the AI workspace folder among them) are kept while the demo runs.
    services.userSettings.keepValues();
    // The settings sub-pages: plug-in notices and a diagnostic bundle.
    installSampleSettings(services);
    services.health.setProofMode(proofModeFromEnvironment());
    if (qEnvironmentVariable("FAKE_NODE_AGENT_SERVING") == QLatin1String("starting")) {
        services.health.setServingStatus(brivanta::client::health::SERVICE_STATUS_STARTING);
    }

    const TestPki pki = TestPki::create(kLocalNodeAgentAuthority);
    const bool foreign = qEnvironmentVariable("FAKE_NODE_AGENT_FOREIGN_CA") == QLatin1String("1");
    const TestCertificateAuthority other("Foreign Authority");
    writePrivateFile(credentialsFilePath(home),
        credentialsDocument(foreign ? other.certificatePem() : pki.ca.certificatePem(), pki.client));

    // Storage is set up and its runtime ready: the app goes straight to onboarding's local
    // resources (first run) or the shell. Started as a new installation
    // (FAKE_NODE_AGENT_STORAGE=first-setup, as the demo starts it), the agent asks for its data
    // root until onboarding's storage step has initialised one, so onboarding starts at its welcome.
    FakeStorageSetupService storage;
    if (qEnvironmentVariable("FAKE_NODE_AGENT_STORAGE") == QLatin1String("first-setup"))
        storage.firstSetupUntilInitialized = true;
    else
        storage.GetStorageSetupStatusReplies.setFallback(
            UnaryReply<storage_pb::GetStorageSetupStatusResponse>::success(readyStatus()));
    // Onboarding's storage step validates and initialises the folder the user picks.
    storage.acceptEveryRoot = true;
    storage.InitializeStorageRootReplies.setFallback(
        UnaryReply<storage_pb::InitializeStorageRootResponse>::success(initializedRoot()));
    // The settings page shows the folder onboarding chose (BRIVANTA_HOME/data for an agent that
    // starts set up).
    storage.defaultRoot = (home + QStringLiteral("/data")).toStdString();
    storage.profileStorageConfigUnder = demoStorageConfig;
    storage.profileStorageUsageUnder = demoStorageUsage;
    // The image OCR page's card finds the built-in OCR model installed (only that card lists them);
    // onboarding and the knowledge bases' quick set-up get preparation plans of built-in models,
    // some present and some to download.
    DemoBuiltinModels builtinModels(demoOcrCatalogue(), kDemoEventInterval);
    DemoKnowledgePreparation knowledgePlans(builtinModels);

    // One account to sign in with; its profile ("profile-1") is ready at generation 1, and its
    // persona and self profile keep what the app saves for as long as the demo runs.
    FakeAuthFacadeService auth;
    auth.accounts.addAccount("demo@tolvane.test", sha256Hex("tolvane-demo"), "Tolvane Demo");
    // The sign-in asks for the four digits its captcha picture shows, as a node agent would.
    auth.accounts.requireCaptcha();
    // Refreshing the authorization fetches the certificates of the account's two spaces.
    brivanta::facade::auth::SyncCertificatesResponse synced;
    synced.set_success(true);
    synced.set_synced_count(2);
    auth.SyncCertificatesReplies.setFallback(
        UnaryReply<brivanta::facade::auth::SyncCertificatesResponse>::success(synced));
    StatefulIdentityService identity(QString::fromLatin1(kDemoProfileId), kDemoProfileGeneration);
    // Two sample guests of that profile (one active with a grant, one revoked).
    StatefulGuestService guests(QString::fromLatin1(kDemoProfileId), kDemoProfileGeneration);
    StatefulVoiceIdentityService voiceIdentity(QString::fromLatin1(kDemoProfileId), kDemoProfileGeneration);

    // Two sample knowledge bases with files; an import's files are processed one after another.
    SampleKnowledgeAgent knowledge(intervalFromEnvironment("FAKE_NODE_AGENT_KNOWLEDGE_FILE_MS", kDemoKnowledgeFileStep));
    // Searches over those knowledge bases and one LAN peer's, with the profile's search settings.
    SampleSearchAgent searching(kDemoProfileId, kDemoProfileGeneration, "personal");
    // The handbook has the built-in image-text model on, so the visual channel finds sample assets.
    serveSampleVisualSearch(knowledge.visual);
    // One sponsored offer for the search page's promotion band.
    FakeAdService promotions;
    serveSampleOffers(promotions);

    // A sample machine for the environment pages, with two tools to repair.
    SampleEnvironmentAgent environment;
    services.systemInfo.GetReadinessSummaryReplies.setFallback(
        UnaryReply<brivanta::facade::system_info::ReadinessSummary>::success(sampleReadinessSummary()));
    // The same machine's system information, with the demo profile ready in its personal space.
    const brivanta::facade::system_info::SystemInfoResponse systemInfo = sampleSystemInfo(kDemoProfileId);
    services.systemInfo.GetSystemInfoReplies.setFallback(
        UnaryReply<brivanta::facade::system_info::SystemInfoResponse>::success(systemInfo));
    services.systemInfo.WatchSystemInfoScripts.setFallback(
        StreamScript<brivanta::facade::system_info::SystemInfoResponse>().message(systemInfo).stayOpen());
    // The status bar's figures of the same machine (the defaults send one sample of zeros).
    services.systemInfo.WatchResourceUsageScripts.setFallback(
        StreamScript<brivanta::facade::system_info::ResourceUsage>().message(sampleResourceUsage()).stayOpen());

    // A few knowledge-base and LAN tasks for the task monitor and the status bar's ticker; the
    // running ones move on about once a second and the commands change them.
    DemoTaskTable demoTasks;
    FakeUnifiedTaskService tasks;
    tasks.serveDemo(&demoTasks);

    // The assistant page's demo: one model, one project with its thread, and answers that stream
    // at a readable pace through a dropped connection and a gap; an agent project whose runs wait
    // for approval and show their run workspace.
    DemoConversation conversation(intervalFromEnvironment("FAKE_NODE_AGENT_RUN_EVENT_INTERVAL_MS", kDemoEventInterval));
    conversation.keepIn((home + QStringLiteral("/fake_node_agent")).toStdString());

    // Every fault domain is online, so the status bar shows a connected node agent.
    DemoRecoveryService recovery(kDemoProfileId);

    // The composer's microphone: realtime sessions answered by a loopback WebRTC peer that, once
    // the app's audio arrives, reports a scripted dictation.
    DemoVoiceAgent voice({kDemoProfileId, kDemoProfileGeneration, "personal", 1});

    // The computer panel drives the simulated desktop of the computer driver built for the tests.
    ComputerRelayService computer(TOLVANE_COMPUTER_TEST_DRIVER);

    // The translation page's demo: one local target that translates by a fixed rule, after the
    // user's consent, at a readable pace.
    RuleTranslationService translation(kDemoEventInterval);

    // The meetings screen's demo: three meetings, two with speakers and a transcript; a recording
    // negotiates real media with an in-process peer and is subtitled with sample lines.
    SampleMeetings meetings;
    MediaPeerLiveService meetingLive({"大家好，我们开始今天的周会。", "先看一下上周的进展。", "录音转写已经可以联调了。",
                                         "下周安排一次用户访谈。"},
        std::chrono::milliseconds(2500));

    // The LAN console's demo: three peers (one offline), one sharing a folder, a compute status of
    // two nodes and a P2P status.
    SampleLanAgent lan;
    scriptSampleLanAssetSync(lan);
    // Spaces, the referral programme and the credit ledger: two spaces with members, an overview
    // with a history, and a ledger of several pages.
    SampleSpacesAgent spacesAgent;
    // The convert tools: images are re-encoded, audio and video converted with ffmpeg, so every
    // result opens; other conversions write a small output file at the requested path.
    // A starter that abandons many runs (FAKE_NODE_AGENT_MEDIA=stand-in) gets stand-in files
    // instead: real conversions would go on taking the machine after their pages have gone.
    const bool realMedia = qEnvironmentVariable("FAKE_NODE_AGENT_MEDIA") != QLatin1String("stand-in");
    FakeConvertServices convert;
    convert.realMedia = realMedia;
    convert.serveDemo();
    // The video tools: cuts, splits, merges, frames, plain conversions, crops, turns, speed and
    // colour changes and the filter page's filters are made with ffmpeg, and a video's information
    // is what ffprobe reads of it; an edit the demo does not make is refused.
    FakeVideoServices video;
    video.realMedia = realMedia;
    video.serveDemo();
    // The document tools: office and PDF operations write a small output, OCR reads two pages.
    FakeDocumentServices documents;
    documents.serveDemo();
    // The image OCR page: every picture reads as three sample lines after a short pause.
    FakeOcrService imageOcr;
    serveDemoOcr(imageOcr);

    // A plug-in worker's Instance tab: the hardware figures of its process and machine.
    FakeHardwareMonitoringService hardware;
    installSampleHardwareMetrics(hardware);
    // A plug-in's Model tab: models in use, to download and too big for the GPU, one quarantined.
    FakePluginModelManagementService pluginModels;
    installSamplePluginModels(pluginModels);

    // The routing editor's policy, changed by compare-and-set on its revision.
    DemoCapabilityRoutingService capabilityRouting;
    // The speech plug-ins' settings pages: their four workers with sample answers.
    FakePluginWorkers speechWorkers;
    installSamplePluginWorkers(speechWorkers);
    // The image OCR, embedding and rerank plug-ins' settings pages: their workers with samples.
    FakeVisionWorkers visionWorkers;
    installSampleVisionWorkers(visionWorkers);
    // The analysis plug-in's console: configuration, debug answers, instances and models.
    FakeAnalysisWorker analysisWorker;
    installSampleAnalysisWorker(analysisWorker);
    // The text-analysis page's language resources, kept as the page changes them.
    DemoAnalysisDictionary analysisResources;
    analysisResources.serve(analysisWorker.dictionary);
    // The bell's demo: a small inbox with an unread count; `kill -USR1` raises a sample approval.
    FakeNotificationService notifications;
    serveDemoNotifications(notifications);
    // The classifier page's demo: two categories and one review item ("review-demo-1").
    FakeClassifierService classifier;
    useSampleClassifier(classifier);
    // The voice workbench's demo: two projects and one LAN consent request waiting.
    DemoVoiceProduction voiceProduction(kDemoProfileId, kDemoProfileGeneration, "personal", 1);

    // The app's usage events: every batch accepted, as by a node agent whose receiver is reached.
    FakeTelemetryProxy telemetry;

    FakeNodeAgentServer server(pki);
    services.addTo(server);
    server.addService(&hardware);
    server.addService(&pluginModels);
    analysisWorker.addTo(server);
    server.addService(&classifier);
    speechWorkers.addTo(server);
    visionWorkers.addTo(server);
    server.addService(&storage);
    server.addService(&builtinModels);
    server.addService(&knowledgePlans);
    server.addService(&auth);
    server.addService(&identity);
    server.addService(&guests);
    server.addService(&voiceIdentity);
    server.addService(&knowledge.admin);
    server.addService(&knowledge.constants);
    server.addService(&knowledge.ingest);
    server.addService(&knowledge.watch);
    server.addService(&knowledge.visual);
    server.addService(&searching.search);
    server.addService(&searching.behavior);
    server.addService(&promotions);
    environment.addTo(server);
    server.addService(&tasks);
    conversation.addTo(server);
    server.addService(&computer);
    server.addService(&recovery);
    server.addService(&translation);
    convert.addTo(server);
    video.addTo(server);
    documents.addTo(server);
    server.addService(&imageOcr);
    voice.addTo(server);
    lan.addTo(server);
    server.addService(&meetings.records);
    server.addService(&meetings.summaries);
    server.addService(&meetingLive);
    server.addService(&meetings.postprocess);
    server.addService(&notifications);
    voiceProduction.addTo(server);
    server.addService(&spacesAgent.spaces);
    server.addService(&spacesAgent.referral);
    server.addService(&spacesAgent.license);
    // The agent project's runs have sealed execution routes.
    server.replaceService(&services.executionRoutes, &conversation.workspace.routes);
    server.replaceService(&services.capabilityRouting, &capabilityRouting);
    server.replaceService(&services.telemetryProxy, &telemetry);
    server.start();
    const QString instance = tolvane::testing::writeFakeAgentRuntimeFiles(server.port());
    std::printf("fake node agent serving on %s\n", server.address().c_str());
    std::fflush(stdout);

    waitForTerminationRaisingApprovals(notifications);
    notifications.closeStreams();
    tolvane::testing::removeFakeAgentRuntimeFiles(instance);
    server.shutdown();
    return 0;
}

} // namespace tolvane::test
