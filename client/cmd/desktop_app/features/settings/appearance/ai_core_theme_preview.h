#pragma once

// A framed card with the AI-core emblem, idle, and the words "AI Core": what the AI-core theme
// family looks like. One accessible element with the given label; its inside is not announced.

#include <QWidget>

namespace tolvane {

class AiCoreWidget;

class AiCoreThemePreview : public QWidget {
    Q_OBJECT
public:
    explicit AiCoreThemePreview(const QString& label, QWidget* parent = nullptr);
    AiCoreWidget* emblem() const { return emblem_; }

private:
    AiCoreWidget* emblem_;
};

} // namespace tolvane
