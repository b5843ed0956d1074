#pragma once

// The document type of a knowledge base, picked from the node agent's catalogue grouped by
// domain, labelled in the application's language. Groups after the first carry a heading row
// that cannot be chosen ("__divider_" and the domain).
//
//   auto* picker = new DocumentTypePicker(scope, values.documentType, [this](const QString& v) { ... });

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class DocumentTypePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDividerPrefix = "__divider_";

    DocumentTypePicker(ProviderContainer& scope, QString value, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    // The dropdown while the catalogue is loaded, else null.
    QComboBox* dropdown() const { return dropdown_; }
    const QString& value() const { return value_; }

private:
    void sync();

    ProviderContainer& scope_;
    QString value_;
    std::function<void(const QString&)> onChanged_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QComboBox* dropdown_ = nullptr;
    Subscription watchingTypes_;
    Subscription watchingLanguage_;
};

} // namespace tolvane
