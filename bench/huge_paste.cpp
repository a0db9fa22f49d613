// How long a huge paste takes to reach the error display: 1 MiB of digits
// (and 100 digits) pasted into a brightness field of the real window.
#include "app/U_Tormik.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/Button.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/Label.h"
#include "toolkit/qt/MessageDialog.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/UpDown.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Milliseconds from the paste to the error display on screen, and its text's length.
std::pair<double, qsizetype> TimePaste(TF_Tormik& window, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // A valid "1" comes first, so the change rule finds nothing to reject. Selecting it makes the
    // paste replace the text, not add to it.
    window.E_med->Native()->setText("1");
    window.E_med->Native()->selectAll();
    QElapsedTimer clock;
    double shown_after = -1;
    qsizetype shown_length = 0;
    QTimer poll;
    // Interval zero ticks on every pass of an event loop. Those ticks must come from a loop
    // running inside the key click below, since nothing here runs one afterwards.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<toolkit::native::MessageDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Only the first sighting is recorded; later ticks just press OK, without which the paste
        // would not return.
        if (shown_after < 0) {
            shown_after = clock.nsecsElapsed() / 1e6;
            shown_length = box->text().size();
        }
        box->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    poll.start();
    clock.start();
    QTest::keyClick(window.E_med->Native(), Qt::Key_V, Qt::ControlModifier);
    // Without a box on screen the result stays -1 and 0.
    return {shown_after, shown_length};
}

}  // namespace

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    TF_Tormik window;
    window.Native()->show();
    // Waiting for the window keeps its first showing out of the paste's time.
    if (!QTest::qWaitForWindowExposed(window.Native())) return 1;
    // Both texts are far above the 32-bit range; 1 << 20 is 1048576 digits.
    const struct {
        const char* label;
        QString text;
    } cases[] = {{"100 digits", QString(100, u'9')}, {"1 MiB of digits", QString(1 << 20, u'7')}};
    for (const auto& c : cases) {
        const auto [ms, length] = TimePaste(window, c.text);
        std::printf("huge paste: %-16s error display after %8.1f ms (box text %lld characters)\n",
                    c.label, ms, static_cast<long long>(length));
    }
    return 0;
}
