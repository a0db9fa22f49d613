// The main block: starts the application, creates the main window and runs
// the message loop until the window is closed.
#include "app/U_Tormik.h"
#include "runtime/FileSizeLimit.h"
#include "toolkit/Application.h"

int main(int argc, char** argv)
{
    runtime::FailWritesPastFileSizeLimit();
    toolkit::Application application(argc, argv);
    application.CreateForm(F_Tormik);
    return application.Run();
}
