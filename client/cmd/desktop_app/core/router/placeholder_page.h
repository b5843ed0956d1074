#pragma once

// Stands in for a screen whose area is not built yet: names the route and its location.

#include "core/router/route_table.h"

#include <QWidget>

namespace tolvane {

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const RouteMatch& match, QWidget* parent = nullptr);
};

}  // namespace tolvane
