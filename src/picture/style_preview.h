#pragma once

// The small pictures of the appearance window and its chooser that show
// line styles: the preview strip beside the eleven rows, and the samples of
// the four line types.

#include <QColor>

class QImage;

namespace trovana {

struct Appearance;

// The preview strip is 81 x 545 pixels; the line of row i lies at
// y = 52 (i - 1) + 12, as the rows of the window lie 52 pixels apart.
inline constexpr int kPreviewWidth = 81;
inline constexpr int kPreviewHeight = 545;
inline constexpr int kPreviewRowPitch = 52;
inline constexpr int kPreviewFirstLine = 12;

inline constexpr int previewLineY(int row)
{
    return kPreviewRowPitch * (row - 1) + kPreviewFirstLine;
}

// Fills the image with the background colour and draws the line of every
// row across its whole width in the row's pen, whether the element is
// drawn or not.
void drawStylePreview(QImage& image, const Appearance& appearance);

// The samples of the line types solid, dash, dot and dash-dot, at these
// heights of the sample box, across its whole width.
inline constexpr int kSolidSampleY = 15;
inline constexpr int kDashSampleY = 40;
inline constexpr int kDotSampleY = 64;
inline constexpr int kDashDotSampleY = 87;

// Fills the image with `background` and draws the four samples in
// `colour` with a 1-pixel pen.
void drawLineTypeSamples(QImage& image, const QColor& background, const QColor& colour);

}  // namespace trovana
