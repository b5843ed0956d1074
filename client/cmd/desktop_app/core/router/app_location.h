#pragma once

// A router location: a path and its query parameters in order, with form encoding (a space is
// written "+").
//
//   AppLocation where = AppLocation::parse(QStringLiteral("/llm?prompt=hi+there"));
//   where.queryValue(QStringLiteral("prompt"));   // "hi there"
//   AppLocation{"/auth/required", {{"featureName", "AI 工作台"}}}.toString();

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tolvane {

struct AppLocation {
    QString path;
    QList<QPair<QString, QString>> query;

    static AppLocation parse(const QString& location);
    QString toString() const;
    // The first value of the parameter, absent when the location has none.
    std::optional<QString> queryValue(const QString& name) const;

    bool operator==(const AppLocation&) const = default;
};

QString formEncode(const QString& text);
QString formDecode(const QString& text);

}  // namespace tolvane
