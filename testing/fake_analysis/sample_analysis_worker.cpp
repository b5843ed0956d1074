/*
 * Fills the fake analysis services with fixed sample answers that agree with one another,
 * installed as fallbacks behind whatever a test queues itself. Small builders make the messages
 * that recur, and two public functions return the sample configuration and the sample dictionary
 * resources as plain values. installSampleAnalysisWorker covers the worker's services and the
 * facade's language list; addSampleDictionaryResources sets the rest of the facade's sample
 * answers and calls addSampleAnalysisAssets for the asset part. The answers do not react to
 * requests: a successful write leaves later reads as they were. Totals and counts are mostly
 * written by hand, so a changed sample needs its counts changed too.
 */
#include "testing/fake_analysis/sample_analysis_worker.h"

#include <QString>

#include <tuple>

namespace tolvane::test {

namespace {

namespace fa = brivanta::facade::analysis;

// Builds one loaded spaCy instance; callers vary language, model, status, request count and
// memory. Both the metrics and the instance status use it, which keeps the two views alike.
fake_pa::SpaCyInstanceInfo instance(const char* language, const char* model, fake_pa::SpaCyInstanceStatus status,
    std::int64_t requests, std::int64_t memory)
{
    fake_pa::SpaCyInstanceInfo info;
    info.set_language(language);
    info.set_model_name(model);
    info.set_status(status);
    // Fixed times keep the answers the same on every run. The last use lies 3600 seconds after
    // loading, and the idle time is a constant too, not worked out from the clock.
    info.set_loaded_at(1766100000);
    info.set_last_used_at(1766103600);
    info.set_idle_seconds(125);
    info.set_request_count(requests);
    info.set_memory_usage_bytes(memory);
    return info;
}

// Derives the request counters from one total, so a series of calls with rising totals looks like
// live traffic. The instance counts and memory figures stay the same whatever the total.
fake_pa::GetAnalysisMetricsResponse metrics(std::int64_t requests)
{
    fake_pa::GetAnalysisMetricsResponse reply;
    reply.set_total_instances(2);
    reply.set_loaded_instances(2);
    reply.set_active_instances(1);
    // 1.5 GiB in total, of which the next line gives 1 GiB to spaCy. That part equals the two
    // instances below at 536870912 bytes (512 MiB) each.
    reply.set_total_memory_bytes(1610612736);
    reply.set_spacy_memory_bytes(1073741824);
    reply.set_total_requests(requests);
    // Integer division: a total of 96 splits into 48, 24 and 24, which add up again. Pass
    // multiples of 4 to keep that true; 98 would give 49, 24 and 24, one short.
    reply.set_tokenize_requests(requests / 2);
    reply.set_chunk_split_requests(requests / 4);
    reply.set_detect_language_requests(requests / 4);
    reply.set_avg_tokenize_time_ms(12.5);
    reply.set_avg_chunk_split_time_ms(4.25);
    *reply.add_instances() = instance("zh", "zh_core_web_sm", fake_pa::SPACY_INSTANCE_STATUS_ACTIVE, requests / 2, 536870912);
    *reply.add_instances() = instance("en", "en_core_web_sm", fake_pa::SPACY_INSTANCE_STATUS_LOADED, 12, 536870912);
    return reply;
}

// Builds one catalogue entry. The id serves as the display name as well, and `order` gives its
// sort position.
fake_pa::AnalysisModel spacyModel(const char* id, const char* language, const char* languageName,
    fake_pa::ModelSize size, bool installed, bool active, std::int64_t bytes, int order)
{
    fake_pa::AnalysisModel model;
    model.set_model_id(id);
    model.set_name(id);
    model.set_description("spaCy pipeline");
    model.set_language(language);
    model.set_language_name(languageName);
    model.set_model_type(fake_pa::MODEL_TYPE_SPACY);
    model.set_model_size(size);
    // `installed` is decided first: a model that is not installed is reported as not downloaded
    // even if `active` is true. The is_active field below still takes `active` as passed, so pass
    // false for models that are not installed.
    model.set_status(installed ? (active ? fake_pa::MODEL_STATUS_ACTIVE : fake_pa::MODEL_STATUS_DOWNLOADED)
                               : fake_pa::MODEL_STATUS_NOT_DOWNLOADED);
    model.set_version("3.7.0");
    model.set_size_bytes(bytes);
    // Whole mebibytes, rounded down: 48234496 bytes gives 46, and 12845056 bytes (12.25) gives 12.
    model.set_size_mb(static_cast<int>(bytes / 1048576));
    model.set_has_ner(true);
    model.set_is_installed(installed);
    model.set_is_active(active);
    model.set_sort_order(order);
    return model;
}

// Builds one language-identification model. The default flag follows `active`, so exactly one
// entry of a list should be passed as active.
fake_pa::FastTextModel fastText(const char* id, const char* name, std::int64_t bytes, bool installed, bool active)
{
    fake_pa::FastTextModel model;
    model.set_model_id(id);
    model.set_display_name(name);
    model.set_description("fastText language identification");
    model.set_size_bytes(bytes);
    model.set_languages_count(176);
    model.set_is_installed(installed);
    model.set_is_active(active);
    model.set_is_default(active);
    return model;
}

} // namespace

// Builds a new configuration on each call, so a caller can change its copy without affecting the
// installed replies.
fake_pa::RuntimeConfig sampleRuntimeConfig()
{
    fake_pa::RuntimeConfig config;
    config.mutable_general()->set_default_language("auto");
    config.mutable_general()->set_auto_detect(true);
    config.mutable_general()->set_idle_timeout_minutes(30);
    config.mutable_tokenize()->set_include_pos(true);
    config.mutable_tokenize()->set_min_token_length(1);
    config.mutable_tokenize()->set_max_token_length(50);
    config.mutable_chunking()->set_mode(fake_pa::CHUNK_MODE_SENTENCE);
    config.mutable_chunking()->set_chunk_size(500);
    // Less than the chunk size, so that each chunk moves forward through the text: 500 with an
    // overlap of 50 advances by 450.
    config.mutable_chunking()->set_overlap_size(50);
    // The same id appears under `models` below and as the active entry in the fastText list.
    // Change all three together, or the configuration will name a model that the list does not
    // show as active.
    config.mutable_lang_detect()->set_model("lid.176.ftz");
    config.mutable_lang_detect()->set_confidence_threshold(0.5);
    config.mutable_lang_detect()->set_min_text_length(10);
    config.mutable_lang_detect()->set_fallback_language("zh");
    config.mutable_models()->set_fasttext_model_id("lid.176.ftz");
    config.mutable_models()->set_preload_models(true);
    config.mutable_model_download()->set_model_mirror("tsinghua");
    config.mutable_dictionary()->set_enable_custom_dictionary(true);
    // Matches the two instances that the metrics and the instance status report; their combined
    // 1024 MiB also stays under the memory limit set below.
    config.mutable_spacy()->set_max_instances(2);
    config.mutable_spacy()->set_idle_timeout_seconds(600);
    config.mutable_spacy()->set_max_memory_mb(2048);
    config.mutable_sync()->set_enable_model_sync(true);
    return config;
}

// Sets fallbacks only, so tests can still queue their own replies for single calls. The facade
// gets just its supported languages here; its dictionaries, word lists and assets come from
// addSampleDictionaryResources.
void installSampleAnalysisWorker(FakeAnalysisWorker& worker)
{
    fake_pa::GetRuntimeConfigResponse config;
    *config.mutable_config() = sampleRuntimeConfig();
    config.set_updated_at(1766102400);
    worker.config.GetRuntimeConfigReplies.setFallback(UnaryReply<fake_pa::GetRuntimeConfigResponse>::success(config));
    fake_pa::UpdateRuntimeConfigResponse updated;
    *updated.mutable_config() = sampleRuntimeConfig();
    // Returns the sample configuration whatever the request contained, so a changed value is not
    // echoed back.
    worker.config.UpdateRuntimeConfigReplies.setFallback(
        UnaryReply<fake_pa::UpdateRuntimeConfigResponse>::success(updated));
    // `{}` makes an empty message: the call succeeds, and its fields read as their protobuf
    // defaults. The other `success({})` replies work the same way.
    worker.config.ResetRuntimeConfigReplies.setFallback(UnaryReply<fake_pa::ResetRuntimeConfigResponse>::success({}));

    fake_pa::ChunkSplitResponse chunks;
    chunks.set_detected_language("zh");
    chunks.set_processing_time_us(1234);
    const char* contents[] = {"今天天气很好。", "我们去公园散步吧。"};
    // Running position in the whole text. Each chunk starts where the previous one ended, so there
    // are no gaps and no overlap.
    int offset = 0;
    for (int i = 0; i < 2; ++i) {
        auto* chunk = chunks.add_chunks();
        chunk->set_index(i);
        chunk->set_content(contents[i]);
        // Counts UTF-16 units through QString, not UTF-8 bytes. The first sentence is 7 units but
        // 21 bytes, so the chunks cover 0 to 7 and 7 to 16; byte lengths would put the offsets
        // past the end of the text as Qt counts it.
        const int length = static_cast<int>(QString::fromUtf8(contents[i]).size());
        chunk->set_start_offset(offset);
        chunk->set_end_offset(offset + length);
        chunk->set_sentence_count(1);
        offset += length;
    }
    worker.chunk.ChunkSplitReplies.setFallback(UnaryReply<fake_pa::ChunkSplitResponse>::success(chunks));

    fake_pa::DetectLanguageResponse detected;
    detected.set_language("Chinese");
    detected.set_code("zh");
    detected.set_confidence(0.98f);
    detected.set_script("Hans");
    // The best match is repeated as the first candidate, with the same code and confidence as the
    // top-level fields, and a weak second candidate follows. Keep the pair equal when changing
    // either one.
    auto* best = detected.add_all_languages();
    best->set_language("Chinese");
    best->set_code("zh");
    best->set_confidence(0.98f);
    auto* second = detected.add_all_languages();
    second->set_language("Japanese");
    second->set_code("ja");
    second->set_confidence(0.01f);
    worker.language.DetectLanguageReplies.setFallback(UnaryReply<fake_pa::DetectLanguageResponse>::success(detected));

    fake_pa::TokenizeResponse tokens;
    tokens.set_detected_language("zh");
    tokens.set_tokenizer_type("jieba");
    tokens.set_processing_time_us(12345);
    struct Sample {
        const char* text;
        const char* tag;
        bool stopword;
    };
    // Each element names its type because a range-for over a braced list has to deduce one common
    // element type, which bare inner braces do not allow. The two stopwords let a test see both
    // states of the flag.
    for (const Sample& sample : {Sample{"我", "r", false}, Sample{"的", "u", true}, Sample{"公园", "n", false},
             Sample{"很", "d", true}, Sample{"漂亮", "a", false}}) {
        auto* token = tokens.add_tokens();
        token->set_text(sample.text);
        token->set_pos_tag(sample.tag);
        token->set_is_stopword(sample.stopword);
        token->set_is_length_valid(true);
    }
    // Index 2 is the third token, 公园, which is also the entity and the keyword below. Inserting a
    // token before it would attach the synonym to another word.
    tokens.mutable_tokens(2)->add_synonyms("花园");
    auto* entity = tokens.add_entities();
    entity->set_text("公园");
    entity->set_label("LOC");
    entity->set_score(0.87f);
    auto* keyword = tokens.add_keywords();
    keyword->set_text("公园");
    keyword->set_score(0.5123f);
    keyword->set_count(1);
    worker.tokenize.TokenizeReplies.setFallback(UnaryReply<fake_pa::TokenizeResponse>::success(tokens));

    // The result names its language and model but lists nothing parsed, which gives callers a
    // successful answer with an empty parse.
    fake_pa::ParseDependenciesResponse parse;
    parse.mutable_result()->set_language("zh");
    parse.mutable_result()->set_model_id("zh_core_web_sm");
    worker.dependency.ParseDependenciesReplies.setFallback(
        UnaryReply<fake_pa::ParseDependenciesResponse>::success(parse));
    worker.dependency.ExtractRelationsReplies.setFallback(
        UnaryReply<fake_pa::ExtractRelationsResponse>::success({}));

    // The same two instances as in `metrics(96)`: 96 / 2 is the 48 requests of the first one. The
    // memory total is twice 536870912, and the counts treat the active instance as loaded too.
    fake_pa::GetInstanceStatusResponse instances;
    *instances.add_instances() = instance("zh", "zh_core_web_sm", fake_pa::SPACY_INSTANCE_STATUS_ACTIVE, 48, 536870912);
    *instances.add_instances() = instance("en", "en_core_web_sm", fake_pa::SPACY_INSTANCE_STATUS_LOADED, 12, 536870912);
    instances.set_total_memory_usage(1073741824);
    instances.set_loaded_count(2);
    instances.set_active_count(1);
    worker.instance.GetInstanceStatusReplies.setFallback(
        UnaryReply<fake_pa::GetInstanceStatusResponse>::success(instances));
    worker.instance.PreloadInstanceReplies.setFallback(UnaryReply<fake_pa::PreloadInstanceResponse>::success({}));
    worker.instance.UnloadInstanceReplies.setFallback(UnaryReply<fake_pa::UnloadInstanceResponse>::success({}));

    worker.metrics.GetMetricsReplies.setFallback(UnaryReply<fake_pa::GetAnalysisMetricsResponse>::success(metrics(96)));
    // Five updates with totals 96, 100, 104, 108 and 112. The first equals the GetMetrics answer,
    // so a view that reads once and then subscribes does not jump, and the steps of 4 keep the
    // split in `metrics` exact.
    StreamScript<fake_pa::GetAnalysisMetricsResponse> live;
    for (int i = 0; i < 5; ++i)
        live.message(metrics(96 + 4 * i));
    // Leaves the subscription open after the fifth update, as a live feed would be, instead of
    // ending it. The client has to cancel to finish the call.
    worker.metrics.SubscribeMetricsScripts.setFallback(live.stayOpen());

    // One model in each state: active, downloaded but inactive, and not downloaded. The last is
    // the one whose download is scripted below.
    fake_pa::ListModelsResponse models;
    *models.add_models() = spacyModel("zh_core_web_sm", "zh", "中文", fake_pa::MODEL_SIZE_SM, true, true, 48234496, 1);
    *models.add_models() = spacyModel("en_core_web_sm", "en", "English", fake_pa::MODEL_SIZE_SM, true, false, 12845056, 2);
    *models.add_models() = spacyModel("zh_core_web_lg", "zh", "中文", fake_pa::MODEL_SIZE_LG, false, false, 601882624, 3);
    models.set_total_count(3);
    worker.model.ListModelsReplies.setFallback(UnaryReply<fake_pa::ListModelsResponse>::success(models));
    fake_pa::ListFastTextModelsResponse fastTexts;
    *fastTexts.add_models() = fastText("lid.176.ftz", "LID 176 (compressed)", 938013, true, true);
    *fastTexts.add_models() = fastText("lid.176.bin", "LID 176", 131266198, false, false);
    fastTexts.set_total_count(2);
    worker.model.ListFastTextModelsReplies.setFallback(
        UnaryReply<fake_pa::ListFastTextModelsResponse>::success(fastTexts));
    StreamScript<fake_pa::DownloadModelProgress> download;
    // The percentages rise to 100, and only that last step is marked completed, after which the
    // script ends the stream.
    for (int percent : {10, 40, 75, 100}) {
        fake_pa::DownloadModelProgress step;
        step.set_model_id("zh_core_web_lg");
        step.set_progress(percent);
        step.set_total_bytes(601882624);
        // The LL suffix makes the product 64-bit; 601882624 * 100 does not fit in 32 bits.
        // Multiplying before dividing keeps the precision: 10 percent gives 60188262 bytes, and
        // 100 percent gives exactly the total.
        step.set_downloaded_bytes(601882624LL * percent / 100);
        step.set_completed(percent == 100);
        download.message(step);
    }
    worker.model.DownloadModelScripts.setFallback(download.end());
    worker.model.DeleteModelReplies.setFallback(UnaryReply<fake_pa::DeleteModelResponse>::success({}));
    worker.model.SetActiveModelReplies.setFallback(UnaryReply<fake_pa::SetActiveModelResponse>::success({}));
    worker.model.ImportModelReplies.setFallback(UnaryReply<fake_pa::ImportModelResponse>::success({}));
    worker.model.DeleteFastTextModelReplies.setFallback(UnaryReply<fake_pa::DeleteFastTextModelResponse>::success({}));

    fa::GetSupportedLanguagesResponse languages;
    // The tuples need identical types for the braced list to be deduced; their string literals
    // decay to `const char*`, so texts of different length still match. One language is marked as
    // not loaded to show that state as well.
    for (auto [code, name, model, loaded] : {std::tuple{"zh", "中文", "zh_core_web_sm", true},
             std::tuple{"en", "English", "en_core_web_sm", true}, std::tuple{"ja", "日本語", "ja_core_news_sm", false}}) {
        auto* language = languages.add_languages();
        language->set_code(code);
        language->set_name(name);
        language->set_model_name(model);
        language->set_is_loaded(loaded);
    }
    worker.dictionary.GetSupportedLanguagesReplies.setFallback(
        UnaryReply<fa::GetSupportedLanguagesResponse>::success(languages));
}

// Returns the resources as plain data without touching a service, so other code can seed from them
// too. Each call builds an independent copy.
SampleDictionaryResources sampleDictionaryResources()
{
    namespace sync = brivanta::client::node_agent::sync;
    SampleDictionaryResources sample;
    sample.dictionary.set_id("dict-products");
    sample.dictionary.set_name("产品词典");
    sample.dictionary.set_language("zh");
    sample.dictionary.set_kind("custom");
    sample.dictionary.set_description("产品与品牌名称");
    sample.dictionary.set_enabled(true);
    // Has to equal the number of entries added below.
    sample.dictionary.set_entry_count(3);
    sample.dictionary.set_space_id("public");
    // Weights are written as doubles, 5.0 and not 5, because an int in one tuple would give it a
    // different type and the list would no longer compile.
    for (auto [word, pos, weight] : {std::tuple{"星河笔记本", "n", 5.0}, std::tuple{"云端同步", "vn", 3.0},
             std::tuple{"智能助手", "n", 4.5}}) {
        fa::DictionaryEntry entry;
        entry.set_word(word);
        entry.set_pos(pos);
        entry.set_weight(weight);
        sample.entries.push_back(entry);
    }
    sample.stopwordsLanguage = "zh";
    sample.stopwords = {"的", "了", "和"};
    // The group's main word is kept apart from its synonyms and is not repeated among them.
    sample.synonyms.set_id("syn-1");
    sample.synonyms.set_language("zh");
    sample.synonyms.set_main_word("电脑");
    sample.synonyms.add_synonyms("计算机");
    sample.synonyms.add_synonyms("微机");

    // Space, type, language and id together identify the asset. The space and language are those
    // of the sample dictionary.
    sample.asset.mutable_key()->set_space_id("public");
    sample.asset.mutable_key()->set_type(sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY);
    sample.asset.mutable_key()->set_language("zh");
    sample.asset.mutable_key()->set_asset_id("entity-dictionary-default");
    sample.asset.set_display_name("实体词典");
    // Counts the lines of assetContent below. Each line holds three tab-separated fields and ends
    // with a newline, so adding a line means raising this number.
    sample.asset.set_entry_count(2);
    sample.asset.set_sha256("9f2c4e1b7a3d5f60c8e2b4a6d8f0e1c3a5b7d9f1e3c5a7b9d1f3e5c7a9b1d3f5");
    sample.asset.set_updated_at(1797465600);
    sample.asset.set_file_name("entity-dictionary-default.txt");
    sample.assetContent = "ORG\t星河科技\txinghe\nPERSON\t张三\tperson:zhangsan\n";

    // Adds one option set. The group is written on the set and again on each of its options, so an
    // option still tells its group when handled on its own.
    auto addSet = [&sample](fa::AnalysisRuleFormOptionGroup group,
                      std::initializer_list<std::pair<const char*, const char*>> values) {
        auto* set = sample.ruleFormOptions.add_option_sets();
        set->set_group(group);
        for (const auto& [value, label] : values) {
            auto* option = set->add_options();
            option->set_group(group);
            option->set_value(value);
            option->set_label(label);
        }
    };
    addSet(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_ENTITY_TYPE, {{"PERSON", "人物"}, {"ORG", "组织"}, {"PRODUCT", "产品"}});
    addSet(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_RELATION_PREDICATE, {{"works_for", "任职于"}, {"created", "创建"}});
    addSet(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_DEPENDENCY_ROLE, {{"nsubj", "主语"}, {"obj", "宾语"}});
    addSet(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_TOKEN_POS, {{"VERB", "动词"}, {"NOUN", "名词"}});
    // The window sizes are sent as text like the other option values, so a reader has to convert
    // them to numbers.
    addSet(fa::ANALYSIS_RULE_FORM_OPTION_GROUP_WINDOW_TOKENS, {{"4", "4 个词"}, {"8", "8 个词"}, {"12", "12 个词"}});
    return sample;
}

// Gives the facade read answers built from one sample and empty successes for the writes. Reads
// ignore the request, so any language, filter or page gets the same result, and a deleted
// dictionary is still listed.
void addSampleDictionaryResources(FakeAnalysisDictionaryFacadeService& dictionary)
{
    const SampleDictionaryResources sample = sampleDictionaryResources();
    fa::ListDictionariesResponse dictionaries;
    *dictionaries.add_dictionaries() = sample.dictionary;
    dictionary.ListDictionariesReplies.setFallback(UnaryReply<fa::ListDictionariesResponse>::success(dictionaries));

    fa::QueryEntriesResponse entries;
    for (const fa::DictionaryEntry& entry : sample.entries)
        *entries.add_entries() = entry;
    // Taken from the vector, so it follows the entries; the dictionary's own entry_count does not.
    entries.set_total_count(int(sample.entries.size()));
    dictionary.QueryEntriesReplies.setFallback(UnaryReply<fa::QueryEntriesResponse>::success(entries));

    fa::GetStopwordsResponse stopwords;
    for (const std::string& word : sample.stopwords)
        stopwords.add_words(word);
    dictionary.GetStopwordsReplies.setFallback(UnaryReply<fa::GetStopwordsResponse>::success(stopwords));

    fa::ListSynonymGroupsResponse synonyms;
    *synonyms.add_groups() = sample.synonyms;
    dictionary.ListSynonymGroupsReplies.setFallback(UnaryReply<fa::ListSynonymGroupsResponse>::success(synonyms));

    fa::ExportDictionaryResponse exported;
    // Written out by hand, one entry per line with word, tag and weight, and not generated from
    // `sample.entries`. A changed entry has to be changed here as well, together with the exported
    // count.
    exported.set_content_chunk("星河笔记本 n 5\n云端同步 vn 3\n智能助手 n 4.5\n");
    exported.set_done(true);
    exported.set_exported_count(3);
    // The whole export fits in one message, which is why that message already carries the done
    // flag and the final count before the stream ends.
    dictionary.ExportDictionaryScripts.setFallback(StreamScript<fa::ExportDictionaryResponse>().message(exported).end());

    dictionary.UpsertDictionaryReplies.setFallback(UnaryReply<fa::UpsertDictionaryResponse>::success({}));
    dictionary.DeleteDictionaryReplies.setFallback(UnaryReply<fa::DeleteDictionaryResponse>::success({}));
    dictionary.UpdateDictionaryEnabledReplies.setFallback(UnaryReply<fa::UpdateDictionaryEnabledResponse>::success({}));
    dictionary.AddDictionaryEntriesReplies.setFallback(UnaryReply<fa::AddDictionaryEntriesResponse>::success({}));
    dictionary.RemoveDictionaryEntriesReplies.setFallback(UnaryReply<fa::RemoveDictionaryEntriesResponse>::success({}));
    dictionary.UpdateDictionaryEntryReplies.setFallback(UnaryReply<fa::UpdateDictionaryEntryResponse>::success({}));
    dictionary.AddStopwordsReplies.setFallback(UnaryReply<fa::AddStopwordsResponse>::success({}));
    dictionary.RemoveStopwordsReplies.setFallback(UnaryReply<fa::RemoveStopwordsResponse>::success({}));
    dictionary.UpsertSynonymGroupReplies.setFallback(UnaryReply<fa::UpsertSynonymGroupResponse>::success({}));
    dictionary.DeleteSynonymGroupReplies.setFallback(UnaryReply<fa::DeleteSynonymGroupResponse>::success({}));
    dictionary.ImportDictionaryReplies.setFallback(UnaryReply<fa::ImportDictionaryResponse>::success({}));
    // Kept as a separate function so that the asset answers can also be installed alone, without
    // the dictionary fallbacks above.
    addSampleAnalysisAssets(dictionary);
}

// The scripted list answers every asset type alike, so each asset tab shows this one entry.
void addSampleAnalysisAssets(FakeAnalysisDictionaryFacadeService& dictionary)
{
    const SampleDictionaryResources sample = sampleDictionaryResources();
    fa::ListFacadeAnalysisAssetsResponse assets;
    *assets.add_assets() = sample.asset;
    dictionary.ListAnalysisAssetsReplies.setFallback(UnaryReply<fa::ListFacadeAnalysisAssetsResponse>::success(assets));

    // Carries the same asset description as the list, so the key, count and file name agree when a
    // listed asset is opened.
    fa::GetFacadeAnalysisAssetContentResponse content;
    *content.mutable_asset() = sample.asset;
    content.set_content(sample.assetContent);
    dictionary.GetAnalysisAssetContentReplies.setFallback(
        UnaryReply<fa::GetFacadeAnalysisAssetContentResponse>::success(content));
    // Writes succeed with empty messages and leave the list and content answers above unchanged.
    dictionary.UpsertAnalysisAssetReplies.setFallback(UnaryReply<fa::UpsertFacadeAnalysisAssetResponse>::success({}));
    dictionary.DeleteAnalysisAssetReplies.setFallback(UnaryReply<fa::DeleteFacadeAnalysisAssetResponse>::success({}));
    dictionary.ListAnalysisRuleFormOptionsReplies.setFallback(
        UnaryReply<fa::ListAnalysisRuleFormOptionsResponse>::success(sample.ruleFormOptions));
}

} // namespace tolvane::test
