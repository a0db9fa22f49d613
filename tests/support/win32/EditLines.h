#pragma once

// How a multi-line edit control laid out its text, read back from the
// control in its own font.

#include "support/win32/NativeUi.h"

#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

struct LaidOutLines {
    RECT client{};
    RECT format{};  // where the edit draws its lines
    int line_height = 0;
    std::wstring text;
    std::vector<std::wstring> lines;
    // Each line's visible text's extent: the isolates are invisible controls
    // to the edit (a plain extent would give them the font's default glyph),
    // and spaces at a line's end may hang past it, drawing nothing.
    std::vector<int> widths;
    // Where the edit draws the right edge of each line's last visible
    // character, and of its very last character, spaces and isolates
    // included (the line's start where it is empty).
    std::vector<int> drawn_ends;
    std::vector<int> ends;
    int first_visible = 0;
    int first_x = 0;  // where the first character is drawn
    bool scrolls = false;
};

inline bool FormatControl(wchar_t character)
{
    return character >= L'\u2066' && character <= L'\u2069';
}

inline LaidOutLines EditLines(HWND edit)
{
    LaidOutLines read;
    GetClientRect(edit, &read.client);
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read.format));
    read.text = WindowText(edit);
    read.first_visible = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    read.scrolls = GetWindowLongW(edit, GWL_STYLE) & WS_VSCROLL;
    read.first_x = static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
    const ScreenDc screen(FontOf(edit));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    read.line_height = metrics.tmHeight;
    // The right edge the edit draws the character at `index` of the text with.
    const auto right_of = [&](std::size_t index) {
        const auto at = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, index, 0));
        SIZE extent{};
        GetTextExtentPoint32W(screen, &read.text[index], 1, &extent);
        return static_cast<short>(LOWORD(at)) + static_cast<int>(extent.cx);
    };
    const int count = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        const auto start = static_cast<std::size_t>(SendMessageW(edit, EM_LINEINDEX, line, 0));
        const auto length = static_cast<std::size_t>(SendMessageW(edit, EM_LINELENGTH, start, 0));
        const std::wstring text = read.text.substr(start, length);
        read.lines.push_back(text);
        std::wstring visible = text;
        std::erase_if(visible, FormatControl);
        visible.erase(visible.find_last_not_of(L' ') + 1);
        SIZE extent{};
        GetTextExtentPoint32W(screen, visible.c_str(), static_cast<int>(visible.size()), &extent);
        read.widths.push_back(extent.cx);
        const std::size_t last_visible = text.find_last_not_of(L" \u2066\u2067\u2068\u2069");
        read.drawn_ends.push_back(last_visible == std::wstring::npos ? read.format.left
                                                                     : right_of(start + last_visible));
        read.ends.push_back(length == 0 ? read.format.left : right_of(start + length - 1));
    }
    return read;
}

}  // namespace test_support
