// Renders the main window as it first appears and saves it as a PNG file.
#include "app/U_Tormik.h"
#include "toolkit/Application.h"

#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    application.CreateForm(F_Tormik);
    F_Tormik->show();
    int status = 1;
    QTimer::singleShot(200, [&] {
        status = F_Tormik->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        toolkit::Application::quit();
    });
    toolkit::Application::exec();
    return status;
}
