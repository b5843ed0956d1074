#pragma once

// The image OCR page's Config tab: the engine card above the queue card in a scrolling column.

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class ImageConfigTab : public QWidget {
    Q_OBJECT
public:
    explicit ImageConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);
};

} // namespace tolvane
