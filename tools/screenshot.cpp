// Renders the main window as it first appears and saves it as a PNG file:
// with the window manager's frame where there is one (the screen's pixels
// around the window), the window alone on a platform without one.
#include "app/U_Tormik.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Form.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

QPixmap Render(TF_Tormik& window)
{
    const QRect frame = window.Native()->frameGeometry();
    if (frame == window.Native()->geometry()) return window.Native()->grab();
    return window.Native()->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                 frame.height());
}

}  // namespace

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    application.CreateForm(F_Tormik);
    F_Tormik->Native()->show();
    int status = 1;
    // Time for the window manager to frame and the window to paint.
    QTimer::singleShot(1500, [&] {
        status = Render(*F_Tormik).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return status;
}
