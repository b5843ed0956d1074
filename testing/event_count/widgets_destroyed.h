#pragma once

// Counts the widgets under a view (the view included) that are destroyed from the moment it is
// made, and the ones built under it since, as a test checks that a change is set in place where
// it shows instead of building the view's parts again.
//
//   test::WidgetsDestroyed destroyed(page);
//   chooseLanguage(english);
//   EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
//   EXPECT_EQ(destroyed.builtSince(), 0);

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

namespace tolvane::test {

class WidgetsDestroyed {
public:
    explicit WidgetsDestroyed(QWidget* view) : view_(view)
    {
        QList<QWidget*> widgets = view->findChildren<QWidget*>();
        widgets.prepend(view);
        for (QWidget* widget : widgets) {
            before_.insert(widget);
            // Named now: a widget being destroyed no longer tells its class.
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                : widget->objectName();
            connections_.push_back(QObject::connect(widget, &QObject::destroyed, [this, widget, name] {
                destroyed_.append(name);
                before_.remove(widget);   // a widget built later may take its address
            }));
        }
    }
    ~WidgetsDestroyed()
    {
        for (const QMetaObject::Connection& connection : connections_) {
            QObject::disconnect(connection);
        }
    }
    WidgetsDestroyed(const WidgetsDestroyed&) = delete;
    WidgetsDestroyed& operator=(const WidgetsDestroyed&) = delete;

    int count() const { return int(destroyed_.size()); }
    // The destroyed ones' object names (their classes where they have none), for a failure's message.
    std::string names() const { return destroyed_.join(QStringLiteral(", ")).toStdString(); }
    // The widgets under the view now that were not there when counting began.
    int builtSince() const
    {
        if (view_.isNull()) {
            return 0;
        }
        int built = 0;
        for (QWidget* widget : view_->findChildren<QWidget*>()) {
            built += before_.contains(widget) ? 0 : 1;
        }
        return built;
    }

private:
    QPointer<QWidget> view_;
    QSet<const QWidget*> before_;
    QStringList destroyed_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace tolvane::test
