#pragma once

#include "toolkit/FormLayout.h"

#include <string>
#include <string_view>

// What screen readers call the controls that carry no text of their own,
// the same on every platform.
namespace toolkit {

// The text of the label attached to the field named `field`; empty where
// none is.
std::string_view CaptionOf(const FormLayout& layout, std::string_view field);

enum class Arrow { Up, Down };

// A spinner's arrow: which way it steps, after the caption of the field it
// steps ("Минимальная яркость, %: больше"); without a caption, the way alone.
std::string ArrowName(std::string_view caption, Arrow arrow);

}  // namespace toolkit
