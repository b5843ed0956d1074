#pragma once

// A single-line field whose text the page owns. Every edit is reported; a value handed back that
// equals the last one received changes nothing (the page echoing what was typed keeps the caret),
// while a different value replaces the text and puts the caret at its end.
//
//   auto* margin = new ControlledSettingTextField("20", [](const QString& t) { ... },
//                                                 {.label = "水平边距", .suffix = "px"}, true);
//   margin->setValue(QString::number(state.marginX));   // on every state change

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace tolvane {

struct SettingFieldDecoration {
    QString label;
    QString hint;
    QString helper;
    QString suffix;
};

class ControlledSettingTextField : public QWidget {
    Q_OBJECT
public:
    ControlledSettingTextField(const QString& value, std::function<void(const QString&)> onChanged,
                               SettingFieldDecoration decoration, bool digitsOnly = false,
                               const QString& key = {}, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QLineEdit* lineEdit() const { return edit_; }

private:
    QString lastValue_;
    QLineEdit* edit_;
};

}  // namespace tolvane
