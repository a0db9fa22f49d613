/*
 * Message and error boxes share one modal path: the owner is looked up at each call, and the call
 * returns once the box has ended.
 */
#include "toolkit/MessageBox.h"

#include "toolkit/BoxOwnership.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/MessageDialog.h"

namespace toolkit {
namespace {

void ShowBox(native::MessageDialog::Icon icon, std::string_view title, std::string_view text)
{
    // A form whose window is gone owns nothing.
    const Form* owner = BoxOwnership::Owner();
    native::MessageDialog box(icon, title, text);
    // With a null handle, Run takes the system's message font and centres the box in the primary
    // monitor's work area.
    box.Run(owner ? owner->Native()->Handle() : nullptr);
}

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::None, title, text);
}

void ShowErrorBox(std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::Error, title, text);
}

}  // namespace toolkit
