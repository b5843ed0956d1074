#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

namespace tolvane {

namespace {

constexpr QSize kPlaceholderSize(48, 36);
constexpr double kPlaceholderRadius = 4;

QImage placeholderPicture(const MarkdownPreviewLook& look)
{
    QImage picture(kPlaceholderSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.pictureEdge, 1));
    painter.setBrush(look.pictureGround);
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPlaceholderRadius, kPlaceholderRadius);
    return picture;
}

}  // namespace

MarkdownPreviewDocument::MarkdownPreviewDocument(const MarkdownPreviewLook& look) : placeholder_(placeholderPicture(look))
{
}

QPixmap MarkdownPreviewDocument::placeholder()
{
    if (!placeholderPixmap_) {
        placeholderPixmap_ = QPixmap::fromImage(placeholder_);
    }
    return *placeholderPixmap_;
}

QVariant MarkdownPreviewDocument::loadResource(int type, const QUrl& name)
{
    // Style sheets and pages named by the markdown are never loaded either.
    if (type != QTextDocument::ImageResource) {
        return {};
    }
    // The worker that makes the document may be asked too; it answers without pixmaps, which
    // belong to the UI thread.
    const QCoreApplication* application = QCoreApplication::instance();
    const bool onUiThread = application != nullptr && QThread::currentThread() == application->thread();
    const QVariant shown = !onUiThread ? QVariant(placeholder_)
                           : pictures_  ? pictures_->picture(this, name)
                                        : QVariant(placeholder());
    // Kept, so that the next layout or paint finds it; a picture read later replaces it.
    addResource(type, name, shown);
    return shown;
}

}  // namespace tolvane
