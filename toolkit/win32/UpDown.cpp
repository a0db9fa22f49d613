#include "toolkit/win32/UpDown.h"

#include "toolkit/win32/NumericEdit.h"
#include "runtime/StrToInt.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

namespace toolkit {
namespace {

// A window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void MoveTo(HWND window, const RECT& place)
{
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

UpDown::UpDown(HWND__* handle, int left, int top, int width, int height)
    : handle_(handle), left_(left), top_(top), width_(width), height_(height)
{
    MoveTo(handle_, {left_, top_, left_ + width_, top_ + height_});
    // Our position is the truth and every step the control proposes is
    // refused, so its own never leaves 0..100; one past each end keeps it
    // off its range's ends, where some versions of the control stop
    // proposing steps. Its accelerations only scale the proposed delta,
    // which counts as one step either way, so the repeat rate stays its own.
    SendMessageW(handle_, UDM_SETRANGE32, Min - 1, Max + 1);
    SendMessageW(handle_, UDM_SETPOS32, 0, position_.value());
}

void UpDown::Associate(NumericEdit* field)
{
    field_ = field;
    if (!field_) {
        SendMessageW(handle_, UDM_SETBUDDY, 0, 0);
        return;
    }
    // Attaching re-aligns both controls; the stored layout already has them
    // side by side.
    const RECT field_place = PlaceInParent(field_->Handle());
    SendMessageW(handle_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field_->Handle()), 0);
    MoveTo(field_->Handle(), field_place);
    MoveTo(handle_, {left_, top_, left_ + width_, top_ + height_});
    field_->SetText(std::to_string(position_.value()));
}

void UpDown::Step(int steps)
{
    if (position_.Step(field_ ? field_->Text() : std::string(), steps)) WritePosition();
}

void UpDown::FieldChanged(const NumericEdit* field)
{
    if (!field_ || field != field_) return;
    if (const auto typed = runtime::TryStrToInt(field_->Text()))
        SendMessageW(handle_, UDM_SETPOS32, 0, std::clamp(*typed, Min, Max));
}

void UpDown::WritePosition()
{
    SendMessageW(handle_, UDM_SETPOS32, 0, position_.value());
    if (!field_) return;
    const std::string text = std::to_string(position_.value());
    if (field_->Text() != text)
        field_->SetText(text);
    else
        field_->Change();
}

}  // namespace toolkit
