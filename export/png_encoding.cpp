#include "export/png_encoding.h"

#include "platform/exceptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

std::string EncodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("The picture could not be encoded");
    return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}
