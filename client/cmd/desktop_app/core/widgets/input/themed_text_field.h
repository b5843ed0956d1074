#pragma once

// The design system's single-line text field: a box in the theme's input fill, radius and
// border (the focused border while it has the focus), with a label that stands in the text's
// place while the field is empty and unfocused and floats above the text otherwise. A placeholder
// set on the line edit shows only while the label floats, never under the label standing in place.
//
//   auto* field = new ThemedTextField(tr("storage_setup.path_label", "数据存储目录"), "storage_setup_path_input");
//   connect(field->lineEdit(), &QLineEdit::textEdited, this, ...);

#include "core/theme/theme_data.h"

#include <QWidget>

class QLineEdit;

namespace tolvane {

class ThemedTextField : public QWidget {
    Q_OBJECT
    // A property, so that a language switch finds the label (retranslate_widgets.h).
    Q_PROPERTY(QString label READ label WRITE setLabel)

public:
    // `key` names the line edit, where tests and automation find the text.
    ThemedTextField(const QString& label, const QString& key, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString label() const { return label_; }
    void setLabel(const QString& label);
    bool labelFloats() const;

    // The border at rest: the theme's own, or the scheme's outline variant where the theme's
    // border and fill would not stand out from the surface beneath (the minimal light theme's
    // white glass on a white page).
    static BorderSide restingBorder(const ThemeData& theme, const QColor& surface);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTheme();
    void showPlaceholderWithLabel();

    QString label_;
    QLineEdit* edit_;
};

}  // namespace tolvane
