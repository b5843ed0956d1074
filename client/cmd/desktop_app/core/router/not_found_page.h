#pragma once

// The page of a location that matches no route, with a way back home.

#include <QWidget>

namespace tolvane {

class AppRouter;

class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    NotFoundPage(const QString& location, AppRouter& router, QWidget* parent = nullptr);
};

}  // namespace tolvane
