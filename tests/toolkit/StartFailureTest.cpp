// A failure while the main window is made: in the error display and on
// standard error (the box may be what cannot be made), and the message loop
// is never entered.
#include "tests/support/ModalBoxes.h"
#include "toolkit/Application.h"
#include "toolkit/FormLayout.h"

#include <QTest>

#include <unistd.h>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr toolkit::FormLayout kNoControls{"Окно", 100, 50, "Tahoma", 11, {}};

struct FailingForm : toolkit::Form {
    FailingForm() : toolkit::Form(kNoControls) { throw std::runtime_error("Нет памяти для окна"); }
};

// What `action` writes to standard error.
std::string StandardErrorOf(const std::function<void()>& action)
{
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string written;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) written += static_cast<char>(c);
    std::fclose(capture);
    return written;
}

}  // namespace

class StartFailureTest : public QObject {
    Q_OBJECT

public:
    explicit StartFailureTest(toolkit::Application& application) : application_(application) {}

private slots:
    void failureIsShownAndRunEndsAtOnce()
    {
        FailingForm* form = nullptr;
        std::vector<test_support::BoxReading> boxes;
        const std::string written = StandardErrorOf(
            [&] { boxes = test_support::AnswerBoxes([&] { application_.CreateForm(form); }); });
        QVERIFY(!form);
        // The message as its own line; the window system may warn there too.
        QVERIFY2(("\n" + written).find("\nНет памяти для окна.\n") != std::string::npos,
                 written.c_str());
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(boxes[0].title, QString("start_failure_tests"));
        QCOMPARE(boxes[0].text, QString("Нет памяти для окна."));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(application_.Run(), 1);
    }

private:
    toolkit::Application& application_;
};

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    StartFailureTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "StartFailureTest.moc"
