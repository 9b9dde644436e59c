#pragma once

#include "ui/form_vocabulary.h"

#include <QColor>
#include <QString>

#include <string>

// Between the layer's values and Qt's: 8-bit captions and texts, and colours
// (system colours resolved as ColorToRGB gives them).

inline QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.c_str(), static_cast<int>(text.size()));
}

inline QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}
