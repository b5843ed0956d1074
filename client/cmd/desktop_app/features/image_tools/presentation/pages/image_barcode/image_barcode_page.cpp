/*
 * Ties the settings controls, the live preview and the save run of a single barcode to one struct,
 * state_. Changes are written to state_ and followed by sync(), which pushes the whole state back
 * into controls, preview and save button. A refusal by the encoder returns from the preview
 * through setBarcodeError and keeps saving closed until the content or the type changes. A save
 * starts in prepareRun, which copies the state into a request that is drawn and written on a
 * worker.
 */
#include "features/image_tools/presentation/pages/image_barcode/image_barcode_page.h"

#include "features/image_tools/presentation/pages/code_common/code_file_save.h"
#include "features/image_tools/presentation/pages/image_barcode/barcode_setting_parts.h"
#include "core/i18n/joined_text.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/services/code/image_barcode_service.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

ImageBarcodePage::ImageBarcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      picker_(std::move(picker)),
      run_(new ToolRun<SavedFile>(codeSaveRunSpec({.start = t("image_tools.barcode.save_barcode", "保存条形码"),
                                                   .busy = t("image_tools.barcode.saving", "保存中..."),
                                                   .doneTitleKey = QStringLiteral("image_tools.barcode.saved"),
                                                   .doneTitleFallback = QStringLiteral("条形码已保存")},
                                                  feedback, [this] { return prepareRun(); }),
                                  this))
{
    setObjectName(QStringLiteral("image_barcode_page"));
    // The save button is drawn by the phase; the run's onEnd tells each end.
    redrawOnRunPhase(*run_, this, [this] { sync(); });
    // The fields of a braced list are evaluated in order, so the preview exists before
    // buildSettings connects the callbacks that reach sync().
    auto* frame = ToolPageFrame::fill(this, {.title = t("image_tools.barcode.title", "条形码工具"),
                                             .subtitle = t("image_tools.barcode.subtitle", "生成常用一维条形码"),
                                             .glyph = QStringLiteral("view_week"),
                                             .content = buildPreviewPane(),
                                             .settingsPanel = buildSettings(),
                                             .onBack = std::move(onBack)});
    frame->followRun(*run_);
    // The first fill. sync() touches widgets of both panes, so it must not be called before the
    // two builders are done.
    sync();
}

QWidget* ImageBarcodePage::buildPreviewPane()
{
    auto* pane = new QWidget;
    auto* column = columnLayout(pane, {16, 16, 16, 16}, 12);
    QPointer<ImageBarcodePage> self(this);
    // The preview calls this a turn after it found the refusal, so the page is checked before use.
    preview_ = new BarcodePreviewCard([self](const QString& message) {
        if (self) {
            self->setBarcodeError(message);
        }
    });
    column->addStretch();
    column->addWidget(preview_, 0, Qt::AlignHCenter);
    sizeLine_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("barcode_size_line"));
    sizeLine_->setAlignment(Qt::AlignHCenter);
    column->addWidget(sizeLine_);
    column->addStretch();
    return pane;
}

QWidget* ImageBarcodePage::buildSettings()
{
    // The text is given before textChanged is connected, so filling the field does not start a
    // sync() while the other widgets are still missing.
    content_ = new QLineEdit(state_.content);
    content_->setObjectName(QStringLiteral("barcode_content"));
    content_->setAccessibleName(t("image_tools.qrcode.content_label", "内容"));
    applyInputLook(content_);
    connect(content_, &QLineEdit::textChanged, this, [this](const QString& text) {
        state_.content = text;
        // The stored refusal was about the old text. Left in place, it would keep the preview from
        // encoding the new one and the save button closed.
        state_.barcodeError.reset();
        sync();
    });
    auto* contentLabel = themedLabel(t("image_tools.qrcode.content_label", "内容"), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    description_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("barcode_description"));
    auto* contentSection = new SettingsSection({.title = t("image_tools.barcode.content", "条形码内容"),
                                                .glyph = QStringLiteral("text_fields"),
                                                .children = {contentLabel, content_, description_}});

    type_ = new SelectSettingTile({.label = t("image_tools.barcode.type_label", "类型"),
                                   .value = state_.barcodeType,
                                   .options = barcodeTypeOptions(),
                                   .onChanged = [this](const QVariant& v) { setBarcodeType(v.toString()); },
                                   .key = QStringLiteral("barcode_type")});
    auto* typeSection = new SettingsSection({.title = t("image_tools.barcode.type", "条形码类型"),
                                             .glyph = QStringLiteral("category"),
                                             .children = {type_}});

    // The callback brings a whole look, not a single value, so it can replace state_.look
    // outright.
    look_ = std::make_unique<BarcodeLookSections>(QStringLiteral("barcode"), state_.look, [this](const BarcodeLook& look) {
        state_.look = look;
        sync();
    });

    format_ = new SelectSettingTile({.label = t("image_tools.batch_qrcode.output_format", "输出格式"),
                                     .value = state_.outputFormat,
                                     .options = {{QStringLiteral("PNG"), QStringLiteral("png"), {}},
                                                 {QStringLiteral("JPG"), QStringLiteral("jpg"), {}}},
                                     .onChanged = [this](const QVariant& v) { setOutputFormat(v.toString()); },
                                     .key = QStringLiteral("barcode_format")});
    folder_ = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("barcode_output_dir"),
                                  t("image_tools.common.select_output_dir_empty", "选择输出目录"),
                                  FolderCheckMark::whenChosen);
    // Made without a label; sync() writes the start or busy text of the run.
    save_ = appButton(ButtonVariant::filled, {}, QStringLiteral("barcode_save"));
    saveIcon_ = new ButtonBusyIcon(save_, AppIcon::save);
    connect(save_, &QPushButton::clicked, this, [this] { saveBarcode(); });
    auto* outputSection = new SettingsSection({.title = t("image_tools.common.output_settings", "输出设置"),
                                               .glyph = QStringLiteral("output"),
                                               .children = {format_, folder_}});

    auto* panel = new ToolSettingsPanel(t("image_tools.barcode.settings_title", "条形码设置"),
                                    {contentSection, typeSection, look_->size(), look_->style(), outputSection});
    panel->setObjectName(QStringLiteral("barcode_settings_panel"));
    // In sight under the options, however far they run.
    panel->setFoot(save_);
    return panel;
}

// Pushes everything rather than what changed, so a setter need not know which widgets depend on
// its value. Refused content takes two passes: in the first the preview encodes, fails and shows
// its own error; a turn later setBarcodeError stores the message and calls this again, and that
// pass hides the size line and closes the save.
void ImageBarcodePage::sync()
{
    preview_->setInput({.content = state_.content,
                        .type = state_.barcodeType,
                        .width = state_.look.width,
                        .height = state_.look.height,
                        .foreground = state_.look.foregroundColor,
                        .background = state_.look.backgroundColor,
                        .showText = state_.look.showText,
                        .error = state_.barcodeError});
    // Knows only the stored error; a refusal found by the setInput call above counts from the next
    // pass on.
    const bool showsCode = !state_.content.isEmpty() && !state_.barcodeError;
    sizeLine_->setText(QStringLiteral("%1 × %2 px").arg(state_.look.width).arg(state_.look.height));
    sizeLine_->setVisible(showsCode);
    content_->setPlaceholderText(barcodeHint(state_.barcodeType));
    description_->setText(barcodeDescription(state_.barcodeType));
    type_->setValue(state_.barcodeType);
    look_->show(state_.look);
    format_->setValue(state_.outputFormat);
    folder_->setPlace(state_.outputDir);
    save_->setText(textInForce(isSaving() ? run_->texts().busy : run_->texts().start));
    saveIcon_->setBusy(isSaving());
    // Three conditions: something to encode, no stored refusal, and a run that can start.
    // prepareRun checks the first two again.
    save_->setEnabled(!state_.content.isEmpty() && !state_.barcodeError && run_->status().canStart());
}

// Replaces the content, typed text included, with the sample of the new type, since what suits one
// type may not suit another: the ten digits "1234567890" are too few for EAN-13. A type not in the
// table keeps the content.
void ImageBarcodePage::setBarcodeType(const QString& type)
{
    state_.barcodeType = type;
    state_.barcodeError.reset();
    const BarcodeType* entry = barcodeTypeFor(type);
    const QString content = entry ? QString::fromLatin1(entry->defaultContent) : state_.content;
    state_.content = content;
    {
        // setText would fire textChanged and run sync() a second time. With the signal blocked,
        // state_.content has to be set by hand, as above; the inner scope lifts the block before
        // sync().
        const QSignalBlocker quiet(content_);
        content_->setText(content);
    }
    sync();
}

// Takes both colours together, so the preview is laid out once for the pair.
void ImageBarcodePage::setColors(QColor foreground, QColor background)
{
    state_.look.foregroundColor = foreground;
    state_.look.backgroundColor = background;
    sync();
}

void ImageBarcodePage::setShowText(bool show)
{
    state_.look.showText = show;
    sync();
}

void ImageBarcodePage::setOutputFormat(const QString& format)
{
    state_.outputFormat = format;
    sync();
}

void ImageBarcodePage::setOutputDir(const QString& folder)
{
    state_.outputDir = folder;
    sync();
}

void ImageBarcodePage::setBarcodeError(const QString& message)
{
    // A repeated message ends here without another redraw. An unset error equals no message, so
    // the first refusal gets through even if its text is empty.
    if (state_.barcodeError == message) {
        return;
    }
    state_.barcodeError = message;
    sync();
}

QCoro::Task<void> ImageBarcodePage::selectOutputDir()
{
    // Not a coroutine itself: it passes on the picker's task. The folder arrives through
    // setOutputDir, so the folder row is redrawn with it.
    return pickFolderInto(picker_, this, [this](const QString& folder) { setOutputDir(folder); });
}

std::optional<ToolRunJob<SavedFile>> ImageBarcodePage::prepareRun()
{
    // The button is closed in these cases, but saveBarcode() can be called without it. Returning
    // no job keeps the run from starting.
    if (state_.content.isEmpty() || state_.barcodeError) {
        return std::nullopt;
    }
    // A copy of the settings, captured by value below; edits made while the save runs change
    // state_ but not this request.
    const BarcodeRequest request{.content = state_.content,
                                 .type = state_.barcodeType,
                                 .width = state_.look.width,
                                 .height = state_.look.height,
                                 .foregroundColor = state_.look.foregroundColor,
                                 .backgroundColor = state_.look.backgroundColor,
                                 .showText = state_.look.showText,
                                 .format = state_.outputFormat};
    // The milliseconds keep the names of successive saves apart: Code128 as PNG at millisecond
    // 5000 gives "barcode_Code128_5000.png". The name is fixed here, before the folder is known.
    const QString name =
        QStringLiteral("barcode_%1_%2.%3").arg(state_.barcodeType).arg(QDateTime::currentMSecsSinceEpoch()).arg(state_.outputFormat);
    return codeSaveJob(picker_, this, state_.outputDir, [this](const QString& folder) { setOutputDir(folder); },
                       [request, name](QString folder) {
                           const QString path = codeFilePathIn(folder, request.format, QStringLiteral("barcode"), name);
                           // Drawing and writing both happen off the interface thread, which keeps
                           // the page responsive. Widgets may not be touched from there, so the
                           // lambda holds plain values.
                           return runOnWorker([request, path] {
                               return SafeOutputFile::writeBytes(path, ImageBarcodeService::instance().renderBarcode(request));
                           });
                       });
}

}  // namespace tolvane
