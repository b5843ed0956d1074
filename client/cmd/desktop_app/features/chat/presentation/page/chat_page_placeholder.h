#pragma once

// A themed stand-in for an area of the chat page whose view is not part of the page: centred and
// large for an area, one framed line for a bar (the composer's place).

#include "core/theme/app_icons.h"

#include <QWidget>

namespace tolvane {

class ChatPagePlaceholder : public QWidget {
    Q_OBJECT
public:
    enum class Shape { area, bar };

    ChatPagePlaceholder(AppIcon icon, const QString& title, const QString& key, Shape shape = Shape::area,
        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

} // namespace tolvane
