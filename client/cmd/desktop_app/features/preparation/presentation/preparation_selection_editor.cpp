/*
 * Lets the user edit a preparation selection through task chips, language fields, voice chips and
 * a check box. Each user action edits a copy of the current selection and passes it to the
 * callback; the editor's own selection changes only when the owner hands one back through
 * setSelection. That method also decides which sections are visible and blocks signals while it
 * sets the controls, so data runs in a circle without feeding itself.
 */
#include "features/preparation/presentation/preparation_selection_editor.h"

#include "core/widgets/input/app_buttons.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/input/input_look.h"
#include "features/preparation/domain/preparation_request.h"
#include "features/preparation/presentation/preparation_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kChipSpacing = 8;
constexpr int kChipRunSpacing = 4;
constexpr int kSelectionSectionGap = 12;
constexpr int kOutputGap = 8;

QPushButton* filterChip(const QString& key, const QString& label, QWidget* parent)
{
    auto* chip = appButton(ButtonVariant::filterChip, label, key, parent);
    // Only a checkable button emits the toggled signal that the editor listens to.
    chip->setCheckable(true);
    return chip;
}

// A field's label stays above it: a placeholder would vanish behind the prefilled codes.
QLabel* fieldLabel(const QString& text, QLineEdit* field, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(field->objectName() + QStringLiteral("_label"));
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

// Empty parts are dropped, so " zh, ,en," gives "zh" and "en". Order, case and duplicates are kept
// as typed.
QStringList splitLanguages(const QString& text)
{
    QStringList codes;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (!code.isEmpty()) {
            codes.append(code);
        }
    }
    return codes;
}

// The order is shared by index with kVoiceDefaults in the constructor and flags in setSelection: a
// new id needs an entry at the same place in both, or the loops read past their ends. The ids also
// form the text keys and choose the branch in setVoiceFlag.
const QStringList& voiceIds()
{
    static const QStringList ids{QStringLiteral("wake"), QStringLiteral("speaker"), QStringLiteral("denoise")};
    return ids;
}

} // namespace

// Builds the controls without a selection; their texts, checks and visibility come with the first
// setSelection.
PreparationSelectionEditor::PreparationSelectionEditor(bool knowledgeOwned, bool knowledgeBaseFixed, OnChanged onChanged,
    QWidget* parent)
    : QWidget(parent), knowledgeOwned_(knowledgeOwned), knowledgeBaseFixed_(knowledgeBaseFixed),
      onChanged_(std::move(onChanged))
{
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 0);

    // With a fixed knowledge base there is no choice of tasks, so the chips and the gap below them
    // are left out and taskChips_ stays empty.
    if (!knowledgeBaseFixed_) {
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(kChipSpacing, kChipRunSpacing, chips);
        for (int task : offeredTasks()) {
            auto* chip = filterChip(QStringLiteral("model_preparation_task_") + QString::number(task), taskLabel(task), chips);
            connect(chip, &QPushButton::toggled, this, [this, task](bool selected) { toggleTask(task, selected); });
            flow->addWidget(chip);
            taskChips_[task] = chip;
        }
        layout->addWidget(chips);
        layout->addSpacing(kSelectionSectionGap);
    }

    inputLanguages_ = new QLineEdit(this);
    // Set before fieldLabel is called, which builds the label's object name from it.
    inputLanguages_->setObjectName(MCPDebugKeys::preparation(QStringLiteral("input_languages")));
    layout->addWidget(fieldLabel(tolvane::tr(QStringLiteral("preparation.languages"), QStringLiteral("资料/语音输入语言")),
        inputLanguages_, this));
    // Qt emits textEdited for the user's typing but not for setText, so filling the field in
    // setSelection reports no change. Each keystroke replaces the whole list of tags.
    connect(inputLanguages_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Capturing by reference works because change runs the edit before it returns.
        change([&](fm::PreparationSelection& copy) {
            copy.clear_input_language_tags();
            for (const QString& code : splitLanguages(text)) {
                copy.add_input_language_tags(code.toStdString());
            }
        });
    });
    applyInputLook(inputLanguages_);
    layout->addWidget(inputLanguages_);
    inputHint_ = new QLabel(tolvane::tr(QStringLiteral("preparation.languages_hint"),
        QStringLiteral("用逗号分隔语言代码，例如 zh, en；只准备选定语言。")), this);
    inputHint_->setWordWrap(true);
    layout->addWidget(inputHint_);

    outputSection_ = new QWidget(this);
    auto* outputLayout = columnLayout(outputSection_, {0, kOutputGap, 0, 0});
    outputLanguage_ = new QLineEdit(outputSection_);
    outputLanguage_->setObjectName(MCPDebugKeys::preparation(QStringLiteral("output_language")));
    outputLayout->addWidget(fieldLabel(tolvane::tr(QStringLiteral("preparation.output_language"), QStringLiteral("播报语言代码")),
        outputLanguage_, outputSection_));
    connect(outputLanguage_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Taken as one code: only outer spaces are removed and commas are not split.
        change([&](fm::PreparationSelection& copy) { copy.set_output_language_tag(text.trimmed().toStdString()); });
    });
    applyInputLook(outputLanguage_);
    outputLayout->addWidget(outputLanguage_);
    layout->addWidget(outputSection_);

    voiceSection_ = new QWidget(this);
    auto* voiceFlow = new FlowLayout(kChipSpacing, kChipRunSpacing, voiceSection_);
    voiceFlow->setContentsMargins(0, kOutputGap, 0, 0);
    static const char* const kVoiceDefaults[] = {"语音唤醒", "声纹识别", "降噪"};
    for (int index = 0; index < voiceIds().size(); ++index) {
        const QString id = voiceIds().at(index);
        auto* chip = filterChip(QStringLiteral("model_preparation_") + id,
            tolvane::tr(QStringLiteral("preparation.") + id, QString::fromUtf8(kVoiceDefaults[index])), voiceSection_);
        // The id is captured by value, since the handler runs long after this loop has ended.
        connect(chip, &QPushButton::toggled, this, [this, id](bool value) { setVoiceFlag(id, value); });
        voiceFlow->addWidget(chip);
        voiceChips_[id] = chip;
    }
    layout->addWidget(voiceSection_);

    classification_ = new QCheckBox(tolvane::tr(QStringLiteral("preparation.classification"), QStringLiteral("另需文件分类索引")), this);
    classification_->setObjectName(MCPDebugKeys::preparation(QStringLiteral("classification")));
    connect(classification_, &QCheckBox::toggled, this, [this](bool value) {
        change([&](fm::PreparationSelection& copy) { copy.set_classification_requested(value); });
    });
    layout->addWidget(classification_);
}

// The fixed case is tested first because the panel sets both flags for it; in the other order it
// would be offered the two knowledge tasks.
QList<int> PreparationSelectionEditor::offeredTasks() const
{
    if (knowledgeBaseFixed_) {
        return {};
    }
    if (knowledgeOwned_) {
        return {fm::PREPARATION_TASK_SCANNED_KNOWLEDGE, fm::PREPARATION_TASK_IMAGE_SEARCH};
    }
    QList<int> all;
    // Walks the enum's numbers from text knowledge to TTS, so a task numbered between them gets a
    // chip without a change here, and one outside the range does not.
    for (int task = fm::PREPARATION_TASK_TEXT_KNOWLEDGE; task <= fm::PREPARATION_TASK_TTS; ++task) {
        all.append(task);
    }
    return all;
}

// Null for a task that is not offered to this owner.
QPushButton* PreparationSelectionEditor::taskChip(int task) const
{
    auto found = taskChips_.find(task);
    return found == taskChips_.end() ? nullptr : found->second;
}

QPushButton* PreparationSelectionEditor::voiceChip(const QString& id) const
{
    auto found = voiceChips_.find(id);
    return found == voiceChips_.end() ? nullptr : found->second;
}

// Called for each state the panel shows, so it must not report anything back. With enabled false
// the selection still shows but cannot be edited.
void PreparationSelectionEditor::setSelection(const fm::PreparationSelection& selection, bool enabled)
{
    selection_ = copySelection(selection);
    for (auto& [task, chip] : taskChips_) {
        // Without the blocker setChecked would emit toggled, and the chip would report the owner's
        // own selection as a user's edit. It lasts for one pass of the loop.
        const QSignalBlocker block(chip);
        chip->setChecked(hasTask(selection_, fm::PreparationTask(task)));
        chip->setEnabled(enabled);
    }
    // Rewriting the text each time would disturb typing: after "zh, " the selection holds just
    // "zh", and the comma would vanish before the next code could be entered.
    if (!initialised_) {
        // The fields keep what the user types; only their first text comes from the selection.
        QStringList codes;
        for (const auto& code : selection_.input_language_tags()) {
            codes.append(QString::fromStdString(code));
        }
        inputLanguages_->setText(codes.join(QStringLiteral(", ")));
        outputLanguage_->setText(QString::fromStdString(selection_.output_language_tag()));
        initialised_ = true;
    }
    inputLanguages_->setEnabled(enabled);
    outputLanguage_->setEnabled(enabled);

    const bool voice = hasTask(selection_, fm::PREPARATION_TASK_LOCAL_VOICE);
    // The output language matters for local voice and for TTS, while the voice chips below belong
    // to local voice alone.
    outputSection_->setVisible(voice || hasTask(selection_, fm::PREPARATION_TASK_TTS));
    voiceSection_->setVisible(voice);
    // In the order of voiceIds: wake, speaker, denoise.
    const bool flags[] = {selection_.voice().wake_word(), selection_.voice().speaker_identity(), selection_.voice().denoise()};
    for (int index = 0; index < voiceIds().size(); ++index) {
        // The constructor made a chip for each of these ids, so the lookup finds one.
        QPushButton* chip = voiceChips_.at(voiceIds().at(index));
        const QSignalBlocker block(chip);
        chip->setChecked(flags[index]);
        chip->setEnabled(enabled);
    }

    classification_->setVisible(hasKnowledgeTask(selection_));
    // Blocks until the end of the method, covering the setChecked that follows.
    const QSignalBlocker block(classification_);
    classification_->setChecked(selection_.classification_requested());
    classification_->setEnabled(enabled);
}

// Leaves selection_ as it is: if the owner did not hand the copy back through setSelection, the
// next edit would start from the old values. Without a callback the edit is lost.
void PreparationSelectionEditor::change(const std::function<void(fm::PreparationSelection&)>& edit)
{
    fm::PreparationSelection copy = copySelection(selection_);
    edit(copy);
    if (onChanged_) {
        onChanged_(copy);
    }
}

void PreparationSelectionEditor::toggleTask(int task, bool selected)
{
    change([&](fm::PreparationSelection& copy) {
        auto* tasks = copy.mutable_tasks();
        if (selected) {
            // Keeps a task from being listed twice.
            if (!hasTask(copy, fm::PreparationTask(task))) {
                tasks->Add(task);
            }
        } else {
            // Runs backwards because erasing moves the later entries down, which a forward loop
            // would skip over. All copies go: removing 2 from 2, 1, 2 leaves 1.
            for (int index = tasks->size() - 1; index >= 0; --index) {
                if (tasks->Get(index) == task) {
                    tasks->erase(tasks->begin() + index);
                }
            }
        }
        // The voice chips are hidden without local voice, so their options are cleared too;
        // otherwise they would stay in the request with no control showing them.
        if (!hasTask(copy, fm::PREPARATION_TASK_LOCAL_VOICE)) {
            copy.clear_voice();
        }
        // The same for the classification check box, which is hidden without a knowledge task.
        if (!hasKnowledgeTask(copy)) {
            copy.set_classification_requested(false);
        }
    });
}

void PreparationSelectionEditor::setVoiceFlag(const QString& id, bool value)
{
    change([&](fm::PreparationSelection& copy) {
        // Creates the voice message if the copy has none yet.
        fm::VoicePreparationOptions* voice = copy.mutable_voice();
        if (id == QLatin1String("wake")) {
            voice->set_wake_word(value);
        } else if (id == QLatin1String("speaker")) {
            voice->set_speaker_identity(value);
        } else {
            // Takes every other id; from the chips that can only be "denoise".
            voice->set_denoise(value);
        }
    });
}

} // namespace tolvane
