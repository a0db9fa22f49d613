#include "toolkit/win32/UpDown.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/win32/NumericEdit.h"
#include "toolkit/win32/ValueChange.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace toolkit::native {
namespace {

// A window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Moving costs the system messages and redrawing: a window already in place
// is left there.
void MoveTo(HWND window, const RECT& place)
{
    const RECT now = PlaceInParent(window);
    if (EqualRect(&now, &place)) return;
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

UpDown::UpDown(HWND__* handle, int left, int top, int width, int height)
    : Control(handle), left_(left), top_(top), width_(width), height_(height)
{
    MoveTo(Handle(), {left_, top_, left_ + width_, top_ + height_});
    // Our position is the truth and every step the control proposes is
    // refused, so its own never leaves 0..100; one past each end keeps it
    // off its range's ends, where some versions of the control stop
    // proposing steps. Its accelerations only scale the proposed delta,
    // which counts as one step either way, so the repeat rate stays its own.
    SendMessageW(Handle(), UDM_SETRANGE32, SpinnerPosition::Min - 1, SpinnerPosition::Max + 1);
    SendMessageW(Handle(), UDM_SETPOS32, 0, position_.value());
}

void UpDown::Associate(NumericEdit* field)
{
    if (field_) field_->SetSpinner(nullptr);
    field_ = field;
    if (!field_) {
        SendMessageW(Handle(), UDM_SETBUDDY, 0, 0);
        return;
    }
    // Attaching re-aligns both controls; the stored layout already has them
    // side by side.
    const RECT field_place = PlaceInParent(field_->Handle());
    SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(field_->Handle()), 0);
    MoveTo(field_->Handle(), field_place);
    MoveTo(Handle(), {left_, top_, left_ + width_, top_ + height_});
    field_->SetSpinner(this);
    field_->Surface().SetText(std::to_string(position_.value()));
}

// The accessibility proxy names a control by its window text, which an
// up-down control never shows.
void UpDown::Name(std::string_view caption)
{
    SetWindowTextW(Handle(), runtime::WideText(caption).c_str());
}

void UpDown::Step(int steps)
{
    // The field is what a reader follows: a step is told as a change of its
    // value.
    const auto step = [&] { return position_.Step(field_, steps); };
    if (field_ ? ChangeValue(field_->Handle(), step) : step()) ShowPosition();
}

void UpDown::ShowPosition()
{
    SendMessageW(Handle(), UDM_SETPOS32, 0, position_.value());
}

void UpDown::FieldChanged()
{
    if (!field_) return;
    if (const auto number = SpinnerPosition::PickUp(field_->Surface().Text()))
        SendMessageW(Handle(), UDM_SETPOS32, 0, *number);
}

void UpDown::WritePosition()
{
    ShowPosition();
    if (field_) position_.WriteInto(*field_);
}

std::optional<std::intptr_t> UpDown::Notified(unsigned message, std::uintptr_t, std::intptr_t lparam)
{
    const auto* notice = reinterpret_cast<const NMUPDOWN*>(lparam);
    if (message != WM_NOTIFY || notice->hdr.code != UDN_DELTAPOS) return std::nullopt;
    Step(notice->iDelta > 0 ? 1 : notice->iDelta < 0 ? -1 : 0);
    return TRUE;  // the control's own position never moves: ours does
}

}  // namespace toolkit::native
