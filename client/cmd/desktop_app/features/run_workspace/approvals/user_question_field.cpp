/*
 * Lays out the controls of one question once, then refreshes them where they stand. The
 * constructor makes chips for options and for yes/no questions, and otherwise places the text
 * field it is handed. Presses go out through the two callbacks, and the owner's resulting picks
 * come back through setAnswers, which walks the chips recorded at construction. A changed set of
 * options therefore needs a new view.
 */
#include "features/run_workspace/approvals/user_question_field.h"

#include "features/run_workspace/approvals/run_approval_questions.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Taken off a chip's maximum width before its label is cut: a 180 pixel chip leaves 148 for text,
// an 80 pixel one 48.
constexpr int kChipTextPadding = 32;

// One line: a long label is cut rather than wrapped.
void setChipLabel(QPushButton* chip, const QString& label)
{
    // Cut against the maximum width, not the current one, since a new chip has not been laid out
    // yet. The maximum must be set before this is called.
    chip->setText(QFontMetrics(chip->font()).elidedText(label, Qt::ElideRight, chip->maximumWidth() - kChipTextPadding));
    chip->setToolTip(label);
}

QPushButton* choiceChip(const QString& label, bool selected, const QString& key, bool enabled, int availableWidth)
{
    auto* chip = appButton(ButtonVariant::filterChip, label, key);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setEnabled(enabled);
    // An available width of 150 gives 134; 60 gives 44, raised to 80; 400 gives 384, lowered to
    // 180.
    const int maxWidth = std::clamp(availableWidth - UserQuestionField::kChipInset, UserQuestionField::kChipMinWidth,
        UserQuestionField::kChipMaxWidth);
    chip->setMaximumWidth(maxWidth);
    setChipLabel(chip, label);
    return chip;
}

// Looked up again on each call, so a later setAnswers picks up a changed language.
QString booleanLabel(bool value)
{
    return value ? tolvane::tr(QStringLiteral("common.yes"), QStringLiteral("Yes"))
                 : tolvane::tr(QStringLiteral("common.no"), QStringLiteral("No"));
}

} // namespace

// Must stay the exact opposite of the constructor's test for chips, or a question could end up
// with neither chips nor a field.
bool UserQuestionField::takesText(const UserQuestionItem& question)
{
    return question.options.isEmpty() && question.inputKind != UserInputKind::boolean;
}

void UserQuestionField::prepareField(ThemedTextField* field, const UserQuestionItem& question)
{
    QLineEdit* edit = field->lineEdit();
    // Secrecy is tested before the input kind, so a secret number is obscured and gets no numeric
    // hint.
    if (isSecretQuestion(question)) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
            | Qt::ImhNoAutoUppercase);
    } else if (question.inputKind == UserInputKind::integer) {
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    } else if (question.inputKind == UserInputKind::number) {
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
}

UserQuestionField::UserQuestionField(const UserQuestionItem& question, ThemedTextField* field,
    const QSet<QString>& selection, std::optional<bool> boolean, std::function<void(const QString&)> onPick,
    std::function<void(bool)> onBoolean, bool enabled, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("llm_run_approval_question_") + question.questionId);
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSpacing);
    text_ = themedElidedLabel(question.question, kQuestionLines, styleLook(&TextTheme::bodyMedium, onSurface()),
        QStringLiteral("llm_run_approval_question_text"));
    column->addWidget(text_);

    // Read once, at construction: chips keep this limit when the view is resized later. Without a
    // parent, 180 + 16 leaves the widest chip, 180.
    const int available = parent ? parent->width() : kChipMaxWidth + kChipInset;
    if (!question.options.isEmpty() || question.inputKind == UserInputKind::boolean) {
        auto* chips = new FlowLayout(kSpacing, kSpacing);
        for (const auto& option : question.options) {
            // Picks are matched by the option's label, not its position, and the same label is
            // what a press reports.
            auto* chip = choiceChip(option.label, selection.contains(option.label),
                QStringLiteral("llm_run_approval_option_") + question.questionId + QLatin1Char('_') + option.label, enabled,
                available);
            // The label is copied into the handler because the question is only a reference and
            // may be gone by the time of a press.
            connect(chip, &QPushButton::clicked, this, [onPick, label = option.label] { onPick(label); });
            chips->addWidget(chip);
            chips_.push_back({chip, option.label, std::nullopt});
        }
        if (question.inputKind == UserInputKind::boolean) {
            const struct {
                bool value;
                QString word;
            } answers[] = {{true, QStringLiteral("yes")}, {false, QStringLiteral("no")}};
            for (const auto& answer : answers) {
                // An unanswered question has an empty optional, which equals neither true nor
                // false, so both chips start unchecked.
                auto* chip = choiceChip(booleanLabel(answer.value), boolean == answer.value,
                    QStringLiteral("llm_run_approval_boolean_") + question.questionId + QLatin1Char('_') + answer.word,
                    enabled, available);
                connect(chip, &QPushButton::clicked, this, [onBoolean, value = answer.value] { onBoolean(value); });
                chips->addWidget(chip);
                chips_.push_back({chip, QString(), answer.value});
            }
        }
        column->addLayout(chips);
    } else if (field) {
        field_ = field;
        field->setEnabled(enabled);
        // The layout makes this view the field's parent, so the owner has to move the field out
        // before deleting the view to keep it.
        column->addWidget(field);
        // The field was parked hidden between builds.
        field->show();
    }
}

void UserQuestionField::setAnswers(const UserQuestionItem& question, const QSet<QString>& selection,
    std::optional<bool> boolean, bool enabled)
{
    text_->setText(question.question);
    for (const Chip& chip : chips_) {
        // Only Yes and No chips carry a value. They are relabelled for the language, while option
        // labels come from the question and stay.
        if (chip.value) {
            setChipLabel(chip.button, booleanLabel(*chip.value));
            chip.button->setChecked(boolean == chip.value);
        } else {
            // A checkable chip toggles itself when pressed; this brings it back in line with the
            // owner's picks.
            chip.button->setChecked(selection.contains(chip.option));
        }
        chip.button->setEnabled(enabled);
    }
    if (field_)
        field_->setEnabled(enabled);
}

} // namespace tolvane
