#pragma once

// One question of a user-input approval: its text, then its options as choice chips, Yes and No
// chips for a yes/no question, or a text field for a typed answer. It holds no answer itself: the
// tile owns the picks and the text field (which outlives this view), is told of every press and
// sets the picks, texts and enabled state again in place.
//
//   auto* view = new UserQuestionField(question, field, selection, boolean, onPick, onBoolean, enabled);
//   view->setAnswers(question, selection, boolean, enabled);   // same options, new picks

#include "features/chat/domain/user_question_item.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace tolvane {

class ElidedLabel;
class ThemedTextField;

class UserQuestionField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kQuestionLines = 3;
    static constexpr int kChipMinWidth = 80;
    static constexpr int kChipMaxWidth = 180;
    static constexpr int kChipInset = 16;
    static constexpr int kSpacing = 8;

    // `field` is placed here when the question takes typed text (it may be null otherwise).
    UserQuestionField(const UserQuestionItem& question, ThemedTextField* field, const QSet<QString>& selection,
        std::optional<bool> boolean, std::function<void(const QString&)> onPick, std::function<void(bool)> onBoolean,
        bool enabled, QWidget* parent = nullptr);

    // The question's text, which chips are checked, the Yes and No labels of the language in force,
    // and whether its controls take input. The options are those it was built with.
    void setAnswers(const UserQuestionItem& question, const QSet<QString>& selection, std::optional<bool> boolean,
        bool enabled);

    // Whether the question is answered by typing (no options and not a yes/no question).
    static bool takesText(const UserQuestionItem& question);
    // Gives a text field the look and input hints of the question: obscured and one line for a
    // secret, numeric input hints for numbers.
    static void prepareField(ThemedTextField* field, const UserQuestionItem& question);

private:
    struct Chip {
        QPushButton* button;
        QString option;   // the option's label; empty for Yes and No
        std::optional<bool> value;   // Yes or No
    };

    ElidedLabel* text_ = nullptr;
    std::vector<Chip> chips_;
    ThemedTextField* field_ = nullptr;
};

} // namespace tolvane
