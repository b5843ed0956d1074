#pragma once

// The output choice of a local tool: "same" (beside the input) or "custom" chips, and under them
// for "custom" the folder box that asks for the folder.

#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

class OutputLocationRow;
class SelectSettingTile;

class OutputLocationSetting : public QWidget {
    Q_OBJECT
public:
    OutputLocationSetting(const QString& location, const QString& folder, std::function<void(const QString&)> onLocation,
                          std::function<void()> onPickFolder, const QString& emptyText = {},
                          const QString& keyPrefix = QStringLiteral("local_tool"), QWidget* parent = nullptr);

    void sync(const QString& location, const QString& folder);
    OutputLocationRow* folderBox() const { return folderBox_; }
    SelectSettingTile* choice() const { return choice_; }

private:
    SelectSettingTile* choice_;
    OutputLocationRow* folderBox_;
};

}  // namespace tolvane
