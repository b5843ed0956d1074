/*
 * Keeps the tab's settings in one state_ object and shows them through a single function, sync().
 * A change from a widget callback or a public setter is stored in state_, and sync() then passes
 * the state to the preview, the style sections, the size and folder rows and the save button.
 * Saving goes through run_, for which prepareRun() turns the current state into a job that has the
 * renderer write the file. Phase changes of the run also end in sync(), so the button follows the
 * run without state of its own.
 */
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_generate_tab.h"

#include "core/i18n/joined_text.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/presentation/pages/code_common/code_file_save.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane {

// The run is created in the initialiser list, before any widget exists. It must not be started
// until the body has finished, because a phase change calls sync(), which dereferences the widgets
// made there.
QrGenerateTab::QrGenerateTab(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      run_(new ToolRun<SavedFile>(codeSaveRunSpec({.start = t("image_tools.qrcode.save_qrcode", "保存二维码"),
                                                   .busy = t("image_tools.qrcode.saving", "保存中..."),
                                                   .doneTitleKey = QStringLiteral("image_tools.qrcode.feedback.saved_title"),
                                                   .doneTitleFallback = QStringLiteral("二维码已保存")},
                                                  feedback, [this] { return prepareRun(); }),
                                  this))
{
    setObjectName(QStringLiteral("qrcode_generate_tab"));
    // The save button is drawn by the phase; the run's onEnd tells each end.
    redrawOnRunPhase(*run_, this, [this] { sync(); });
    preview_ = new QrPreviewCard;
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(ToolPageFrame::sidePanelBody(preview_, buildSettings()));
    // Comes last because sync() uses preview_ and everything buildSettings() creates. It also
    // gives the save button its first text, glyph and enabled state.
    sync();
}

QrLevel QrGenerateTab::effectiveLevel() const
{
    // Derived on each call rather than stored, so the chosen level stays in state_ while a logo
    // overrides it. With M chosen, setting a logo gives H, and removing the logo gives M again.
    return ImageQrcodeRenderService::levelFor(state_.style.errorCorrectionLevel, state_.style.logoPath.has_value());
}

// Creates the controls that sync() later writes to, so it has to run once before the first sync().
// The returned panel holds the sections, while the members keep plain pointers to the parts that
// need updating.
QWidget* QrGenerateTab::buildSettings()
{
    content_ = new QPlainTextEdit(state_.content);
    content_->setObjectName(QStringLiteral("qrcode_content"));
    content_->setPlaceholderText(t("image_tools.qrcode.content_hint", "输入网址、文字或其他内容"));
    content_->setAccessibleName(t("image_tools.qrcode.content_label", "内容"));
    applyInputLook(content_);
    const QFontMetrics metrics(content_->font());
    // Three text lines plus 24 pixels: a line spacing of 16 gives 16 * 3 + 24 = 72. It is measured
    // from the font after the input look is applied, so it has to stay below that call.
    content_->setFixedHeight(metrics.lineSpacing() * 3 + 24);
    // Connected after the editor got its initial text, so building the panel cannot reach sync()
    // while style_, size_ and the others are still null.
    connect(content_, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit also emits textChanged for formatting changes. Comparing the text first
        // avoids encoding the code again when the characters are the same.
        if (content_->toPlainText() != state_.content) {
            state_.content = content_->toPlainText();
            sync();
        }
    });
    auto* chips = new QWidget;
    auto* chipRow = new FlowLayout(8, 8, chips);
    const std::tuple<const char*, const char*, const char*, const char*> templates[] = {
        {"image_tools.qrcode.type_url", "网址", "link", "https://"},
        {"image_tools.qrcode.type_email", "邮箱", "email", "mailto:"},
        {"image_tools.qrcode.type_phone", "电话", "phone", "tel:"},
        {"image_tools.qrcode.type_wifi", "WiFi", "wifi", "WIFI:S:网络名;T:WPA;P:密码;;"},
    };
    // The last part of the key after an underscore names the chip: "image_tools.qrcode.type_url"
    // gives "url" and so "qrcode_template_url". Renaming a translation key therefore renames the
    // object too. The template text is read as UTF-8 because the WiFi one contains Chinese
    // characters, whereas keys and glyph names are plain Latin-1.
    for (const auto& [key, label, glyph, text] : templates) {
        auto* chip = appButton(ButtonVariant::outlined, t(key, label),
                               QStringLiteral("qrcode_template_") + QString::fromLatin1(key).section(u'_', -1));
        setButtonGlyph(chip, QString::fromLatin1(glyph));
        // The handler owns a QString copy of the template, as it runs long after the loop
        // variables are gone. A click replaces the whole content; it does not insert at the
        // cursor.
        connect(chip, &QPushButton::clicked, this, [this, value = QString::fromUtf8(text)] { setContent(value); });
        chipRow->addWidget(chip);
    }
    auto* contentLabel = themedLabel(t("image_tools.qrcode.content_label", "内容"), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    auto* contentSection = new SettingsSection({.title = t("image_tools.qrcode.content", "二维码内容"),
                                                .glyph = QStringLiteral("text_fields"),
                                                .children = {contentLabel, content_, chips},
                                                .key = QStringLiteral("qrcode_content_section")});

    // Must exist before the panel is put together below, which takes its colour, level and logo
    // sections from it. It reports a complete QrStyle on each change, so the handler replaces the
    // stored style as a whole.
    style_ = std::make_unique<QrStyleSections>(QrStyleSetup{.keyPrefix = QStringLiteral("qrcode"),
                                                            .logoTitle = t("image_tools.qrcode.center_logo", "中心 Logo"),
                                                            .logoSizeLabel = t("image_tools.qrcode.logo_size", "Logo大小"),
                                                            .style = state_.style,
                                                            .onChanged = [this](const QrStyle& style) {
                                                                state_.style = style;
                                                                sync();
                                                            },
                                                            .onPickLogo = [this] { launchGuarded(selectLogo()); }});

    // The bounds of 100 to 1000 belong to the slider; setSize() stores what it is given. The
    // slider's double is cut to a whole number of pixels, so 300.7 becomes 300.
    size_ = new SliderSettingTile({.label = t("image_tools.qrcode.image_size", "图片大小"),
                                   .value = double(state_.size),
                                   .min = 100,
                                   .max = 1000,
                                   .unit = QStringLiteral("px"),
                                   .onChanged = [this](double v) { setSize(int(v)); },
                                   .key = QStringLiteral("qrcode_size")});
    // The option values are more than labels: prepareRun() uses the chosen one both as the render
    // format and as the file name's extension.
    auto* format = new SelectSettingTile({.label = t("image_tools.batch_qrcode.output_format", "输出格式"),
                                          .value = state_.outputFormat,
                                          .options = {{QStringLiteral("PNG"), QStringLiteral("png"), {}},
                                                      {QStringLiteral("JPG"), QStringLiteral("jpg"), {}},
                                                      {QStringLiteral("SVG"), QStringLiteral("svg"), {}}},
                                          .onChanged = [this](const QVariant& v) { setOutputFormat(v.toString()); },
                                          .key = QStringLiteral("qrcode_format")});
    folder_ = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("qrcode_output_dir"),
                                  t("image_tools.common.select_output_dir", "选择输出目录"), FolderCheckMark::whenChosen);
    // Created without a text, since sync() chooses between the start and busy wording.
    save_ = appButton(ButtonVariant::filled, {}, QStringLiteral("qrcode_save"));
    connect(save_, &QPushButton::clicked, this, [this] { saveQRCode(); });
    auto* outputSection = new SettingsSection({.title = t("image_tools.common.output_settings", "输出设置"),
                                               .glyph = QStringLiteral("output"),
                                               .children = {size_, format, folder_}});

    auto* panel = new ToolSettingsPanel(t("image_tools.qrcode.settings_title", "二维码设置"),
                                    {contentSection, style_->colours(), style_->level(), style_->logo(), outputSection});
    panel->setObjectName(QStringLiteral("qrcode_settings_panel"));
    // In sight under the options, however far they run.
    panel->setFoot(save_);
    return panel;
}

// Writes state_ out to the widgets. It runs after each stored change and on run phases, so it
// should stay cheap and must not start anything itself. A new control that mirrors state_ needs
// its line here.
void QrGenerateTab::sync()
{
    // The preview gets effectiveLevel() and not the chosen level, so that a logo shows the denser
    // code that goes with H.
    preview_->setInput({state_.content, effectiveLevel(), state_.style.foregroundColor, state_.style.backgroundColor, state_.style.logoPath,
                        state_.style.logoSizeRatio});
    style_->show(state_.style);
    size_->setValue(state_.size);
    folder_->setPlace(state_.outputDir);
    save_->setText(textInForce(isSaving() ? run_->texts().busy : run_->texts().start));
    setButtonGlyph(save_, isSaving() ? QStringLiteral("hourglass_empty") : QStringLiteral("save"));
    // Two conditions have to hold: there is content to encode, and the run can start. Deleting the
    // last character disables the button at once, because the text handler calls sync().
    save_->setEnabled(!state_.content.isEmpty() && run_->status().canStart());
}

void QrGenerateTab::setContent(const QString& content)
{
    // state_.content is not written here. The textChanged handler does it during this call, so the
    // state and the preview are already up to date when it returns, and the state holds the text
    // as the editor gives it back.
    content_->setPlainText(content);
    content_->moveCursor(QTextCursor::End);
}

void QrGenerateTab::setSize(int size)
{
    state_.size = size;
    sync();
}

void QrGenerateTab::setLevel(const QString& level)
{
    // With a logo set the request is dropped, not remembered: the level chosen before the logo
    // stays and applies again once the logo is removed.
    if (state_.style.logoPath) {
        return;
    }
    state_.style.errorCorrectionLevel = level;
    sync();
}

void QrGenerateTab::setColors(QColor foreground, QColor background)
{
    // Both colours are stored before the one sync(), so the preview is never given a new
    // foreground with the old background.
    state_.style.foregroundColor = foreground;
    state_.style.backgroundColor = background;
    sync();
}

void QrGenerateTab::setLogoPath(std::optional<QString> path)
{
    // An empty optional removes the logo. The error correction level is left alone, which lets
    // effectiveLevel() fall back to the user's choice.
    state_.style.logoPath = std::move(path);
    sync();
}

void QrGenerateTab::setOutputFormat(const QString& format)
{
    state_.outputFormat = format;
    sync();
}

QCoro::Task<void> QrGenerateTab::selectLogo()
{
    // Not a coroutine itself: it hands on the task from pickFileInto, and the caller has to launch
    // or await it. The picked path goes through setLogoPath(), the same way as a path set from
    // code.
    return pickFileInto(picker_, this, {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
                        [this](const QString& path) { setLogoPath(path); });
}

QCoro::Task<void> QrGenerateTab::selectOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) { takeOutputDir(folder); });
}

void QrGenerateTab::takeOutputDir(const QString& folder)
{
    // Shared by the folder row and the save job, so a folder taken during a save also appears in
    // the row and is used for the next one.
    state_.outputDir = folder;
    sync();
}

// Gives the run its job, or nullopt when there is nothing to save. The empty check is needed
// besides the disabled button because saveQRCode() is public and can be called directly.
std::optional<ToolRunJob<SavedFile>> QrGenerateTab::prepareRun()
{
    if (state_.content.isEmpty()) {
        feedback_.warning(t("image_tools.qrcode.feedback.enter_content", "请输入二维码内容"));
        return std::nullopt;
    }
    // A copy of the settings at this moment. The job captures it by value, so later edits in the
    // tab do not reach a file already being written.
    const QrRenderRequest request{.content = state_.content,
                                  .size = state_.size,
                                  .errorCorrectionLevel = state_.style.errorCorrectionLevel,
                                  .foregroundColor = state_.style.foregroundColor,
                                  .backgroundColor = state_.style.backgroundColor,
                                  .logoPath = state_.style.logoPath,
                                  .logoSizeRatio = state_.style.logoSizeRatio,
                                  .format = state_.outputFormat};
    // The time in milliseconds keeps successive saves apart: at 1700000000000 with png the name is
    // "qrcode_1700000000000.png".
    const QString name = QStringLiteral("qrcode_%1.%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(state_.outputFormat);
    return codeSaveJob(picker_, this, state_.outputDir, [this](const QString& folder) { takeOutputDir(folder); },
                       [request, name](QString folder) {
                           // Runs with the folder the job passes in, not with state_.outputDir,
                           // since the folder may be settled only after the job was made. It
                           // touches just the captured copies and no member of the tab.
                           return ImageQrcodeRenderService::instance().renderFile(
                               request, codeFilePathIn(folder, request.format, QStringLiteral("qrcode"), name));
                       });
}

}  // namespace tolvane
