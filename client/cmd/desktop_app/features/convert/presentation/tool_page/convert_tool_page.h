#pragma once

// The generic page that converts one file through the node agent: the caller gives the texts,
// the input extensions and the output formats; the input's extension picks the call (GIF to
// video, document conversion, else video conversion). The output name is made free before the
// call, so an existing file or the input itself is never overwritten.

#include "core/tool_pages/one_file_tool_page.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class ConvertAdvancedGrpcService;
class VideoGrpcService;

struct ConvertToolConfig {
    QString title;
    QString description;
    QString glyph;
    QStringList inputExtensions;
    QStringList outputFormats;
    QString defaultFormat;
};

struct ConvertToolServices {
    VideoGrpcService& video;
    ConvertAdvancedGrpcService& advanced;
};

class ConvertToolPage : public OneFileToolPage {
    Q_OBJECT
public:
    ConvertToolPage(ConvertToolConfig config, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    ConvertToolServices services, std::function<void()> onBack, QWidget* parent = nullptr);

    void updateOutputFormat(const QString& format);
    std::optional<QString> outputFormat() const { return outputFormat_; }
    QString outputFileName() const { return outputName_; }
    void setOutputFileName(const QString& name);

    QString defaultOutputFileName(const QString& path) const;
    QString normalizedOutputFileName() const;

private:
    OneFileTool convertTool(std::function<void()> onBack);
    std::optional<OneFileCall> call(const QString& input);
    std::optional<ToolResultContent> shownEnd(const ToolRunState<OneFileReply>& state) const;
    QString formatText() const;
    QWidget* buildPickArea();
    QWidget* column();

    ConvertToolConfig config_;
    ConvertToolServices services_;
    std::optional<QString> outputFormat_;
    QString outputName_;
};

}  // namespace tolvane
