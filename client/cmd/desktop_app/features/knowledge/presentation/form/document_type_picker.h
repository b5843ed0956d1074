#pragma once

// The document type of a knowledge base, picked from the node agent's catalogue grouped by
// domain, labelled in the application's language. Groups after the first carry a heading row
// that cannot be chosen ("__divider_" and the domain). The ring, the failure and the dropdown are
// built once and the one the catalogue's state calls for is shown; the entries are set again only
// when the catalogue or the language gives others.
//
//   auto* picker = new DocumentTypePicker(scope, values.documentType, [this](const QString& v) { ... });

#include <QWidget>

#include <QList>
#include <QString>

#include <functional>

class QComboBox;

namespace tolvane {

class ProviderContainer;

class DocumentTypePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDividerPrefix = "__divider_";

    DocumentTypePicker(ProviderContainer& scope, QString value, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    // Shown while the catalogue is loaded.
    QComboBox* dropdown() const { return dropdown_; }
    const QString& value() const { return value_; }

private:
    struct Entry {
        QString text;
        QString value;
        QString description;
        bool operator==(const Entry&) const = default;
    };
    // The catalogue's groups and types in the language in force, none while it is not loaded.
    QList<Entry> entries() const;
    void fill(const QList<Entry>& entries);

    ProviderContainer& scope_;
    QString value_;
    std::function<void(const QString&)> onChanged_;
    QComboBox* dropdown_ = nullptr;
};

} // namespace tolvane
