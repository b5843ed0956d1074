/*
 * Sends the input text to the detection service and turns the reply into a list of candidates or
 * an error message. Each detect() call takes a new generation number, and after the co_await it
 * may change the state only if that number is still the latest and the notifier is neither
 * disposed nor destroyed. The provider at the end builds the notifier from the current scope and
 * service and ties dispose() to its own disposal.
 */
#include "features/translation/state/translation_providers/language_detect_notifier.h"

#include "features/translation/state/translation_providers/translation_text.h"

#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("LanguageDetect"));
    return log;
}

QString detectFailedText(const QString& error)
{
    return translationText(QStringLiteral("translation.error_detect_failed"), QStringLiteral("检测失败: {error}"),
        {{QStringLiteral("error"), error}});
}

} // namespace

LanguageDetectNotifier::LanguageDetectNotifier(std::optional<CapabilityRoutingScope> scope, TranslationFacadeGrpcService* service)
    : scope_(std::move(scope)), service_(service)
{
}

// A suspended detect() holds its own copy of this flag, so it can see that the object is gone
// without reading a member.
LanguageDetectNotifier::~LanguageDetectNotifier()
{
    *alive_ = false;
}

// Earlier results and errors describe the old text, so they go in the same state change that
// brings the new one.
void LanguageDetectNotifier::setInputText(const QString& text)
{
    LanguageDetectState next = state();
    next.inputText = text;
    next.errorMessage.reset();
    next.results.clear();
    setState(std::move(next));
}

QCoro::Task<void> LanguageDetectNotifier::detect()
{
    // Tested before the generation is raised, so a call with blank text does not make a running
    // detection stale.
    if (state().inputText.trimmed().isEmpty()) {
        co_return;
    }
    // A second call overtakes the first: if the first took 2 and the second takes 3, the first
    // reply finds 2 != 3 and is dropped.
    const int generation = ++generation_;
    if (!scope_) {
        LanguageDetectState next = state();
        next.errorMessage = translationText(QStringLiteral("translation.error_scope_unavailable"), QStringLiteral("当前账号和空间尚未就绪"));
        setState(std::move(next));
        co_return;
    }
    {
        LanguageDetectState next = state();
        next.isDetecting = true;
        next.errorMessage.reset();
        next.results.clear();
        setState(std::move(next));
    }
    auto alive = alive_;
    // *alive must come first: disposed_ and generation_ are members and may be read only while the
    // object exists.
    const auto stillCurrent = [this, alive, generation] { return *alive && !disposed_ && generation == generation_; };
    try {
        auto response = co_await service_->detectLanguage(state().inputText, *scope_);
        if (!stillCurrent()) {
            co_return;
        }
        LanguageDetectState next = state();
        next.isDetecting = false;
        // The service can also report a failure inside a normal reply; it ends as a message here,
        // while a thrown one goes through the catch below.
        if (response.has_error()) {
            next.errorMessage = safePublicMessage(response.error());
        } else {
            for (const auto& candidate : response.detected_languages()) {
                const QString code = QString::fromStdString(candidate.language_code());
                const QString name = QString::fromStdString(candidate.name());
                DetectedLanguageResult result;
                result.code = code;
                result.name = name.isEmpty() ? code : name;
                result.confidence = candidate.confidence();
                next.results.append(result);
            }
        }
        setState(std::move(next));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The failure of an overtaken call is dropped without a log line, since the newer call now
        // owns isDetecting and the message.
        if (stillCurrent()) {
            logger().w(QStringLiteral("语言检测失败"));
            LanguageDetectState next = state();
            next.isDetecting = false;
            next.errorMessage = detectFailedText(publicErrorMessage(error));
            setState(std::move(next));
        }
    }
}

const NotifierProvider<LanguageDetectNotifier> languageDetectProvider{
    "languageDetectProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<LanguageDetectNotifier>(
            ref.read(capabilityRoutingScopeProvider), ref.read(translationFacadeServiceProvider));
        // dispose() only sets a flag, which stops a late reply from changing the state while the
        // object still exists.
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&capabilityRoutingScopeProvider, &translationFacadeServiceProvider}};

} // namespace tolvane
