#pragma once

// Where an output goes and under which name: the folder card with its change button, and the
// name card whose field the page owns (the card neither trims nor checks the name).

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/i18n/tr_literal.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace tolvane {

class ElidedLabel;

class OutputDirectoryCard : public ConvertCardFrame {
    Q_OBJECT
public:
    OutputDirectoryCard(const QString& directory, std::function<void()> onChange, const QString& buttonText = t("convert_tools.change", "更改"),
                        const QString& buttonKey = {}, QWidget* parent = nullptr);

    void setDirectory(const QString& directory);
    QPushButton* changeButton() const { return change_; }

private:
    ElidedLabel* directory_;
    QPushButton* change_;
};

class OutputFileNameCard : public ConvertCardFrame {
    Q_OBJECT
public:
    OutputFileNameCard(const QString& fieldKey, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    void setEnabledField(bool enabled);

private:
    QLineEdit* field_;
};

}  // namespace tolvane
