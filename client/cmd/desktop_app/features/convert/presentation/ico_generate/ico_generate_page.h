#pragma once

// The page of the tool "convert_to_ico": one PNG, JPG or SVG image turned by the node agent into
// an ICO icon holding the chosen square sizes.

#include "features/convert/presentation/ico_generate/ico_size_selection.h"
#include "features/convert/presentation/components/node_agent_tool.h"

namespace tolvane {

class ConvertAdvancedGrpcService;

class IcoGeneratePage : public OneFileToolPage {
    Q_OBJECT
public:
    IcoGeneratePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ConvertAdvancedGrpcService& service,
                    std::function<void()> onBack, QWidget* parent = nullptr);

    const IcoSizeSelection& selection() const { return selection_; }
    // Each choice updates the page: the size preview and the count shown follow the selection.
    void selectPreset(const QString& id);
    void toggleSize(int size);

private:
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();
    QWidget* readyCard();

    ConvertAdvancedGrpcService& service_;
    IcoSizeSelection selection_;
};

}  // namespace tolvane
