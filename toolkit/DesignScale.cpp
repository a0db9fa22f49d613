/*
 * Fonts scale by density, places by text height, so away from 96 dpi MeasureTextHeight must
 * precede Scaled.
 */
#include "toolkit/DesignScale.h"

#include "toolkit/ScaledBy.h"

namespace toolkit {

int DesignScale::FontPixelHeight(int design_pixel_height) const
{
    return ScaledBy(design_pixel_height, dpi_, DesignDpi);
}

int DesignScale::Scaled(int design_value) const
{
    return ScaledBy(design_value, text_height_, DesignTextHeight);
}

}  // namespace toolkit
