/*
 * Collects the settings of a new voice project and turns them into one request. Every input writes
 * to draft_, which outlives the widgets of the source section, so rebuildSource can throw that
 * section away and recreate it from the draft after a change of mode, splitter, file or provider
 * list. The name and output fields are built once and stay. Rebuilds that start from a splitter
 * row or from the provider subscription are queued, because they replace the very thing that is
 * calling. create checks the draft, closes the dialog and then passes the request on.
 */
#include "features/voice_production/presentation/pages/creation/create_project_dialog.h"

#include "features/voice_production/presentation/pages/voice_workbench_providers.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/translation/presentation/widgets/translation_file_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {

const ColorFn errorColour = [](const ThemeData& t) { return t.colorScheme.error; };

// A field with a folder button at its end.
QWidget* fieldWithPicker(ThemedTextField* field, const QString& tip, const QString& key, QToolButton** button)
{
    // The box has no parent until the caller adds it to a layout. The button is handed back
    // through the last parameter because only the caller knows what a click should pick.
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0});
    row->addWidget(field, 1);
    *button = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"), tip, key);
    row->addWidget(*button);
    return box;
}

// The radio, label and two-line description of one splitter; the whole row chooses it.
class SplitterRow : public QWidget {
public:
    // The row does not keep the choice: chosen sets the mark once, a click is only reported
    // through choose, and the owner answers by building new rows.
    SplitterRow(SplitterMode mode, bool chosen, std::function<void()> choose) : choose_(std::move(choose))
    {
        // One value serves as the end of the object name and of the translation key; with _desc
        // added, the key also finds the description.
        const QString member = wireValue(mode);
        setObjectName(QStringLiteral("voice_create_splitter_") + member);
        setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, {0, 4, 0, 4});
        auto* radio = new QRadioButton;
        radio->setChecked(chosen);
        // Each radio has its own row as parent, so Qt does not treat the rows as one exclusive
        // group. The marks are put right by the rebuild that follows a choice.
        connect(radio, &QRadioButton::clicked, this, [this] { choose_(); });
        row->addWidget(radio, 0, Qt::AlignTop);
        auto* column = columnLayout(2);
        const QString key = QStringLiteral("novel.splitter_mode.") + member;
        const QString name = tolvane::tr(key, label(mode));
        // The radio has no text of its own: a screen reader names it after the row's label.
        radio->setAccessibleName(name);
        column->addWidget(themedLabel(name, styleLook(&TextTheme::bodyMedium, onSurface())));
        column->addWidget(themedElidedLabel(tolvane::tr(key + QStringLiteral("_desc"), description(mode)), 2,
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        row->addLayout(column, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QWidget::mouseReleaseEvent(event);
        // The left button must be released inside the row, so dragging off it before letting go
        // cancels the choice, as with an ordinary button. A click on the radio itself is consumed
        // there and arrives through its clicked signal instead.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            choose_();
        }
    }

private:
    std::function<void()> choose_;
};
} // namespace

// Carries the widgets from buildParts to the constructor. They have to exist before the dialog
// does, because the base class takes frame, with the content and buttons in it, in the initialiser
// list. The pointers do not own anything.
struct CreateProjectDialog::Parts {
    ResponsiveDialogSettings frame;
    ThemedTextField* name = nullptr;
    QPushButton* fileSegment = nullptr;
    QPushButton* manualSegment = nullptr;
    QVBoxLayout* source = nullptr;
    ThemedTextField* output = nullptr;
    QToolButton* outputPicker = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* create = nullptr;
};

// Static, since it runs before there is a dialog; connecting the signals is therefore left to the
// constructor.
CreateProjectDialog::Parts CreateProjectDialog::buildParts()
{
    Parts parts;
    const QString title = t("novel.create_project_title", "新建配音项目");
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    parts.name = new ThemedTextField(t("novel.project_name", "项目名称"), QStringLiteral("voice_create_name"));
    parts.name->lineEdit()->setPlaceholderText(t("novel.project_name_hint", "留空则自动使用文件名"));
    column->addWidget(parts.name);

    auto* segments = rowLayout(0);
    parts.fileSegment = appButton(ButtonVariant::filterChip, t("novel.import_file", "导入文件"), QStringLiteral("voice_create_mode_file"));
    setButtonGlyph(parts.fileSegment, QStringLiteral("upload_file"));
    parts.manualSegment = appButton(ButtonVariant::filterChip, t("novel.manual_create", "手动编写"), QStringLiteral("voice_create_mode_manual"));
    setButtonGlyph(parts.manualSegment, QStringLiteral("edit_note"));
    for (auto* segment : {parts.fileSegment, parts.manualSegment}) {
        segment->setCheckable(true);
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    column->addLayout(segments);

    // This container stays for the life of the dialog and only its layout is emptied and refilled,
    // so the section keeps its place between the mode buttons and the output field.
    auto* source = new QWidget;
    parts.source = new QVBoxLayout(source);
    parts.source->setContentsMargins(0, 0, 0, 0);
    parts.source->setSpacing(8);
    column->addWidget(source);

    parts.output = new ThemedTextField(t("novel.output_dir_optional", "音频输出目录（可选）"), QStringLiteral("voice_create_output"));
    parts.output->lineEdit()->setPlaceholderText(t("novel.output_dir_hint", "不填则自动生成"));
    column->addWidget(fieldWithPicker(parts.output, t("novel.select_dir", "选择目录"), QStringLiteral("voice_create_pick_output"),
        &parts.outputPicker));

    parts.cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("voice_create_cancel"));
    parts.create = appButton(ButtonVariant::filled, t("common.create", "创建"), QStringLiteral("voice_create_confirm"));
    parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.create}, {.scrollable = true});
    return parts;
}

CreateProjectDialog* CreateProjectDialog::open(QWidget* parent, ProviderContainer& scope, OnCreate onCreate)
{
    // Returns without waiting for an answer: a creation is reported only through onCreate, and
    // cancelling calls nothing.
    return openDeletingOnClose(new CreateProjectDialog(parent, scope, std::move(onCreate), buildParts()));
}

CreateProjectDialog::CreateProjectDialog(QWidget* parent, ProviderContainer& scope, OnCreate onCreate, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , onCreate_(std::move(onCreate))
    , fileSegment_(parts.fileSegment)
    , manualSegment_(parts.manualSegment)
    , source_(parts.source)
    , nameField_(parts.name->lineEdit())
    , outputField_(parts.output->lineEdit())
{
    setObjectName(QStringLiteral("voice_create_project_dialog"));
    // textChanged is also sent for setText, so a name or folder filled in by a picker reaches the
    // draft by the same path as a typed one.
    connect(parts.name->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& name) { draft_.name = name; });
    connect(parts.output->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& dir) { draft_.outputDir = dir; });
    connect(fileSegment_, &QPushButton::clicked, this, [this] { setManual(false); });
    connect(manualSegment_, &QPushButton::clicked, this, [this] { setManual(true); });
    connect(parts.outputPicker, &QToolButton::clicked, this, &CreateProjectDialog::pickOutputDir);
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts.create, &QPushButton::clicked, this, &CreateProjectDialog::create);
    // Brings the draft, the two mode buttons and the source section into agreement before the
    // dialog is first shown.
    setManual(false);
}

void CreateProjectDialog::setManual(bool manual)
{
    draft_.manual = manual;
    // Both marks are set by hand because a click toggles a checkable button before its handler
    // runs: clicking the active mode again would otherwise leave neither of them checked.
    fileSegment_->setChecked(!manual);
    manualSegment_->setChecked(manual);
    rebuildSource();
}

void CreateProjectDialog::chooseSplitter(SplitterMode mode)
{
    // The draft comes first, since it may also drop the provider, and the rebuild reads both the
    // splitter and the provider from it.
    draft_.chooseSplitter(mode);
    rebuildSource();
}

void CreateProjectDialog::rebuildSource()
{
    // Ends the watch on the old provider list, so that a section without a provider selector is
    // not rebuilt by it. providerSelector sets a new one where it is needed.
    providersWatch_ = {};
    clearLayout(source_);
    if (draft_.manual) {
        auto* hint = new TintedBox([](const ThemeData& t) {
            QColor c = t.colorScheme.primary;
            c.setAlphaF(0.08);
            return c;
        }, 8);
        hint->setObjectName(QStringLiteral("voice_create_manual_hint"));
        auto* row = rowLayout(hint, {12, 10, 12, 10});
        row->addWidget(glyphLabel(QStringLiteral("info_outline"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }), 0, Qt::AlignTop);
        auto* message = themedLabel(t("novel.manual_mode_hint", "手动模式将创建一个包含空白第一章的项目，可直接在编辑器中添加台词。"),
            styleLook(&TextTheme::bodySmall, onSurface()));
        message->setWordWrap(true);
        row->addWidget(message, 1);
        source_->addWidget(hint);
        return;
    }
    auto* file = new ThemedTextField(t("novel.file_path_label", "小说文件路径"), QStringLiteral("voice_create_file"));
    file->lineEdit()->setPlaceholderText(t("novel.file_path_hint", "选择 .txt / .epub / .pdf / .docx"));
    file->lineEdit()->setText(draft_.filePath);
    // Connected after the text is restored, and to textEdited, so only the user's typing writes
    // here. A typed path is stored as it is: unlike a picked file it neither fills in the name nor
    // changes the splitter.
    connect(file->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& path) { draft_.filePath = path; });
    QToolButton* picker = nullptr;
    source_->addWidget(fieldWithPicker(file, t("novel.select_file", "选择文件"), QStringLiteral("voice_create_pick_file"), &picker));
    connect(picker, &QToolButton::clicked, this, &CreateProjectDialog::pickFile);

    source_->addWidget(themedLabel(t("novel.splitter_mode_label", "章节拆分模式"), styleLook(&TextTheme::titleSmall, onSurface())));
    for (const SplitterMode mode : kSplitterModes) {
        source_->addWidget(new SplitterRow(mode, mode == draft_.splitter, [this, mode] {
            // Later: the row's own radio is among the widgets the rebuild replaces.
            QMetaObject::invokeMethod(this, [this, mode] { chooseSplitter(mode); }, Qt::QueuedConnection);
        }));
    }
    // Besides building the widget, providerSelector sets providersWatch_, so it has to run after
    // the reset at the top of this method.
    if (needsProvider(draft_.splitter)) {
        source_->addWidget(providerSelector());
    }
    auto* autoSplit = new QWidget;
    auto* row = rowLayout(autoSplit, {0, 0, 0, 0});
    const QString autoSplitName = t("novel.auto_split_label", "创建后自动拆分");
    row->addWidget(themedLabel(autoSplitName, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(QStringLiteral("voice_create_auto_split"));
    toggle->setAccessibleName(autoSplitName);
    toggle->setChecked(draft_.autoSplit);
    // No rebuild is needed, as nothing else in the section depends on this switch. The draft keeps
    // its value for the next rebuild.
    connect(toggle, &AppSwitch::toggled, this, [this](bool on) { draft_.autoSplit = on; });
    row->addWidget(toggle);
    source_->addWidget(autoSplit);
}

// Shows the provider list in one of four ways: a busy bar, a failure, a note that none is
// configured, or a choice. In each case it also subscribes to the list, so the section is rebuilt
// when the list reports a change.
QWidget* CreateProjectDialog::providerSelector()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("voice_create_provider"));
    auto* column = columnLayout(box, {0, 0, 0, 0});
    // Called only for splitters that need a provider, so whatever is not vlm is served from the
    // llm list.
    const auto capability = draft_.splitter == SplitterMode::vlm ? ProviderCapability::vlm : ProviderCapability::llm;
    const auto& providers = scope_.read(aiProvidersByCapabilityProvider(capability)).state();
    // A reload that still holds an earlier value does not stop here, so the choice stays on screen
    // instead of giving way to the bar.
    if (providers.isLoading() && !providers.hasValue()) {
        auto* bar = new QProgressBar;
        // Equal limits make Qt draw a busy bar without a percentage, as the length of the load is
        // unknown.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(4);
        column->addWidget(bar);
    } else if (providers.error()) {
        const QString message = tolvane::tr(QStringLiteral("novel.load_provider_failed"), QStringLiteral("加载 Provider 失败: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(providers.error())}});
        auto* failure = themedLabel(message, styleLook(&TextTheme::bodySmall, errorColour));
        failure->setWordWrap(true);
        column->addWidget(failure);
    } else if (!providers.hasValue() || providers.value().isEmpty()) {
        // Reached for an empty list and also for a state that has neither a value nor an error and
        // is not loading.
        column->addWidget(themedLabel(t("novel.no_ai_provider", "未配置 AI Provider，请先在设置中添加"), styleLook(&TextTheme::bodySmall, errorColour)));
    } else {
        column->addWidget(themedLabel(t("novel.select_ai_provider", "选择 AI Provider"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("voice_create_provider_choice"));
        for (const auto& provider : providers.value()) {
            // The id travels as item data, so two providers with the same name stay distinct.
            choice->addItem(provider.name, provider.providerId);
        }
        // QComboBox selects the first item added to it. Setting -1 undoes that while nothing has
        // been chosen, so the box does not show a provider the draft lacks and creationWarning can
        // still ask for one.
        choice->setCurrentIndex(draft_.providerId ? choice->findData(*draft_.providerId) : -1);
        // activated is sent for the user's own choice only, so filling the box or restoring its
        // index leaves the draft alone.
        connect(choice, &QComboBox::activated, this, [this, choice](int index) { draft_.providerId = choice->itemData(index).toString(); });
        column->addWidget(choice);
    }
    // Watches the same capability that was read above; the assignment replaces any earlier
    // subscription.
    providersWatch_ = scope_.listen(aiProvidersByCapabilityProvider(capability), this, [this] {
        // Queued because the rebuild resets providersWatch_, the subscription whose callback is
        // running at this moment. With the dialog as context, Qt drops the call if the dialog is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this] { rebuildSource(); }, Qt::QueuedConnection);
    });
    return box;
}

void CreateProjectDialog::pickFile()
{
    launchGuarded(this,
        pickTranslationFiles(this, t("novel.select_file", "选择文件"),
            {QStringLiteral("txt"), QStringLiteral("epub"), QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("doc")}, false),
        [this](QStringList files) {
            // An empty list or an empty first path leaves the draft as it was. Only the first file
            // is ever used.
            if (files.isEmpty() || files.first().isEmpty()) {
                return;
            }
            draft_.takeFile(files.first());
            // takeFile may have derived a name and switched the splitter, so the name field and
            // the section are both refreshed from the draft. The field's handler then writes the
            // same name back, which changes nothing.
            nameField_->setText(draft_.name);
            rebuildSource();
        });
}

void CreateProjectDialog::pickOutputDir()
{
    launchGuarded(this, pickTranslationFolder(this, t("novel.select_dir", "选择目录")), [this](std::optional<QString> folder) {
        if (!folder) {
            return;
        }
        // Goes through the field, whose textChanged handler puts the folder in the draft.
        outputField_->setText(*folder);
        // There may be no bookmark service, and the folder is then used without one. The saving is
        // launched separately, so the dialog does not wait for it.
        if (auto bookmarks = scope_.read(voiceBookmarkServiceProvider)) {
            launchGuarded(bookmarks->createAndSave(*folder));
        }
    });
}

void CreateProjectDialog::create()
{
    if (const auto warning = creationWarning(draft_)) {
        ScaffoldMessengerX::showWarning(this, *warning);
        return;
    }
    // The request is a value built before the dialog answers, so later changes to the draft cannot
    // reach it. The callback runs last and may be empty.
    const ProjectCreation request = creationRequest(draft_);
    finishWith(true);
    if (onCreate_) {
        onCreate_(request);
    }
}

} // namespace tolvane::voice_production
