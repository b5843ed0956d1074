#pragma once

// The page of the tool "convert_to_ico": one PNG, JPG or SVG image turned by the node agent into
// an ICO icon holding the chosen square sizes.

#include "features/convert/presentation/ico_generate/ico_size_selection.h"
#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"

namespace tolvane {

class ConvertAdvancedGrpcService;

class IcoGeneratePage : public NodeAgentConvertPage {
    Q_OBJECT
public:
    IcoGeneratePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ConvertAdvancedGrpcService& service,
                    std::function<void()> onBack, QWidget* parent = nullptr);

    const IcoSizeSelection& selection() const { return selection_; }
    void selectPreset(const QString& id);
    void toggleSize(int size);

protected:
    QString wantedOutputPath(const QString& input, const QString& folder) const override;
    NodeAgentCall call() const override;
    QList<QWidget*> settingsSections() override;
    QWidget* readyCard() override;
    QString successText() const override;
    std::optional<QString> successFeedback() const override;

private:
    void changed();

    ConvertAdvancedGrpcService& service_;
    IcoSizeSelection selection_;
};

}  // namespace tolvane
