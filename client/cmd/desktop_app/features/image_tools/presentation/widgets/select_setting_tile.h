#pragma once

// A labelled choice among options, as chips or as a drop-down: exactly one option is chosen (none
// for a value no option has). Options compare by value; picking an option shows it chosen at once
// and reports it, picking the chip already selected reports nothing.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;

namespace tolvane {

struct SelectOption {
    QString label;
    QVariant value;
    QString glyph;  // optional icon
};

class SelectSettingTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString description;
        QVariant value;
        QList<SelectOption> options;
        std::function<void(const QVariant&)> onChanged;
        bool useDropdown = false;
        QString key;
    };

    explicit SelectSettingTile(Params params, QWidget* parent = nullptr);

    void setValue(const QVariant& value);
    QList<QPushButton*> chips() const { return chips_; }
    QComboBox* dropdown() const { return dropdown_; }

private:
    void sync();

    Params params_;
    QList<QPushButton*> chips_;
    QComboBox* dropdown_ = nullptr;
};

}  // namespace tolvane
