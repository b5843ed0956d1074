#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_progress_indicator.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/output_cards.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/free_output_name.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ConvertNodeAgentPage"));
    return log;
}

QString textOf(SpecText text)
{
    return tolvane::tr(QString::fromLatin1(text.key), QString::fromUtf8(text.fallback));
}

QWidget* headerCard(const QString& glyph, const QString& title, const QString& description)
{
    auto* card = new ConvertHeaderCard(glyph, title, 4);
    card->setObjectName(QStringLiteral("convert_header_card"));
    auto* line = themedLabel(description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    line->setWordWrap(true);
    card->addLine(line);
    return card;
}

}  // namespace

NodeAgentReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error)
{
    NodeAgentReply reply;
    reply.success = success;
    reply.outputFile = QString::fromStdString(outputFile);
    if (error) {
        reply.error = safePublicMessage(*error);
    }
    return reply;
}

NodeAgentPageSpec openNodeAgentPageSpec(const NodeAgentPageOpening& opening, QStringList extensions)
{
    NodeAgentPageSpec spec;
    spec.key = QString::fromLatin1(opening.key);
    spec.title = textOf(opening.title);
    spec.description = textOf(opening.description);
    spec.glyph = QString::fromLatin1(opening.glyph);
    spec.unavailableText = textOf(opening.unavailable);
    spec.extensions = std::move(extensions);
    spec.dropGlyph = QString::fromLatin1(opening.dropGlyph);
    spec.dropTitle = textOf(opening.dropTitle);
    spec.dropSubtitle = textOf(opening.dropSubtitle);
    return spec;
}

void useRunTexts(NodeAgentPageSpec& spec, SpecText start, SpecText busy, const char* startGlyph, SpecText settingsTitle)
{
    spec.startLabel = textOf(start);
    spec.busyLabel = textOf(busy);
    spec.startGlyph = QString::fromLatin1(startGlyph);
    spec.settingsTitle = textOf(settingsTitle);
}

void useConvertRunTexts(NodeAgentPageSpec& spec)
{
    useRunTexts(spec, {"convert_tools.start_convert", "开始转换"}, {"convert_tools.converting", "转换中..."}, "transform",
                {"conversion_settings", "转换设置"});
}

void useFailureTexts(NodeAgentPageSpec& spec, SpecText offline, SpecText fallback, const char* thrownKey,
                     const char* thrownDefault)
{
    spec.offlineText = textOf(offline);
    spec.failureFallback = textOf(fallback);
    spec.thrownKey = QString::fromLatin1(thrownKey);
    spec.thrownDefault = QString::fromUtf8(thrownDefault);
}

void useSuccessTexts(NodeAgentPageSpec& spec, const char* key, const char* cardDefault, const char* feedbackDefault)
{
    spec.successKey = QString::fromLatin1(key);
    spec.successDefault = QString::fromUtf8(cardDefault);
    if (feedbackDefault) {
        spec.successFeedbackDefault = QString::fromUtf8(feedbackDefault);
    }
}

void useAdvancedServiceBehaviour(NodeAgentPageSpec& spec)
{
    spec.offlineWarns = true;
    spec.outputDirInMain = false;
    spec.announce = true;
    spec.measureInputOnStart = true;
    spec.emptyReplyUsesRequestedPath = true;
}

std::optional<qint64> existingFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return std::nullopt;
    }
    return info.size();
}

NodeAgentConvertPage::NodeAgentConvertPage(NodeAgentPageSpec spec, AppFeedbackNotifier& feedback,
                                           std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(spec_.key + QStringLiteral("_page"));
    // Asked when the page opens, so a node agent that came up since shows no stale banner.
    available_ = spec_.channelAvailable && spec_.channelAvailable();

    work_ = new ToolWorkScroll;
    auto* holder = new QWidget;
    settings_ = columnLayout(holder, {0, 0, 0, 0}, 16);
    layout_ = new ToolPageFrame({.title = spec_.title,
                                 .subtitle = QString(),
                                 .glyph = spec_.glyph,
                                 .content = work_,
                                 .settingsPanel = new ToolSettingsPanel(spec_.settingsTitle, {holder}),
                                 .bottomBar = nullptr,
                                 .onBack = std::move(onBack)});
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(layout_);
}

void NodeAgentConvertPage::init()
{
    refreshSettings();
    rebuild();
}

QString NodeAgentConvertPage::successText() const
{
    return tolvane::tr(spec_.successKey, spec_.successDefault);
}

std::optional<QString> NodeAgentConvertPage::successFeedback() const
{
    if (spec_.successFeedbackDefault.isEmpty()) {
        return std::nullopt;
    }
    return tolvane::tr(spec_.successKey, spec_.successFeedbackDefault);
}

QString NodeAgentConvertPage::effectiveOutputDir() const
{
    if (outputDir_) {
        return *outputDir_;
    }
    return selectedFile_ ? QFileInfo(*selectedFile_).path() : QString();
}

QCoro::Task<void> NodeAgentConvertPage::pickFile()
{
    QPointer<NodeAgentConvertPage> self(this);
    auto asking = picker_->pickFiles(spec_.extensions, false, this);
    const QStringList picked = co_await std::move(asking);
    if (!self || picked.isEmpty()) {
        co_return;
    }
    co_await load(picked.first());
}

QCoro::Task<void> NodeAgentConvertPage::handleDroppedFile(QString path)
{
    co_await load(std::move(path));
}

QCoro::Task<void> NodeAgentConvertPage::load(QString path)
{
    selectFile(path, spec_.measureInputOnStart ? std::nullopt : existingFileSize(path));
    co_return;
}

void NodeAgentConvertPage::selectFile(const QString& path, std::optional<qint64> size)
{
    selectedFile_ = path;
    if (!spec_.measureInputOnStart) {
        inputSize_ = size;
    }
    if (!outputDir_) {
        outputDir_ = QFileInfo(path).path();
    }
    succeeded_ = false;
    errorMessage_.reset();
    outputPath_.reset();
    if (!spec_.outputDirInMain) {
        refreshSettings();
    }
    rebuild();
}

void NodeAgentConvertPage::clearFile()
{
    selectedFile_.reset();
    inputSize_.reset();
    outputDir_.reset();
    succeeded_ = false;
    errorMessage_.reset();
    outputPath_.reset();
    outputSize_.reset();
    if (!spec_.outputDirInMain) {
        refreshSettings();
    }
    rebuild();
}

QCoro::Task<void> NodeAgentConvertPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        if (folder.isEmpty()) {
            return;
        }
        outputDir_ = folder;
        if (!spec_.outputDirInMain) {
            refreshSettings();
        }
        rebuild();
    });
}

void NodeAgentConvertPage::fail(const QString& message)
{
    errorMessage_ = message;
    succeeded_ = false;
    if (spec_.announce) {
        feedback_.error(message);
    }
}

QCoro::Task<void> NodeAgentConvertPage::startConvert()
{
    if (!selectedFile_ || converting_) {
        co_return;
    }
    if (!spec_.channelAvailable || !spec_.channelAvailable()) {
        if (spec_.offlineWarns) {
            feedback_.warning(spec_.offlineText);
        } else {
            errorMessage_ = spec_.offlineText;
            succeeded_ = false;
            outputPath_.reset();
            rebuild();
        }
        co_return;
    }
    converting_ = true;
    succeeded_ = false;
    errorMessage_.reset();
    rebuild();

    const QString input = *selectedFile_;
    const QString wanted = wantedOutputPath(input, effectiveOutputDir());
    QPointer<NodeAgentConvertPage> self(this);
    std::exception_ptr error;
    try {
        const std::optional<qint64> measured = spec_.measureInputOnStart ? existingFileSize(input) : std::nullopt;
        auto claiming = claimFreeOutputName(wanted, {input});
        const std::shared_ptr<OutputNameClaim> claim = co_await std::move(claiming);
        if (!self) {
            co_return;
        }
        if (!claim) {
            fail(tolvane::tr(QStringLiteral("feedback.output_exists"), QStringLiteral("输出文件已存在")));
        } else {
            auto sending = send(input, claim->path());
            const NodeAgentReply reply = co_await std::move(sending);
            if (!self) {
                co_return;
            }
            if (reply.success) {
                QString written = reply.outputFile;
                if (written.isEmpty() && spec_.emptyReplyUsesRequestedPath) {
                    written = claim->path();
                }
                outputSize_ = existingFileSize(written);
                outputPath_ = written;
                if (spec_.measureInputOnStart) {
                    inputSize_ = measured;
                }
                succeeded_ = true;
                if (spec_.announce) {
                    if (const std::optional<QString> text = successFeedback()) {
                        feedback_.success(*text);
                    }
                }
            } else {
                fail(reply.error.value_or(spec_.failureFallback));
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (error) {
        logger().e(spec_.key + QStringLiteral(" 转换失败: ") + describeError(error));
        const QString text = spec_.thrownAsPublicMessage ? publicErrorMessage(error) : describeError(error);
        fail(tolvane::tr(spec_.thrownKey, spec_.thrownDefault, {{QStringLiteral("error"), text}}));
    }
    converting_ = false;
    rebuild();
}

QWidget* NodeAgentConvertPage::outputDirectoryCard()
{
    auto* card = outputDirectoryRow(effectiveOutputDir(), [this] { launchGuarded(pickOutputDir()); },
                                    t("convert_tools.change", "更改"), spec_.key + QStringLiteral("_output_dir"));
    return card;
}

void NodeAgentConvertPage::refreshSettings()
{
    clearLayout(settings_);
    for (QWidget* section : settingsSections()) {
        settings_->addWidget(section);
    }
}

void NodeAgentConvertPage::rebuild()
{
    rebuildMain();
    rebuildBottomBar();
}

void NodeAgentConvertPage::rebuildMain()
{
    auto* column = new ToolWorkColumn(false);
    if (!available_) {
        ConvertOutcome banner;
        banner.success = false;
        banner.message = spec_.unavailableText;
        auto* card = convertResultCard(banner);
        card->setObjectName(spec_.key + QStringLiteral("_unavailable"));
        column->addSection(card);
    }
    column->addSection(headerCard(spec_.glyph, spec_.title, spec_.description));

    ToolFileInput::Options drop;
    drop.chosenPath = selectedFile_;
    drop.acceptedTypes = spec_.extensions;
    drop.glyph = spec_.dropGlyph;
    drop.title = spec_.dropTitle;
    drop.subtitle = spec_.dropSubtitle;
    drop.onPickFiles = [this] { launchGuarded(pickFile()); };
    if (selectedFile_) {
        drop.onClear = [this] { clearFile(); };
    }
    drop.key = spec_.key + QStringLiteral("_pick_file");
    column->addSection(ToolFileInput::forOneFile(convertInputOptions(drop, spec_.imagePreview, feedback_),
                                                 [this](const QString& path) { launchGuarded(handleDroppedFile(path)); }));

    if (selectedFile_ && spec_.outputDirInMain) {
        column->addSection(outputDirectoryCard());
    }
    if (selectedFile_ && !converting_ && !succeeded_ && !errorMessage_) {
        if (QWidget* ready = readyCard()) {
            column->addSection(ready);
        }
    }
    if (converting_) {
        column->addSection(new ConvertProgressIndicator(spec_.progress, spec_.progressText));
    }
    // The outcome card keeps the gap of every other card here, not the closer gap of a result.
    if (errorMessage_) {
        ConvertOutcome params;
        params.success = false;
        params.message = *errorMessage_;
        auto* card = convertResultCard(params);
        card->setObjectName(spec_.key + QStringLiteral("_result"));
        column->addSection(card);
    } else if (succeeded_ && outputPath_) {
        ConvertOutcome params;
        params.success = true;
        params.message = successText();
        params.originalSize = inputSize_;
        params.resultSize = outputSize_;
        const QString output = *outputPath_;
        params.onOpenFile = [output] { launchGuarded(FileUtilsService::instance().openFile(output)); };
        params.onOpenFolder = [output] { launchGuarded(FileUtilsService::instance().revealInExplorer(output)); };
        auto* card = convertResultCard(params);
        card->setObjectName(spec_.key + QStringLiteral("_result"));
        column->addSection(card);
    }
    work_->setColumn(column);
}

void NodeAgentConvertPage::rebuildBottomBar()
{
    ToolRunBar::Docked bar;
    bar.label = converting_ ? spec_.busyLabel : spec_.startLabel;
    bar.glyph = spec_.startGlyph;
    bar.isProcessing = converting_;
    if (selectedFile_ && !converting_) {
        bar.onPressed = [this] { launchGuarded(startConvert()); };
    }
    if (selectedFile_) {
        bar.secondaryLabel = tolvane::tr(QStringLiteral("clear"), QStringLiteral("清空"));
        bar.onSecondaryPressed = [this] { clearFile(); };
    }
    bar.key = spec_.key + QStringLiteral("_start");
    layout_->setBottomBar(new ToolRunBar(bar));
}

}  // namespace tolvane
