// The program's own start-up, as its main block runs it, up to the first
// painted frame of the main window.
#include "app/U_Tormik.h"
#include "first_paint.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Form.h"

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    application.CreateForm(F_Tormik);
    FirstPaint first_paint(F_Tormik->Native());
    return application.Run();
}
