#pragma once

#include <QFont>
#include <QString>

namespace trovana {

enum class FontStyle { Plain, Bold, Italic, BoldItalic };

// The program's one family, Liberation Sans, for the windows, their labels
// and their fields, sized in pixels.
inline QFont pixelFont(int pixelSize, FontStyle style = FontStyle::Plain)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    return font;
}

}  // namespace trovana
