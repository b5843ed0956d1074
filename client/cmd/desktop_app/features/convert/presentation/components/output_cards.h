#pragma once

// Where an output goes and under which name: the folder row with its change button, and the
// name card whose field the page owns (the card neither trims nor checks the name).

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/tool_page/output_location_row.h"

#include <functional>

class QLineEdit;

namespace tolvane {

// The folder card, on the tool page's output location row: "Output directory" over the folder and
// the button that changes it.
OutputLocationRow::Params outputDirectoryParams(const QString& directory, std::function<void()> onChange,
                                                const QString& buttonText, const QString& buttonKey);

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
