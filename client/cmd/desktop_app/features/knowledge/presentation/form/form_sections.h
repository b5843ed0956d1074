#pragma once

// The building blocks of the knowledge-base form: section titles, hint and notice boxes, compact
// information chips, and a text field with its message line below.

#include "core/widgets/text/themed_text.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tolvane {

class Follow;
class ThemedTextField;

// The glyph (18) in `color` and the bold title, cut with an ellipsis.
QWidget* sectionTitle(const QString& title, const QString& glyph, ColorFn color);
// A box with corners of 8 on a raised surface: the glyph and the text.
QWidget* hintBox(const QString& glyph, const QString& text, ColorFn glyphColor);
// A compact chip "label: value", its value worked out again on each change `follow` tells (bound_part.h).
QWidget* infoChip(const QString& label, const Follow& follow, std::function<QString()> value);

// Lines of a locked-setting notice, in the status theme's warning colours: the lock and the bold
// first line, the middle lines, the last line as the hint in the warning accent.
QWidget* lockedNotice(const QString& headline, const QStringList& lines, const QString& hint, const QString& key);
// The same with middle lines made by lockedNoticeLine, which a view may set later (bound_part.h).
QWidget* lockedNotice(const QString& headline, const QList<QWidget*>& lines, const QString& hint, const QString& key);
QLabel* lockedNoticeLine(const QString& text = {});

// A text field with the line that shows its check's message (hidden while valid).
class CheckedField : public QWidget {
    Q_OBJECT
public:
    CheckedField(const QString& label, const QString& hint, const QString& key, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const;
    void showMessage(const std::optional<QString>& message);
    // A unit shown after the field.
    void setSuffix(const QString& suffix);
    QLabel* messageLabel() const { return message_; }

private:
    ThemedTextField* field_;
    QLabel* message_;
    QLabel* suffix_;
};

} // namespace tolvane
