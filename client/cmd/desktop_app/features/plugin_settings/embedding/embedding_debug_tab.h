#pragma once

// The Debug tab of the text- and image-embedding pages: one text (or one picked image) embedded
// per press, with the answer's dimension, provider, model, time, cache hit, a preview of the
// first ten components and a copy of the whole vector. The two kinds differ only in their input.

#include "features/plugin_settings/embedding/embedding_records.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class EmbeddingDebugTab : public QWidget {
    Q_OBJECT
public:
    EmbeddingDebugTab(ProviderContainer& scope, const EmbeddingKind& kind, QWidget* parent = nullptr);

    QPlainTextEdit* inputField() const { return input_; }
    QLineEdit* modelField() const { return model_; }
    QPushButton* embedButton() const { return embed_; }
    bool isBusy() const { return busy_; }
    const std::optional<EmbeddingResult>& result() const { return result_; }
    const std::optional<QString>& error() const { return error_; }

    // The image kind's picked file (name for display, bytes to send) and its preview, decoded
    // off the UI thread by whoever read the file (none: no preview).
    void setImage(const QString& name, QByteArray bytes, const QImage& preview = {});
    void embed();

private:
    bool isText() const;
    QCoro::Task<void> run(QString text, QByteArray image, QString model, bool normalize, bool useCache);
    QCoro::Task<void> pickImage();
    void redraw();

    ProviderContainer& scope_;
    const EmbeddingKind& kind_;
    QPlainTextEdit* input_ = nullptr;
    QLabel* picked_ = nullptr;
    QLabel* previewGlyph_ = nullptr;
    QLabel* preview_ = nullptr;
    QLineEdit* model_;
    QCheckBox* normalize_;
    QCheckBox* useCache_;
    QPushButton* embed_;
    QVBoxLayout* below_;
    bool busy_ = false;
    QString imageName_;
    QByteArray image_;
    std::optional<EmbeddingResult> result_;
    std::optional<QString> error_;
};

} // namespace tolvane
