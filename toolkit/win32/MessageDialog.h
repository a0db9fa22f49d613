#pragma once

#include "toolkit/MessageDialog.h"
#include "toolkit/ShownText.h"
#include "toolkit/win32/Subclass.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HWND__;
struct HFONT__;

namespace toolkit::native {

// The program's modal box on the system's dialog manager (a dialog of the
// system's own class, run from an in-memory template with no controls),
// owned by the given window, which is disabled while the box is up; with the
// error icon or none, the message in a read-only edit whose lines the box
// breaks itself (toolkit::LineBreaks, long tokens at any character), which
// lets the text be selected and copied as given (an error's quoted text is
// isolated on screen only), and one OK button, default and focused. It is as
// wide as its text needs, within the owner's work area, at least as wide as
// its title needs, as high as its broken lines, and centred on its owner
// (where it was, if minimised). It sounds as the system's box of its kind
// does, and comes in front only where no other program is: it does not
// take the keys typed into another program.
class MessageDialog {
public:
    enum class Icon { None, Error };

    MessageDialog(Icon icon, std::string_view title, std::string_view text);
    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;
    ~MessageDialog();

    // Shows the box and returns when the user has closed it.
    void Run(HWND__* owner);

    // The box's window while it is up, else nullptr.
    HWND__* Handle() const { return window_; }

private:
    friend struct BoxProcedure;
    struct Layout;

    // The bodies of the box's dialog procedure (the controls made and the
    // box placed as it starts, its end) and of the text and button subclass
    // (copying, selecting all, the keys left to the box), run inside the
    // application's dispatch.
    bool HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);
    std::intptr_t HandleTextMessage(HWND__* control, unsigned message, std::uintptr_t wparam,
                                    std::intptr_t lparam);

    Layout Arrange() const;
    bool Start();
    void Copy() const;

    Icon icon_;
    std::wstring title_;
    ShownText message_;                 // an error's quote isolated, lines unbroken
    std::optional<ShownText> in_edit_;  // the edit's: its lines broken, line ends CR LF
    HFONT__* font_ = nullptr;
    bool own_font_ = false;
    HWND__* owner_ = nullptr;
    // Whether the box comes in front: no other program is there. In front
    // of another program it would take the keys typed there; the system's
    // own box does not force itself forward either.
    bool come_forward_ = true;
    HWND__* window_ = nullptr;
    std::optional<Subclass> text_keys_;    // the text's and the button's,
    std::optional<Subclass> button_keys_;  // while they are up
};

}  // namespace toolkit::native
