#pragma once

// The page of the tool "convert_svg": one SVG drawing rasterised by the node agent into a PNG or
// JPG of a chosen pixel size times a scale. With the proportion lock on the height is left to the
// node agent.

#include "features/convert/presentation/components/node_agent_tool.h"
#include "features/convert/presentation/svg_convert/svg_convert_settings_panel.h"

namespace tolvane {

class ConvertAdvancedGrpcService;

class SvgConvertPage : public OneFileToolPage {
    Q_OBJECT
public:
    SvgConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ConvertAdvancedGrpcService& service,
                   std::function<void()> onBack, QWidget* parent = nullptr);

    const SvgSettings& settings() const { return settings_; }
    // Each setting updates the page: the ready card shows the output size.
    void setFormat(const QString& format);
    void setWidth(int width);
    void setHeight(int height);
    void toggleLock();
    void setScale(double scale);

private:
    NodeAgentCall call() const;
    QList<QWidget*> settingsSections();
    QWidget* readyCard();

    ConvertAdvancedGrpcService& service_;
    SvgSettings settings_;
};

}  // namespace tolvane
