// The main block: starts the application, creates the main window and runs
// the message loop until the window is closed.
#include "app/U_Tormik.h"
#include "toolkit/Application.h"

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    toolkit::Application::setApplicationVersion(QStringLiteral(TORMIK_VERSION));
    application.CreateForm(F_Tormik);
    F_Tormik->show();
    toolkit::Application::exec();
    return 0;
}
