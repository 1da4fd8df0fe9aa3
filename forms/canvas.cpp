#include "forms/canvas.h"

#include "runtime/largepages.h"

#include <QPainter>

namespace forms {

QImage& Canvas::image() {
    if (beforeAccess_) beforeAccess_();
    fitImage();
    return image_;
}

QImage& Canvas::store() {
    fitImage();
    if (!painting_) refresh();
    return image_;
}

void Canvas::setBackColor(const QColor& c) {
    back_ = c;
    cls();
}

void Canvas::cls() {
    if (beforeAccess_) beforeAccess_();
    noteCleared();
    // Nothing drawn yet: the background is what the picture shows already.
    if (image_.isNull()) return;
    fitImage();
    image_.fill(back_);
}

void Canvas::noteText(const QString& t, const QRect& at) {
    // A picture drawn over and over without a clear keeps its latest texts.
    if (texts_.size() >= 4000) {
        texts_.remove(0, 1000);
        places_.remove(0, 1000);
    }
    texts_.append(t);
    places_.append(at);
}

void Canvas::fitImage() {
    QSize want = clientSize().expandedTo(QSize(1, 1));
    if (!image_.isNull() && image_.width() >= want.width() && image_.height() >= want.height()) return;
    if (beforeAccess_) beforeAccess_();
    QImage grown(want.expandedTo(image_.size()), QImage::Format_RGB32);
    // A picture the size of a screen is megabytes: its pages mapped in one
    // call before the fill, not one fault each.
    rt::populate(grown.bits(), size_t(grown.sizeInBytes()));
    grown.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

void Canvas::growImage() {
    if (!image_.isNull()) fitImage();
}

void Canvas::showImage(QPainter& p, const QRect& area) {
    // Drawing held back by a surface lands in the image first.
    if (beforeAccess_) beforeAccess_();
    if (image_.isNull()) {
        p.fillRect(area, back_);
        return;
    }
    fitImage();
    p.drawImage(0, 0, image_);
}

} // namespace forms
