#pragma once

// The outcome of one conversion, tinted in the success or error colour: the message, and on
// success the sizes before and after with the change, and the open buttons that were given.

#include "features/convert/presentation/components/convert_card_frame.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

struct ConvertResultCardParams {
    bool success = false;
    QString message;
    std::optional<qint64> originalSize;
    std::optional<qint64> resultSize;
    std::function<void()> onOpenFile;
    std::function<void()> onOpenFolder;
};

class ConvertResultCard : public ConvertCardFrame {
    Q_OBJECT
public:
    explicit ConvertResultCard(ConvertResultCardParams params, QWidget* parent = nullptr);

    // "-40%" when smaller, "+50%" otherwise; empty for an original size of 0.
    static QString changeText(qint64 originalSize, qint64 resultSize);
};

}  // namespace tolvane
