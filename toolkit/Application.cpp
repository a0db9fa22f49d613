#include "toolkit/Application.h"

#include "toolkit/Dispatch.h"
#include "toolkit/Form.h"
#include "toolkit/MessageDialog.h"

#include <cstdio>

namespace toolkit {

void ShowFailureText(std::string_view text)
{
    ShowErrorBox(Form::InUse(), Application::Title(), text);
}

void Application::ShowStartFailure(std::string_view text)
{
    // Written first: the box may be what cannot be made.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    ShowFailureText(text);
}

}  // namespace toolkit
