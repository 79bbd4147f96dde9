#pragma once

// A picture to save: the default pair as the main window paints it, with a
// band of colours across its bottom that are not in the 16-colour palette.

#include "model/tooth_points.h"
#include "picture/gear_picture.h"
#include "picture/view_state.h"
#include "recomputed_pair.h"
#include "support/recording_reporter.h"

#include <QImage>

#include <algorithm>

namespace trovana::testing {

inline QImage samplePicture(int width = 662, int height = 545)
{
    GearPairState s = recomputedPair();
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    QImage image(width, height, QImage::Format_RGB32);
    picture.paint(image, initialView(s.design, s.results, width, height), 0);
    for (int y = std::max(0, height - 40); y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, (height - y) * 6, (x + y) % 256));
    return image;
}

}  // namespace trovana::testing
