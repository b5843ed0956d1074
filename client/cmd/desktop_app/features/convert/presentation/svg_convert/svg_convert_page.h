#pragma once

// The page of the tool "convert_svg": one SVG drawing rasterised by the node agent into a PNG or
// JPG of a chosen pixel size times a scale. With the proportion lock on the height is left to the
// node agent.

#include "features/convert/presentation/node_agent_page/node_agent_convert_page.h"
#include "features/convert/presentation/svg_convert/svg_convert_settings_panel.h"

namespace tolvane {

class ConvertAdvancedGrpcService;

class SvgConvertPage : public NodeAgentConvertPage {
    Q_OBJECT
public:
    SvgConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ConvertAdvancedGrpcService& service,
                   std::function<void()> onBack, QWidget* parent = nullptr);

    const SvgSettings& settings() const { return settings_; }
    void setFormat(const QString& format);
    void setWidth(int width);
    void setHeight(int height);
    void toggleLock();
    void setScale(double scale);

protected:
    QString wantedOutputPath(const QString& input, const QString& folder) const override;
    NodeAgentCall call() const override;
    QList<QWidget*> settingsSections() override;
    QWidget* readyCard() override;

private:
    void changed();

    ConvertAdvancedGrpcService& service_;
    SvgSettings settings_;
};

}  // namespace tolvane
