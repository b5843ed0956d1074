/*
 * Asks for the secrets of a run and hands them over only after the user has confirmed the listed
 * scripts. The widgets are built first and passed to the base dialog, then wired so that every
 * edit or toggle recomputes whether submitting is allowed. Submitting moves the values from the
 * fields into the dialog's result, which the awaiting function collects. Fields and requirements
 * run in parallel by index, and both must keep the same order and length. Secrets are wiped when
 * the dialog is done and again on destruction.
 */
#include "features/chat/presentation/composer/secrets/skill_secret_input_dialog.h"

#include "features/chat/presentation/composer/secrets/secret_requirement_field.h"

#include "core/i18n/tr.h"
#include "core/utils/secret_wipe.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kSectionGap = 16;

} // namespace

// Carries the widgets from buildParts to the constructor, because the base class needs a finished
// frame before the dialog's own members exist. The pointers have no value until buildParts sets
// them.
struct SkillSecretInputDialog::Parts {
    ResponsiveDialogSettings frame;
    QList<SecretRequirementField*> fields;
    QCheckBox* confirm;
    QPushButton* cancel;
    QPushButton* submit;
};

// Runs while the constructor's arguments are evaluated, before there is a dialog, so it cannot use
// any member.
SkillSecretInputDialog::Parts SkillSecretInputDialog::buildParts(
    QWidget*, const std::vector<SkillSecretInputRequirement>& requirements)
{
    Parts parts;
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, kSectionGap);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.skill_secret.description"),
                                      QStringLiteral("These values are sent directly to the Node Agent, never to the model "
                                                     "or chat history, and can be consumed once only.")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    for (const SkillSecretInputRequirement& requirement : requirements) {
        auto* field = new SecretRequirementField(requirement);
        // Appended in the order of the requirements; canSubmit() and submit() pair the two lists
        // by index.
        parts.fields.append(field);
        column->addWidget(field);
    }
    parts.confirm = new QCheckBox(tolvane::tr(QStringLiteral("llm.skill_secret.confirm_exact_script"),
        QStringLiteral("Authorize one execution by the exact scripts and SHA-256 digests shown above.")));
    parts.confirm->setObjectName(QStringLiteral("llm_skill_secret_confirm"));
    column->addWidget(parts.confirm);

    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("Cancel")));
    parts.submit = appButton(ButtonVariant::filled,
        tolvane::tr(QStringLiteral("llm.skill_secret.authorize"), QStringLiteral("Authorize once")),
        QStringLiteral("llm_skill_secret_submit"));
    // With neither button as the dialog's default, an Enter typed in a secret field does not press
    // one of them.
    for (QPushButton* button : {parts.cancel, parts.submit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    const QString title = tolvane::tr(QStringLiteral("llm.skill_secret.title"), QStringLiteral("Provide credentials for this run"));
    parts.frame.title = new DialogTitle(title);
    parts.frame.content = body;
    parts.frame.actions = {parts.cancel, parts.submit};
    parts.frame.semanticLabel = title;
    parts.frame.scrollable = true;
    parts.frame.barrierDismissible = true;
    return parts;
}

// The requirements are copied, not moved: buildParts reads the same vector, and the order in which
// arguments are evaluated is not fixed.
SkillSecretInputDialog::SkillSecretInputDialog(QWidget* parent, std::vector<SkillSecretInputRequirement> requirements)
    : SkillSecretInputDialog(parent, requirements, buildParts(parent, requirements))
{
}

SkillSecretInputDialog::SkillSecretInputDialog(
    QWidget* parent, std::vector<SkillSecretInputRequirement> requirements, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , requirements_(std::move(requirements))
    , fields_(parts.fields)
    , confirm_(parts.confirm)
    , cancel_(parts.cancel)
    , submit_(parts.submit)
{
    // Runs on each edit and toggle, and once at the end of the constructor, where the unchecked
    // box makes the button start disabled.
    const auto follow = [this] { submit_->setEnabled(canSubmit()); };
    for (SecretRequirementField* field : fields_) {
        connect(field, &SecretRequirementField::edited, this, follow);
    }
    connect(confirm_, &QCheckBox::toggled, this, follow);
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(submit_, &QPushButton::clicked, this, &SkillSecretInputDialog::submit);
    follow();
}

// Wiping here, while the members still exist, also matters for the signals: when the base class
// later deletes the fields, their own wipe finds them empty and sends no edited() to a
// half-destroyed dialog. Values still waiting in inputs_ are overwritten too.
SkillSecretInputDialog::~SkillSecretInputDialog()
{
    wipeFields();
    for (RunSkillSecretInput& input : inputs_) {
        wipeSecret(input.value);
    }
}

// Needs the confirmation and text in every field that is not optional. With A required and B
// optional, A filled and the box checked is enough; B filled alone is not.
bool SkillSecretInputDialog::canSubmit() const
{
    if (!confirm_->isChecked()) {
        return false;
    }
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (!requirements_[static_cast<std::size_t>(i)].optional && !fields_[i]->isFilled()) {
            return false;
        }
    }
    return true;
}

void SkillSecretInputDialog::submit()
{
    if (!canSubmit()) {
        return;
    }
    std::vector<RunSkillSecretInput> inputs;
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const SkillSecretInputRequirement& requirement = requirements_[static_cast<std::size_t>(i)];
        // An empty optional secret is left out entirely, so the result can be shorter than the
        // requirements: A filled and B empty gives one entry.
        if (requirement.optional && !fields_[i]->isFilled()) {
            continue;
        }
        // takeValue() empties the field, which fires edited() and disables the submit button
        // during the loop. That does no harm, because canSubmit() was settled before the first
        // value was taken.
        inputs.push_back(RunSkillSecretInput{
            .skillId = requirement.skillId,
            .dependencyId = requirement.dependencyId,
            .consumerSha256 = requirement.consumerSha256,
            .value = fields_[i]->takeValue(),
        });
    }
    // Stored before the dialog finishes, so that the result is in place when the reader calls
    // takeInputs().
    inputs_ = std::move(inputs);
    finishWith(true);
}

void SkillSecretInputDialog::wipeFields()
{
    for (SecretRequirementField* field : fields_) {
        field->wipe();
    }
}

// The field texts go before the base class closes the dialog, on cancel as on submit. inputs_ is
// left alone, since the result is still to be read.
void SkillSecretInputDialog::done(int result)
{
    wipeFields();
    ResponsiveDialog::done(result);
}

QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>> showSkillSecretInputDialog(
    QWidget* parent, std::vector<SkillSecretInputRequirement> requirements)
{
    // Nothing to ask: the answer is a present but empty list, which a caller can tell from no list
    // at all, and no dialog opens.
    if (requirements.empty()) {
        co_return std::vector<RunSkillSecretInput>{};
    }
    QPointer<SkillSecretInputDialog> dialog = new SkillSecretInputDialog(parent, std::move(requirements));
    QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>> reading =
        showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->takeInputs(); });
    co_return co_await reading;
}

} // namespace tolvane
