#pragma once

// The pieces every view of the language-resources tab is built from: the tab bars' look, cards,
// the loading and failure displays, text fields and areas, and the two-button form dialog.
//
//   auto* dialog = openResourceFormDialog(this, title, content, save, "analysis_stopword_add_dialog");
//   connect(save, &QPushButton::clicked, dialog, [=] { if (valid()) dialog->finishWith(true); });

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QString>

class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace tolvane {

class ThemedTextField;

// A rounded card in the surface-container colour holding `content`.
QWidget* resourceCard(QLayout* content, const QString& key = {});
// Three shimmering list rows.
QWidget* resourceLoadingRows();
// The centred "Load failed" of a list that could not be read.
QWidget* resourceLoadFailed();
// While a list has no value, fills `body` with "Load failed" or the loading rows, each above a
// stretch; true when the list is there to show.
bool showResourceLoadState(QVBoxLayout* body, bool failed, bool loaded);
QLabel* resourceTitle(const QString& text);
QLabel* resourceBody(const QString& text);
QLabel* resourceHint(const QString& text);

// A button of a variant with a Material glyph in front.
QPushButton* resourceButton(int variant, const QString& glyph, const QString& label, const QString& key);

// A round icon button whose glyph is drawn in the theme's error colour.
QToolButton* dangerIconButton(const QString& glyph, const QString& tooltip, const QString& key);

ThemedTextField* resourceField(const QString& label, const QString& key, const QString& text = {});
QPlainTextEdit* resourceTextArea(const QString& hint, int lines, const QString& key, const QString& text = {});

// A dialog of a title, the content, "取消" (closes with false) and `confirm`, which the caller
// connects; it deletes itself once closed.
ResponsiveDialog* openResourceFormDialog(QWidget* context, const QString& title, QWidget* content,
    QPushButton* confirm, const QString& key);

} // namespace tolvane
