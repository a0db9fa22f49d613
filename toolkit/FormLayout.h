#pragma once

#include <span>
#include <string_view>

namespace toolkit {

enum class ControlKind { Label, NumericEdit, Button, UpDown };

// One control of a stored layout, in pixels at the design density.
struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view text;  // UTF-8; labels size themselves to it
    int tab_order = -1;     // -1: none; spinners never take the focus
    bool bold = false;
    std::string_view buddy{};  // the field a label names or a spinner is attached to
};

// A main window's stored layout: caption, client size, font and controls.
struct FormLayout {
    std::string_view caption;
    int client_width, client_height;
    std::string_view font_family;
    int font_pixel_height;
    std::span<const ControlLayout> controls;
};

}  // namespace toolkit
