#pragma once

// Stands in for a tool page whose area has not landed yet: the tool's frame with a notice.

#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

class ImageToolPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    ImageToolPlaceholderPage(const QString& toolId, const QString& title, const QString& glyph, std::function<void()> onBack,
                             QWidget* parent = nullptr);

    QString toolId() const { return toolId_; }

private:
    QString toolId_;
};

}  // namespace tolvane
