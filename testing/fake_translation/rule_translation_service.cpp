/*
 * Serves the translation facade with a fixed text rule in place of a real model. Prepare checks
 * the target, measures the input and stores a plan under a new operation id; Execute accepts that
 * plan once, with the exact reference and an approval, and streams the segments and a final event.
 * Get and Cancel read or change the state kept with the plan. The plan map and the id counter are
 * shared by concurrent calls and guarded by one mutex. Request errors travel inside the response
 * or event with an OK gRPC status, so a client has to look at the error field.
 */
#include "testing/fake_translation/rule_translation_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <openssl/sha.h>

#include <google/protobuf/util/message_differencer.h>

#include <thread>

namespace tolvane::test {

namespace tl = brivanta::facade::translation;

namespace {

// Added to the creation time to fill expires_at: a plan created at second 1000 carries 1600.
constexpr qint64 kPlanLifetimeSeconds = 600;

// Returns the 32 raw digest bytes, not hex text. The length is passed explicitly because a digest
// may contain zero bytes, which would cut a C string short.
std::string sha256(const std::string& bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), SHA256_DIGEST_LENGTH);
}

// One character in U+4E00 to U+9FFF is enough, so "Hello 中" counts as Chinese, while empty text
// does not.
bool looksChinese(const std::string& text)
{
    return QString::fromStdString(text).contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
}

// Built afresh on each call. The target list and the check in PrepareTranslation both use it, so
// the selection a client picks from the list compares equal there.
tl::TranslationTarget demoTarget()
{
    tl::TranslationTarget target;
    target.mutable_selection()->mutable_local_model()->set_model_id("demo-local-mt");
    target.set_backend(tl::TRANSLATION_BACKEND_KIND_LOCAL_PLUGIN);
    target.set_display_name("本机演示翻译");
    target.set_boundary(brivanta::facade::llm::DATA_PROCESSING_BOUNDARY_LOCAL_DEVICE);
    target.set_configured(true);
    target.set_validation_current_passed(true);
    target.set_installed(true);
    target.set_running(true);
    target.set_selectable(true);
    target.set_supports_auto_detect(true);
    target.set_language_catalog_complete(true);
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{{"en", "英语"}, {"zh", "中文"}, {"ja", "日语"}}) {
        tl::TranslationLanguage* language = target.add_languages();
        language->set_code(code);
        language->set_name(name);
        language->set_supports_source(true);
        language->set_supports_target(true);
    }
    return target;
}

// Keeps whole seconds only; nanos stay 0 and milliseconds are dropped.
google::protobuf::Timestamp stamp(const QDateTime& time)
{
    google::protobuf::Timestamp value;
    value.set_seconds(time.toSecsSinceEpoch());
    return value;
}

// The translated file's path: in the chosen folder, else a "translated" folder beside the input,
// never over an existing file.
QString outputPathFor(const tl::TranslationFileInput& file, const std::string& targetLanguage)
{
    const QFileInfo input(QString::fromStdString(file.file_path()));
    QString folder = QString::fromStdString(file.output().output_dir());
    if (folder.isEmpty()) {
        folder = input.dir().filePath(QStringLiteral("translated"));
    }
    // Creates the folder with any missing parents, so that opening the file later does not fail
    // for lack of it.
    QDir().mkpath(folder);
    // completeBaseName() cuts only the last suffix: "report.v2.txt" into "en" gives
    // "report.v2.en.txt". An input without a suffix gets no trailing dot.
    const QString stem = input.completeBaseName() + QLatin1Char('.') + QString::fromStdString(targetLanguage);
    const QString suffix = input.suffix().isEmpty() ? QString() : QLatin1Char('.') + input.suffix();
    QString path = QDir(folder).filePath(stem + suffix);
    // Counts up until a name is free: "a.en.txt", then "a.en_1.txt", then "a.en_2.txt".
    for (int i = 1; QFileInfo::exists(path); ++i) {
        path = QDir(folder).filePath(stem + QStringLiteral("_%1").arg(i) + suffix);
    }
    return path;
}

} // namespace

RuleTranslationService::RuleTranslationService(std::chrono::milliseconds eventInterval) : eventInterval_(eventInterval) {}

// Depends on nothing but its arguments, so a caller can compute the expected output: "Hi" into
// "en" gives "〔en〕Hi".
std::string RuleTranslationService::ruleTranslation(const std::string& text, const std::string& targetLanguage)
{
    return "〔" + targetLanguage + "〕" + text;
}

grpc::Status RuleTranslationService::ListTranslationTargets(grpc::ServerContext*, const tl::ListTranslationTargetsRequest* request,
    tl::ListTranslationTargetsResponse* response)
{
    *response->mutable_scope() = request->scope();
    *response->add_targets() = demoTarget();
    return grpc::Status::OK;
}

grpc::Status RuleTranslationService::PrepareTranslation(grpc::ServerContext*, const tl::PrepareTranslationRequest* request,
    tl::PreparedTranslation* response)
{
    // Compares the whole selection message, not just the model id, so an extra or missing field
    // also refuses the request. No plan is stored in that case.
    if (!google::protobuf::util::MessageDifferencer::Equals(request->selection(), demoTarget().selection())) {
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
        return grpc::Status::OK;
    }
    std::string content;
    std::uint64_t characters = 0;
    std::uint64_t segments = 0;
    std::string description;
    if (request->has_texts()) {
        for (const auto& item : request->texts().items()) {
            content += item.text();
            // Counts UTF-16 code units, while the byte limits use the UTF-8 size: "中文" is 2
            // characters but 6 bytes, and an emoji outside the basic plane counts as 2 characters.
            characters += static_cast<std::uint64_t>(QString::fromStdString(item.text()).size());
        }
        segments = static_cast<std::uint64_t>(request->texts().items_size());
        description = (request->texts().subtitles() ? "字幕 " : "文本 ") + std::to_string(segments) + " 段";
    } else if (request->has_file()) {
        QFile file(QString::fromStdString(request->file().file_path()));
        if (!file.open(QIODevice::ReadOnly)) {
            response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
            return grpc::Status::OK;
        }
        content = file.readAll().toStdString();
        characters = static_cast<std::uint64_t>(QString::fromStdString(content).size());
        // The whole file counts as one segment here, whatever its number of paragraphs.
        segments = 1;
        description = "文件 " + request->file().file_name();
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::string operationId;
    {
        // Only the counter needs the lock; concurrent calls get distinct ids, and hashing and
        // filling the response happen outside it.
        std::lock_guard lock(mutex_);
        operationId = "demo-op-" + std::to_string(++nextOperation_);
    }
    response->mutable_reference()->set_operation_id(operationId);
    // The operation id is part of the hashed bytes, so two identical requests still get different
    // hashes. ExecuteTranslation compares the id and this hash together.
    response->mutable_reference()->set_terms_sha256(sha256(request->SerializeAsString() + operationId));
    *response->mutable_scope() = request->scope();
    *response->mutable_target() = demoTarget();
    // The file case is tested first. Without a file, texts() yields a default message if unset, so
    // the subtitles flag reads false and the kind is plain texts.
    response->mutable_source()->set_kind(request->has_file() ? tl::TRANSLATION_SOURCE_KIND_FILE
            : request->texts().subtitles()                   ? tl::TRANSLATION_SOURCE_KIND_SUBTITLES
                                                             : tl::TRANSLATION_SOURCE_KIND_TEXTS);
    response->mutable_source()->set_sha256(sha256(content));
    response->mutable_source()->set_input_characters(characters);
    response->mutable_source()->set_input_bytes(content.size());
    response->mutable_source()->set_segments(segments);
    response->mutable_source()->set_description(description);
    response->set_source_language(request->source_language());
    response->set_target_language(request->target_language());
    // One more than the segment count: 3 text items allow 4 requests, a file allows 2.
    response->mutable_limits()->set_max_requests(segments + 1);
    response->mutable_limits()->set_max_input_characters(characters);
    response->mutable_limits()->set_max_input_bytes(content.size());
    *response->mutable_created_at() = stamp(now);
    *response->mutable_expires_at() = stamp(now.addSecs(kPlanLifetimeSeconds));
    response->mutable_billing()->set_requires_text_processing_consent(true);
    response->mutable_billing()->set_notice("演示服务按固定规则翻译，不产生费用。");
    // Copied only if present, so has_file_output() tells a client whether an output file was asked
    // for.
    if (request->has_file() && request->file().has_output()) {
        *response->mutable_file_output() = request->file().output();
    }
    // The plan is stored last, once the response is complete, so another call cannot find it half
    // filled.
    std::lock_guard lock(mutex_);
    plans_[operationId] = Plan{*request, *response, tl::TRANSLATION_OPERATION_STATE_PREPARED};
    return grpc::Status::OK;
}

grpc::Status RuleTranslationService::ExecuteTranslation(grpc::ServerContext* context, const tl::ExecuteTranslationRequest* request,
    grpc::ServerWriter<tl::TranslationEvent>* writer)
{
    Plan plan;
    {
        // Checking for PREPARED and switching to RUNNING happen under one lock, so of two
        // simultaneous calls for the same plan only one starts it. An unknown id, a plan already
        // started or cancelled, a differing reference or an incomplete approval gets a single
        // error event and ends the stream.
        std::lock_guard lock(mutex_);
        const auto found = plans_.find(request->reference().operation_id());
        if (found == plans_.end() || found->second.state != tl::TRANSLATION_OPERATION_STATE_PREPARED
            || !google::protobuf::util::MessageDifferencer::Equals(found->second.prepared.reference(), request->reference())
            || request->approval().decision() != tl::TRANSLATION_APPROVAL_DECISION_ACCEPT || !request->approval().text_processing()) {
            tl::TranslationEvent refused;
            refused.set_operation_id(request->reference().operation_id());
            refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_PERMISSION_DENIED);
            writer->Write(refused);
            return grpc::Status::OK;
        }
        found->second.state = tl::TRANSLATION_OPERATION_STATE_RUNNING;
        // Works on a copy so that the lock is not held while streaming; Get and Cancel can run in
        // between. The references taken below point into this copy, not into the map.
        plan = found->second;
    }
    const std::string& id = plan.prepared.reference().operation_id();
    const std::string& target = plan.request.target_language();
    // Runs before each segment: it waits one interval, then returns false if the client has
    // dropped the call, which ends the stream without a final event. An interval of zero skips the
    // wait but keeps the check.
    const auto pause = [&] {
        if (eventInterval_.count() > 0) {
            std::this_thread::sleep_for(eventInterval_);
        }
        return !context->IsCancelled();
    };
    tl::TranslationEvent started;
    started.set_operation_id(id);
    *started.mutable_started()->mutable_reference() = plan.prepared.reference();
    started.mutable_started()->set_state(tl::TRANSLATION_OPERATION_STATE_RUNNING);
    writer->Write(started);

    // Declared ahead of the branches because the file branch adds its output path and content
    // while it runs; for texts those two fields stay unset.
    tl::TranslationEvent final;
    final.set_operation_id(id);
    std::uint64_t count = 0;
    if (plan.request.has_texts()) {
        for (const auto& item : plan.request.texts().items()) {
            if (!pause()) {
                return grpc::Status::CANCELLED;
            }
            tl::TranslationEvent segment;
            segment.set_operation_id(id);
            segment.mutable_segment()->set_ordinal(item.ordinal());
            segment.mutable_segment()->set_translated_text(ruleTranslation(item.text(), target));
            // A detected language is reported only if the client asked for "auto"; with an
            // explicit source language the field stays empty.
            segment.mutable_segment()->set_detected_source_language(
                plan.request.source_language() == "auto" ? (looksChinese(item.text()) ? "zh" : "en") : "");
            segment.mutable_segment()->set_attempt_id(id + "-" + std::to_string(item.ordinal()));
            writer->Write(segment);
            ++count;
        }
    } else if (plan.request.has_file()) {
        QFile input(QString::fromStdString(plan.request.file().file_path()));
        input.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(input.readAll());
        // Splits at blank lines, including ones that hold only spaces. The pattern swallows
        // several in a row, so "A\n\n\nB" gives two paragraphs, and an empty file gives none.
        const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
        QStringList translated;
        for (const QString& paragraph : paragraphs) {
            if (!pause()) {
                return grpc::Status::CANCELLED;
            }
            const std::string line = ruleTranslation(paragraph.trimmed().toStdString(), target);
            translated.append(QString::fromStdString(line));
            tl::TranslationEvent segment;
            segment.set_operation_id(id);
            // Ordinals for files count from 0, as count is raised only after the segment is
            // written; progress then reports 1 of 2, 2 of 2. Text items keep the ordinal sent by
            // the client.
            segment.mutable_segment()->set_ordinal(count);
            segment.mutable_segment()->set_translated_text(line);
            writer->Write(segment);
            ++count;
            tl::TranslationEvent progress;
            progress.set_operation_id(id);
            progress.mutable_progress()->set_total_segments(static_cast<std::uint64_t>(paragraphs.size()));
            progress.mutable_progress()->set_completed_segments(count);
            writer->Write(progress);
        }
        if (plan.request.file().has_output()) {
            const QString path = outputPathFor(plan.request.file(), target);
            QFile output(path);
            // NewOnly makes the open fail if the file has appeared since outputPathFor looked, so
            // nothing is overwritten. The final event then has no output path but still carries
            // the translated content.
            if (output.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
                output.write(translated.join(QStringLiteral("\n\n")).toUtf8());
                final.mutable_final()->set_output_path(path.toStdString());
            }
        }
        final.mutable_final()->set_translated_content(translated.join(QStringLiteral("\n\n")).toStdString());
    }
    *final.mutable_final()->mutable_operation()->mutable_reference() = plan.prepared.reference();
    final.mutable_final()->mutable_operation()->set_state(tl::TRANSLATION_OPERATION_STATE_COMPLETED);
    final.mutable_final()->mutable_operation()->mutable_usage()->set_request_intents(count);
    final.mutable_final()->set_completed_segments(count);
    {
        // The state changes before the final event is written, so a client that receives it and
        // asks at once already sees COMPLETED.
        std::lock_guard lock(mutex_);
        plans_[id].state = tl::TRANSLATION_OPERATION_STATE_COMPLETED;
    }
    writer->Write(final);
    return grpc::Status::OK;
}

grpc::Status RuleTranslationService::GetTranslationOperation(grpc::ServerContext*, const tl::GetTranslationOperationRequest* request,
    tl::TranslationOperationResponse* response)
{
    // Held to the end because found points into the map, which other calls may change.
    std::lock_guard lock(mutex_);
    const auto found = plans_.find(request->reference().operation_id());
    if (found == plans_.end()) {
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
        return grpc::Status::OK;
    }
    *response->mutable_operation()->mutable_reference() = found->second.prepared.reference();
    response->mutable_operation()->set_state(found->second.state);
    return grpc::Status::OK;
}

grpc::Status RuleTranslationService::CancelTranslation(grpc::ServerContext*, const tl::CancelTranslationRequest* request,
    tl::TranslationOperationResponse* response)
{
    std::lock_guard lock(mutex_);
    const auto found = plans_.find(request->reference().operation_id());
    if (found == plans_.end()) {
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
        return grpc::Status::OK;
    }
    // A completed plan stays completed, and the reply reports the state that results. Cancelling a
    // prepared plan makes a later ExecuteTranslation refuse it, since that needs PREPARED.
    if (found->second.state != tl::TRANSLATION_OPERATION_STATE_COMPLETED) {
        found->second.state = tl::TRANSLATION_OPERATION_STATE_CANCELLED;
    }
    *response->mutable_operation()->mutable_reference() = found->second.prepared.reference();
    response->mutable_operation()->set_state(found->second.state);
    return grpc::Status::OK;
}

grpc::Status RuleTranslationService::DetectLanguage(grpc::ServerContext*, const tl::DetectLanguageRequest* request,
    tl::DetectLanguageResponse* response)
{
    const bool chinese = looksChinese(request->text());
    // Two fixed lists, ordered by falling confidence and each adding up to 1, as in 0.92 + 0.06 +
    // 0.02. The last entry has an empty name, so a client also meets a candidate with only a code.
    const std::vector<std::tuple<const char*, const char*, float>> candidates = chinese
        ? std::vector<std::tuple<const char*, const char*, float>>{{"zh", "中文", 0.92f}, {"ja", "日语", 0.06f}, {"ko", "", 0.02f}}
        : std::vector<std::tuple<const char*, const char*, float>>{{"en", "英语", 0.88f}, {"fr", "法语", 0.07f}, {"de", "", 0.05f}};
    for (const auto& [code, name, confidence] : candidates) {
        tl::DetectedLanguage* language = response->add_detected_languages();
        language->set_language_code(code);
        language->set_name(name);
        language->set_confidence(confidence);
    }
    return grpc::Status::OK;
}

} // namespace tolvane::test
