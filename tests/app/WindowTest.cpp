/*
 * Builds the real main window inside the test process, works it with clicks, keys and pastes, and
 * compares what comes back: field text, drawn pixels, accessibility data, message boxes and the
 * bytes of generated_eeprom.bin. A box runs its own event loop and blocks the key or click that
 * raised it, so such steps go through AnswerBoxes, which closes the boxes and returns what they
 * said. The process's current folder, clipboard and resource limits are shared by the tests: the
 * folder has to be set before a window is built, because its information line shows it, and a
 * lowered limit has to be put back before the checks. Functions ending in _data fill the table of
 * rows for the test of the same name.
 */
#include "app/U_Tormik.h"
#include "runtime/FileSizeLimit.h"
#include "runtime/StrToInt.h"
#include "support/FaultyFileSystem.h"
#include "support/FieldRuleCases.h"
#include "support/ModalBoxes.h"
#include "support/TempDirectory.h"
#include "support/Typing.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/Button.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/Label.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/UpDown.h"
#include "toolkit/Rgb.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

using test_support::AnswerBoxes;
using test_support::BoxReading;

// Lets a file system travel as a column of a QtTest data table, which stores its values as
// QVariant. The macro has to stand outside any namespace and before the first addColumn that uses
// the type. A shared pointer is used because the table copies its values, and the copies must
// refer to one counting object.
Q_DECLARE_METATYPE(std::shared_ptr<test_support::FaultyFileSystem>)

namespace {

const QColor kRed(255, 0, 0);
// The title expected on the boxes in this test executable. The installed program's boxes say
// Project_tormik, so the title is not a fixed text of the window.
const QString kTitle = QStringLiteral("window_tests");

// The conversion message as the error display shows it, the quoted text
// isolated from the sentence around it.
QString NotAnInteger(const QString& text)
{
    // The two invisible characters are the first strong isolate and the pop directional isolate:
    // they keep right-to-left text in the quotes from reordering the sentence. For "5 " the result
    // is an apostrophe, U+2068, "5 ", U+2069, an apostrophe and the rest. Comparing with a plain
    // literal would fail although both look the same.
    return u'\'' + QChar(0x2068) + text + QChar(0x2069) + "' is not a valid integer value.";
}

QColor ToQColor(toolkit::Rgb color)
{
    // The alpha stays at its default of 255, which matters because QColor's comparison includes
    // it.
    return QColor(color.red, color.green, color.blue);
}
const QString kCompletion = QStringLiteral(
    "Сохранение завершено!! Файл находится в папке с программой. Имя: generated_eeprom.bin");

// The main window on screen, in a fresh current directory.
struct ShownWindow {
    // Declared before the window, so that the folder is there when the window is built and
    // outlives it when both are destroyed.
    test_support::TempDirectory directory;
    std::unique_ptr<TF_Tormik> window;

    // A test that passes its own file system keeps the object and can read its counters
    // afterwards, as the held Enter test does with closes(). It must therefore be declared before
    // the ShownWindow.
    explicit ShownWindow(runtime::FileSystem& file_system = runtime::SystemFileSystem())
        : window(std::make_unique<TF_Tormik>(file_system))
    {
        // As the application shows it.
        window->FocusFirst();
        // The focus is set before show(), so that activation finds one in place and Qt does not
        // choose its own.
        window->Native()->show();
        // Focus and key tests need an active window. A constructor cannot end the test, as a
        // failed QVERIFY would return from the constructor alone, so a timeout here gives a
        // warning and the test fails at its own first focus check.
        if (!QTest::qWaitForWindowActive(window->Native())) qWarning("window not active");
    }
};

// Grabbing renders the widget itself, so another window lying over it does not change the result.
// For a field 41 pixels wide the point read is (20, 3).
QColor Pixel(QWidget* widget)
{
    // Near the top edge, inside the frame and above any glyph.
    return widget->grab().toImage().pixelColor(widget->width() / 2, 3);
}

// Asks both the colour the field was given and the colour it draws, so a colour that is stored but
// not painted does not count as red.
bool IsRed(toolkit::native::NumericEdit* field)
{
    return field->Surface().Color() == toolkit::Rgb{255, 0, 0} && Pixel(field) == kRed;
}

// What a screen reader says of the field besides its name and text.
QString Description(QWidget* control)
{
    // The interface belongs to Qt's accessibility cache and must not be deleted here. It is used
    // unchecked, so the control has to be one that has an interface, as Qt's widgets do.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// A zero is marked twice, for the eye and for a screen reader: red, and
// told in the field's description; the two are set and cleared together.
bool MarksZero(toolkit::native::NumericEdit* field)
{
    return IsRed(field) && Description(field) == QString::fromUtf8(TF_Tormik::ZeroDescription);
}
// This is not the opposite of MarksZero: a field that is red without the description, or has the
// description without being red, fails both. A test thus notices when the two marks come apart,
// whichever state it expects.
bool MarksNothing(toolkit::native::NumericEdit* field)
{
    return !IsRed(field) && Description(field).isEmpty();
}
bool MarksZeroIf(bool zero, toolkit::native::NumericEdit* field)
{
    return zero ? MarksZero(field) : MarksNothing(field);
}

// Replaces the field's text by pasting, answering every box that appears.
std::vector<BoxReading> Paste(toolkit::native::NumericEdit* field, const QString& text)
{
    // Selecting everything first makes the paste replace the text instead of adding to it. Pasting
    // is also the way to get a non-number into a field, since typed letters are dropped. The
    // keystroke returns once its boxes are answered; an empty result means that none appeared. The
    // clipboard keeps the pasted text afterwards.
    return AnswerBoxes([&] {
        field->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    });
}

// Sends a real mouse click to the middle of the button and returns the boxes it led to, in the
// order they appeared. Callers compare the size before they index, because no box gives an empty
// vector.
std::vector<BoxReading> Click(QWidget* button)
{
    return AnswerBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); });
}

// A fresh current folder whose path is longer than the information line.
struct DeepFolder {
    test_support::TempDirectory directory;

    DeepFolder()
    {
        // Two names of 120 characters stay below the usual limit of 255 for one name, yet together
        // are far too wide for the line. The last part, "end", gives the shortened text a known
        // tail to look for.
        const std::filesystem::path deep =
            directory.path() / std::string(120, 'a') / std::string(120, 'b') / "end";
        std::filesystem::create_directories(deep);
        // Moves the whole process, so the object has to be made before the window under test and
        // kept as long as it.
        std::filesystem::current_path(deep);
    }
};

// The nine bytes of the file: three of 0x7F, then the minimum, medium and maximum, then three more
// of 0x7F. The arguments are the bytes as stored, not percentages, so 50 % is passed as 0x80.
std::vector<std::uint8_t> Image(std::uint8_t min, std::uint8_t med, std::uint8_t max)
{
    return {0x7F, 0x7F, 0x7F, min, med, max, 0x7F, 0x7F, 0x7F};
}

// The root as the current folder for the object's life: the information
// line then has one known text.
class InRootFolder {
public:
    InRootFolder() { std::filesystem::current_path("/"); }
    // Goes back through the overload that reports an error instead of throwing: the earlier folder
    // may be gone, and an exception leaving a destructor would end the process.
    ~InRootFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InRootFolder(const InRootFolder&) = delete;
    InRootFolder& operator=(const InRootFolder&) = delete;

private:
    // The initialiser runs before the constructor's body, so this holds the folder from before the
    // change to "/". Assigning it in the body after the change would record the root itself.
    std::filesystem::path previous_ = std::filesystem::current_path();
};

}  // namespace

// QtTest runs the private slots as tests, in the order declared, and repeats a slot for each row
// of its _data partner. The sections go from layout through start-up and the field rule to saving.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row. A modal box still open would block input to the next
    // test's window, so this waits for it to go and fails the test that left it.
    void cleanup() { QTRY_VERIFY(!QApplication::activeModalWidget()); }

    // --- layout --------------------------------------------------------------
    void layout_data()
    {
        // For a label "stored" gives the place and "size" the real extent, which differ in width:
        // Label1 is stored 130 wide and measures 147. For the fields, the button and the arrows
        // the two sizes are equal.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        // A label's stored size is nominal: it is as large as its text in
        // the tests' DejaVu Sans (Label4 bold, in the folder "/").
        QTest::newRow("Label1") << "Label1" << QRect(68, 61, 130, 13) << "Минимальная яркость, %"
                                << QSize(147, 13);
        QTest::newRow("Label2") << "Label2" << QRect(260, 61, 106, 13) << "Средняя яркость, %"
                                << QSize(117, 13);
        QTest::newRow("Label3") << "Label3" << QRect(428, 61, 135, 13) << "Максимальная яркость, %"
                                << QSize(152, 13);
        QTest::newRow("Label4") << "Label4" << QRect(28, 245, 578, 13)
                                << "Файл generated_eeprom.bin сохраняется в текущую папку: /"
                                << QSize(388, 13);
        QTest::newRow("E_min") << "E_min" << QRect(96, 80, 41, 21) << "0" << QSize(41, 21);
        QTest::newRow("E_med") << "E_med" << QRect(282, 80, 41, 21) << "0" << QSize(41, 21);
        QTest::newRow("E_max") << "E_max" << QRect(464, 80, 41, 21) << "0" << QSize(41, 21);
        QTest::newRow("B_generate")
            << "B_generate" << QRect(68, 136, 495, 57) << "Сохранить BIN файл" << QSize(495, 57);
        // An empty text means that no text is compared. Each pair of arrows starts where its field
        // ends: 96 + 41 = 137, 282 + 41 = 323 and 464 + 41 = 505.
        QTest::newRow("UpDown1") << "UpDown1" << QRect(137, 80, 16, 21) << "" << QSize(16, 21);
        QTest::newRow("UpDown2") << "UpDown2" << QRect(323, 80, 16, 21) << "" << QSize(16, 21);
        QTest::newRow("UpDown3") << "UpDown3" << QRect(505, 80, 16, 21) << "" << QSize(16, 21);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, stored);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        // Comes before the window, which reads the folder while it is built. With "/" the line is
        // 388 pixels wide and fits, so the text is compared whole, not shortened.
        const InRootFolder root;
        TF_Tormik window;
        auto* control = window.Native()->findChild<QWidget*>(name);
        QVERIFY(control);
        // The search by name goes down through nested widgets, so this confirms a direct child. A
        // position is relative to the parent, and just for direct children is it comparable with
        // the stored one.
        QCOMPARE(control->parentWidget(), window.Native());
        // At the design density the stored geometry is the geometry.
        QCOMPARE(QFontMetrics(window.Native()->font()).height(), 13);
        QCOMPARE(control->pos(), stored.topLeft());
        QCOMPARE(control->size(), size);
        // Reading the text as a property by name lets one check serve labels, fields and the
        // button, although their classes share no text() function.
        if (!text.isEmpty()) QCOMPARE(control->property("text").toString(), text);
    }

    void window()
    {
        TF_Tormik window;
        QCOMPARE(window.Native()->windowTitle(),
                 QString("Генератор EEPROM содержимого для ШИМ-регулятора яркости"));
        QCOMPARE(window.Native()->size(), QSize(638, 322));
        // QFont::family() gives back the name that was asked for, while QFontInfo tells which font
        // was found for it. Both are checked, because the first would pass whatever font is drawn.
        QCOMPARE(window.Native()->font().family(), QString("Tahoma"));
        // Linux has no Tahoma: the tests' own font configuration gives
        // DejaVu Sans in its place, whatever else the machine has installed,
        // whose text is 13 pixels high at 11 pixels, as the layout's design.
        QCOMPARE(QFontInfo(window.Native()->font()).family(), QString("DejaVu Sans"));
        QCOMPARE(QFontInfo(window.Label4->Native()->font()).family(), QString("DejaVu Sans"));
        QVERIFY(QFontInfo(window.Label4->Native()->font()).bold());
        QCOMPARE(QFontMetrics(window.Native()->font()).height(), 13);
        QCOMPARE(window.Native()->font().pixelSize(), 11);
        // Looks into the matched font itself. Without a glyph for Cyrillic letters the captions
        // would be drawn from a fallback font, with other widths than the layout test expects.
        QVERIFY(QRawFont::fromFont(window.Native()->font()).supportsCharacter(QChar(u'Я')));
        QVERIFY(window.Label4->Native()->font().bold());
        QVERIFY(!window.Label1->Native()->font().bold());
        QCOMPARE(window.Label4->Native()->font().pixelSize(), 11);
        QCOMPARE(window.Label1->Native()->buddy(), window.E_min->Native());
        QCOMPARE(window.Label2->Native()->buddy(), window.E_med->Native());
        QCOMPARE(window.Label3->Native()->buddy(), window.E_max->Native());
        QVERIFY(!window.Native()->windowIcon().isNull());
        // An icon object can be non-null and still produce no picture, so one size is actually
        // rendered.
        QVERIFY(!window.Native()->windowIcon().pixmap(32).isNull());
    }

    // At 144 dpi the 11-pixel font becomes 17 pixels, its text 20 pixels
    // high: every stored geometry is scaled by 20/13, halves rounded up.
    void windowDensity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // For E_min, stored at 96, 80 with size 41 by 21: 96 * 20 / 13 = 147.7 gives 148, 80 gives
        // 123.1 and so 123, 41 gives 63.1 and so 63, 21 gives 32.3 and so 32. UpDown1, stored at
        // 137, comes to 210.8 and so 211, which is 148 + 63: the arrows still touch the field
        // after rounding.
        QTest::newRow("E_min") << "E_min" << QRect(148, 123, 63, 32);
        QTest::newRow("E_med") << "E_med" << QRect(434, 123, 63, 32);
        QTest::newRow("E_max") << "E_max" << QRect(714, 123, 63, 32);
        QTest::newRow("B_generate") << "B_generate" << QRect(105, 209, 762, 88);
        QTest::newRow("UpDown1") << "UpDown1" << QRect(211, 123, 25, 32);
        QTest::newRow("UpDown2") << "UpDown2" << QRect(497, 123, 25, 32);
        QTest::newRow("UpDown3") << "UpDown3" << QRect(777, 123, 25, 32);
        // A size of zero marks a row where the place alone is compared.
        QTest::newRow("Label1 place") << "Label1" << QRect(105, 94, 0, 0);
        QTest::newRow("Label2 place") << "Label2" << QRect(400, 94, 0, 0);
        QTest::newRow("Label3 place") << "Label3" << QRect(658, 94, 0, 0);
        QTest::newRow("Label4 place") << "Label4" << QRect(43, 377, 0, 0);
    }
    void windowDensity()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const QByteArray dpi = qgetenv("TORMIK_TEST_DPI");
        if (dpi.isEmpty()) QSKIP("runs with a dense screen only");
        // The numbers in the table hold for 144 dpi and no other density. The next check asks the
        // screen itself, since the variable alone does not make it dense.
        QCOMPARE(dpi, QByteArray("144"));
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 144);
        TF_Tormik window;
        QCOMPARE(window.Native()->font().pixelSize(), 17);
        QCOMPARE(QFontMetrics(window.Native()->font()).height(), 20);
        // The stored 638 by 322 follows the same scale: 981.5 becomes 982 and 495.4 becomes 495.
        QCOMPARE(window.Native()->size(), QSize(982, 495));
        auto* control = window.Native()->findChild<QWidget*>(name);
        QVERIFY(control);
        if (geometry.size().isEmpty())  // labels size themselves to their text
            QCOMPARE(control->pos(), geometry.topLeft());
        else
            QCOMPARE(control->geometry(), geometry);
    }

    // What a screen reader is told, through Qt's own accessibility
    // interface: each field by its caption, each arrow by its field's
    // caption and its direction.
    void screenReadersNameTheFieldsAndTheArrows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("caption");
        QTest::newRow("E_min") << "E_min"
                               << "UpDown1"
                               << "Минимальная яркость, %";
        QTest::newRow("E_med") << "E_med"
                               << "UpDown2"
                               << "Средняя яркость, %";
        QTest::newRow("E_max") << "E_max"
                               << "UpDown3"
                               << "Максимальная яркость, %";
    }
    void screenReadersNameTheFieldsAndTheArrows()
    {
        QFETCH(QString, field);
        QFETCH(QString, spinner);
        QFETCH(QString, caption);
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(
            window.FindNumericEdit(field.toStdString())->Native());
        QVERIFY(edit);
        // The field is a line edit underneath, for which Qt's own role would be editable text. As
        // a spin box it can also tell its value and range, which are checked below.
        QCOMPARE(edit->role(), QAccessible::SpinBox);
        QCOMPARE(edit->text(QAccessible::Name), caption);
        QVERIFY(edit->valueInterface());
        QCOMPARE(edit->valueInterface()->currentValue(), QVariant(0));
        QCOMPARE(edit->valueInterface()->maximumValue(), QVariant(100));
        toolkit::native::UpDown* updown = window.FindUpDown(spinner.toStdString())->Native();
        const std::pair<QToolButton*, QString> arrows[] = {
            {updown->UpButton(), caption + ": больше"}, {updown->DownButton(), caption + ": меньше"}};
        for (const auto& [button, name] : arrows) {
            QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(button);
            QVERIFY(arrow);
            QCOMPARE(arrow->role(), QAccessible::Button);
            QCOMPARE(arrow->text(QAccessible::Name), name);
            // A name and a role let a reader announce the arrow; the press action lets its user
            // work it without a mouse.
            QVERIFY(arrow->actionInterface());
            QVERIFY(arrow->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }

    // A frame, named by its caption, with the controls inside it; a plain
    // widget would be a filler.
    void screenReadersCallTheWindowAFrame()
    {
        TF_Tormik window;
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.Native());
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), window.Native()->windowTitle());
        // Four labels, three fields, the button and three pairs of arrows make eleven. The two
        // buttons in a pair are children of the pair and do not count here. A control added to the
        // window changes this number.
        QCOMPARE(frame->childCount(), 11);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(window.E_min->Native());
        // The tree is checked in both directions, from the frame down to the field and from the
        // field up to the frame, as readers walk it either way.
        QCOMPARE(frame->indexOfChild(field) >= 0, true);
        QCOMPARE(field->parent()->object(), window.Native());
    }

    void windowBelongsToItsDesktopEntry()
    {
        // Wayland matches the window by this name, X11 by the class, which
        // Qt takes from the executable's name (the entry's StartupWMClass).
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.example.tormik"));
        // The file name is the desktop file name checked above plus ".desktop". The class is
        // looked for as a whole line, so a longer value that merely starts the same does not pass.
        QFile entry(QStringLiteral(TORMIK_SOURCE_DIR "/desktop/org.example.tormik.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(
            QString::fromUtf8(entry.readAll()).split(u'\n').contains("StartupWMClass=Project_Tormik"));
    }

    void windowBackgroundAndFrame()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        const QColor face = window.Native()->palette().color(QPalette::Button);
        QCOMPARE(window.Native()->palette().color(QPalette::Window), face);
        // The point (5, 5) lies clear of the controls, the topmost of which start at y = 61, so it
        // shows the window's own background.
        QCOMPARE(window.Native()->grab().toImage().pixelColor(5, 5), face);
        const Qt::WindowFlags flags = window.Native()->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(window.Native()->minimumSize() != window.Native()->maximumSize());
    }

    void controlsStayWhenResizedAndNothingScrolls()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        QList<QRect> before;
        // Direct children alone are taken, which leaves out the arrow buttons inside their pairs.
        // The list is read once, so that index i means the same control in "before" and in both
        // rounds below.
        const auto controls = window.Native()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) before << control->geometry();
        // One size larger than the stored 638 by 322 and one smaller. At 200 by 100 the save
        // button, which starts at y = 136, lies outside the window, and that is where a scrolling
        // window would bring up its bars.
        for (const QSize size : {QSize(1200, 900), QSize(200, 100)}) {
            window.Native()->resize(size);
            QTRY_COMPARE(window.Native()->size(), size);
            // The information line keeps its place; its width follows its
            // text, shortened to the window's width.
            for (qsizetype i = 0; i < controls.size(); ++i)
                if (controls[i] == window.Label4->Native())
                    QCOMPARE(controls[i]->pos(), before[i].topLeft());
                else
                    QCOMPARE(controls[i]->geometry(), before[i]);
        }
        QVERIFY(window.Native()->findChildren<QScrollBar*>().isEmpty());
        QVERIFY(window.Native()->findChildren<QScrollArea*>().isEmpty());
    }

    // --- start-up ------------------------------------------------------------
    void loadingRunsNoRule()
    {
        // The window is built but not shown. The same zeros turn red once it appears, as the next
        // test shows, so a colour here would mean that setting the texts had already run the rule.
        TF_Tormik window;
        for (auto* field : {window.E_min->Native(), window.E_med->Native(), window.E_max->Native()}) {
            QCOMPARE(field->text(), QString("0"));
            QCOMPARE(field->Surface().Color(), field->Surface().WindowColor());
        }
    }

    void firstAppearanceShowsRedZerosAndSelectsTheFirstField()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        for (auto* field : {window.E_min->Native(), window.E_med->Native(), window.E_max->Native()}) {
            QCOMPARE(field->text(), QString("0"));
            QVERIFY(MarksZero(field));
        }
        QVERIFY(window.B_generate->Native()->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), window.E_min->Native());
        // The selection is what makes the next digit replace the zero: the 5 gives "5". With the
        // caret merely placed it would give "05" or "50".
        QCOMPARE(window.E_min->Native()->selectedText(), QString("0"));
        QTest::keyClick(window.E_min->Native(), Qt::Key_5);
        QCOMPARE(window.E_min->Native()->text(), QString("5"));
        QVERIFY(MarksNothing(window.E_min->Native()));
        QVERIFY(!std::filesystem::exists("generated_eeprom.bin"));
    }

    void clickingIntoAFieldPlacesTheCaret()
    {
        ShownWindow shown;
        auto* field = shown.window->E_med->Native();
        // The click lands 3 pixels from the right edge, behind the zero, and leaves nothing
        // selected. The digit is therefore added: "05", which is no longer zero, so both marks go.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, field->height() / 2));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_5);
        QCOMPARE(field->text(), QString("05"));
        QVERIFY(MarksNothing(field));
    }

    void tabCyclesTheFieldsAndTheButton()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        QTRY_COMPARE(QApplication::focusWidget(), window.E_min->Native());
        // Starting from E_min, the list runs through the button back to E_min and one step
        // further, which proves that the order closes into a circle. The arrows are not stops in
        // it.
        const QList<QWidget*> order = {window.E_med->Native(), window.E_max->Native(),
                                       window.B_generate->Native(), window.E_min->Native(),
                                       window.E_med->Native()};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
            // The cast gives null for the button, so the selection is compared for fields alone:
            // arriving by Tab selects the whole text, unlike arriving by a click.
            if (auto* field = qobject_cast<toolkit::native::NumericEdit*>(next))
                QCOMPARE(field->selectedText(), field->text());
        }
    }

    void closingTheWindowEndsTheLoopWithZero()
    {
        ShownWindow shown;
        // Posted instead of called, so that the window closes inside exec(). Closed before the
        // loop runs, it could not end that loop, and exec() would go on waiting.
        QTimer::singleShot(0, shown.window->Native(), &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
    }

    // --- field rule ------------------------------------------------------------
    void rule_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("error");
        // The cases come from a shared table. An empty "refused" text, seen by its first character
        // being the terminator, stands for a paste without a box; any other is the text quoted in
        // the expected message.
        for (const auto& rule : test_support::kPastedRuleCases)
            QTest::newRow(rule.name)
                << QString::fromUtf8(rule.before) << QString::fromUtf8(rule.pasted)
                << QString::fromUtf8(rule.after) << rule.red
                << (*rule.refused ? NotAnInteger(QString::fromUtf8(rule.refused)) : QString());
    }
    void rule()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(bool, red);
        QFETCH(QString, error);
        ShownWindow shown;
        auto* field = shown.window->E_med->Native();
        // The starting text must itself be accepted without a box, so that the boxes counted below
        // belong to the second paste.
        QVERIFY(Paste(field, before).empty());
        const auto boxes = Paste(field, pasted);
        QCOMPARE(field->text(), after);
        QVERIFY(MarksZeroIf(red, field));
        // MarksNothing accepts any colour but red, so the pixel is also held against the normal
        // window colour.
        if (!red) QCOMPARE(Pixel(field), ToQColor(field->Surface().WindowColor()));
        if (error.isEmpty()) {
            QVERIFY(boxes.empty());
        } else {
            // A failed QCOMPARE returns from the test at once, so the box is read below only when
            // there is exactly one.
            QCOMPARE(boxes.size(), size_t(1));
            QCOMPARE(boxes[0].text, error);
            QCOMPARE(boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(boxes[0].title, kTitle);
            QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(shown.window->E_min->Native()->text(), QString("0"));  // others untouched
        QCOMPARE(shown.window->E_max->Native()->text(), QString("0"));
    }

    // The box a paste raises copies its message as it was given, with none
    // of the isolates around the quoted text: the whole of it, or a part
    // selected across an isolate.
    void conversionBoxCopiesTheMessageAsGiven()
    {
        ShownWindow shown;
        auto* field = shown.window->E_min->Native();
        QStringList copied;
        // The timer is set before the paste because the paste does not return while the box is
        // open: the callback runs inside the box's own event loop. AnswerBoxes is not used here,
        // since the test needs the box to stay open while it copies from it.
        QTimer::singleShot(0, [&] {
            auto* box =
                qobject_cast<toolkit::native::MessageDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            // The clipboard still holds the pasted "abc". Emptied, it cannot make a copy that did
            // nothing look like a result.
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            copied << QGuiApplication::clipboard()->text();
            QTextCursor selection(box->TextView()->document());
            selection.setPosition(box->text().indexOf("abc"));
            // The message begins with the apostrophe at 0, the first isolate at 1, "abc" at 2 to
            // 4, the second isolate at 5, the apostrophe at 6 and " is" at 7. The selection from 2
            // to 7 thus holds five characters, one of them the isolate, and the copy must give the
            // other four: abc'.
            selection.setPosition(box->text().indexOf(" is"), QTextCursor::KeepAnchor);
            box->TextView()->setTextCursor(selection);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            copied << QGuiApplication::clipboard()->text();
            // Ends the box's loop, which lets the key click that started it return. By then both
            // copies are in the list that is compared last.
            box->Buttons()->button(QDialogButtonBox::Ok)->click();
        });
        field->selectAll();
        QGuiApplication::clipboard()->setText("abc");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(copied, (QStringList{"'abc' is not a valid integer value.", "abc'"}));
    }

    // The window owns its boxes: the save's, and the error display's for a
    // field's failure.
    void theWindowOwnsItsBoxes()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        const auto failed = Paste(window.E_min->Native(), "abc");
        const auto saved = Click(window.B_generate->Native());
        QCOMPARE(failed.size(), size_t(1));
        QCOMPARE(failed[0].owner, window.Native());
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved[0].owner, window.Native());
    }

    void hugePastesGetAReadableErrorDisplay_data()
    {
        QTest::addColumn<QString>("pasted");
        // One text that fits the message whole and one of 1,048,576 digits plus "end" that does
        // not.
        QTest::newRow("100 digits") << QString(100, u'9');
        QTest::newRow("1 MiB") << QString(1 << 20, u'7') + "end";
    }
    void hugePastesGetAReadableErrorDisplay()
    {
        QFETCH(QString, pasted);
        ShownWindow shown;
        auto* field = shown.window->E_max->Native();
        const auto boxes = Paste(field, pasted);
        QCOMPARE(field->text(), pasted);  // the field keeps the whole text
        QCOMPARE(boxes.size(), size_t(1));
        const QString& text = boxes[0].text;
        // 400 characters, the ellipsis, the isolates and the stop.
        QVERIFY(text.size() <= 400 + 4);
        // The start and the end of the pasted text must both survive, so the cut is in the middle.
        // For the 100 digits both checks cover the complete text; for the long row the tail is 97
        // sevens and "end".
        QVERIFY(text.startsWith(u'\'' + QChar(0x2068) + pasted.left(100)));
        QVERIFY(text.endsWith(pasted.right(100) + QChar(0x2069) + "' is not a valid integer value."));
        // The ellipsis may appear just where something was left out. Any bound between the two
        // rows' lengths would serve as well as 300.
        QCOMPARE(text.contains(QChar(0x2026)), pasted.size() > 300);
    }

    void resetRunsTheRuleOnceMoreNestedAndEndsInZero()
    {
        ShownWindow shown;
        auto* field = shown.window->E_max->Native();
        // Records where each run of the rule starts and ends.
        QStringList runs;
        // A copy of the window's handler, taken before it is replaced and captured by value in the
        // new one. Calling the field's OnChange from inside the replacement would make it call
        // itself without end.
        const auto rule = field->Surface().OnChange;
        field->Surface().OnChange = [&, rule] {
            runs << "start " + field->text();
            rule();
            runs << "end " + field->text();
        };
        QVERIFY(Paste(field, "101").empty());
        // The value 101 is above 100, so the rule sets the text to zero. That change runs the rule
        // again before the first run has finished: "start 0" and "end 0" lie inside the outer
        // pair, and the outer run ends with the text already zero.
        QCOMPARE(runs, (QStringList{"start 101", "start 0", "end 0", "end 0"}));
        runs.clear();
        QVERIFY(AnswerBoxes([&] {
                    field->selectAll();
                    QTest::keyClick(field, Qt::Key_Delete);
                }).empty());
        // Deleting the text takes the same path: the outer run starts with an empty text and
        // resets it to zero, which starts the inner run.
        QCOMPARE(runs, (QStringList{"start ", "start 0", "end 0", "end 0"}));
        QVERIFY(MarksZero(field));
    }

    void typedDigitsAreChecked()
    {
        ShownWindow shown;
        auto* field = shown.window->E_min->Native();
        QTest::keyClicks(field, "a-");
        QCOMPARE(field->text(), QString("0"));
        // Typing cannot overflow: every value above 100 is reset on the way.
        QVERIFY(AnswerBoxes([&] { QTest::keyClicks(field, "99999999999"); }).empty());
        // The bound is checked rather than an exact text. The nines build up 9, then 99; the third
        // would make 999, which is past 100 and goes back to zero, and the count starts over.
        QVERIFY(runtime::StrToInt(field->text().toStdString()) <= 100);
    }

    void resetZeroIsSelectedForTheNextDigit_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("selected");
        for (const auto& typing : test_support::kTypedRuleCases)
            QTest::newRow(typing.name) << QString(typing.keys) << QString(typing.text) << typing.red
                                       << QString(typing.selected);
    }
    void resetZeroIsSelectedForTheNextDigit()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(QString, selected);
        ShownWindow shown;
        auto* field = shown.window->E_min->Native();
        // The first digit depends on the zero being selected, which comes with the focus, so the
        // keys must not start earlier.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        for (const QChar key : keys) {
            // In the table's key strings a capital B stands for Backspace; other characters are
            // typed as they are.
            if (key == u'B')
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClick(field, key.toLatin1());
        }
        QCOMPARE(field->text(), text);
        QVERIFY(MarksZeroIf(red, field));
        QCOMPARE(field->selectedText(), selected);
    }

    void spinnersStepTheirFields()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        // Five separate clicks must give exactly 5, so a click that stepped twice or was lost
        // would show.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(window.UpDown3->Native()->UpButton(), Qt::LeftButton);
        QCOMPARE(window.E_max->Native()->text(), QString("5"));
        QVERIFY(MarksNothing(window.E_max->Native()));
        QVERIFY(Paste(window.E_max->Native(), "100").empty());
        // At the upper end a step changes nothing: 100 stays 100 instead of passing the limit and
        // being reset to zero.
        QTest::mouseClick(window.UpDown3->Native()->UpButton(), Qt::LeftButton);
        QCOMPARE(window.E_max->Native()->text(), QString("100"));
        QTest::keyClick(window.E_max->Native(), Qt::Key_Down);
        QCOMPARE(window.E_max->Native()->text(), QString("99"));
        // Up and down again takes the field from 0 to 1 and back. Reaching zero by a step must
        // bring both marks back, just as typing or pasting it does.
        QTest::mouseClick(window.UpDown1->Native()->UpButton(), Qt::LeftButton);
        QTest::mouseClick(window.UpDown1->Native()->DownButton(), Qt::LeftButton);
        QCOMPARE(window.E_min->Native()->text(), QString("0"));
        QVERIFY(MarksZero(window.E_min->Native()));
        // QRect::topRight() is the last pixel inside, not the one after it: for a field 41 wide at
        // 282 it is 322. One more gives 323, where the arrows begin.
        QCOMPARE(window.UpDown2->Native()->geometry().topLeft(),
                 window.E_med->Native()->geometry().topRight() + QPoint(1, 0));
    }

    // --- save ---------------------------------------------------------------
    void saveWritesTheImageAndConfirms()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        auto boxes = Click(window.B_generate->Native());
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].title, kTitle);
        QCOMPARE(boxes[0].text, kCompletion);
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x00));

        QVERIFY(Paste(window.E_med->Native(), "50").empty());
        QVERIFY(Paste(window.E_max->Native(), "100").empty());
        boxes = Click(window.B_generate->Native());
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, kCompletion);
        // The second save replaces the first file's content. The expected bytes agree with value *
        // 255 / 100: 0 stays 0, 50 gives 127.5 and is written as 128, or 0x80, and 100 gives 255,
        // or 0xFF.
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x00, 0x80, 0xFF));
    }

    void saveByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void saveByKeyboard()
    {
        QFETCH(int, key);
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        QVERIFY(Paste(window.E_min->Native(), "30").empty());
        window.B_generate->Native()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.B_generate->Native());
        const auto boxes =
            AnswerBoxes([&] { QTest::keyClick(window.B_generate->Native(), Qt::Key(key)); });
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, kCompletion);
        // 30 * 255 / 100 is 76.5 and the byte is 0x4C, which is 76, while 127.5 for 50 became 128:
        // both halves went to the even neighbour. Rounding halves up would give 0x4D here, so this
        // value tells the two ways apart.
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x4C, 0x00, 0x00));
    }

    // A held Enter: the first press saves and shows the box, which is closed;
    // the repeats that reach the button while the key is still down save
    // nothing more.
    void enterHeldDownOnTheButtonSavesOnce()
    {
        auto file_system = test_support::FaultyFileSystem::NoFault();
        ShownWindow shown(file_system);
        TF_Tormik& window = *shown.window;
        window.B_generate->Native()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.B_generate->Native());
        // The events are built by hand because QTest's key click sends a press with its release
        // and cannot mark a press as a repeat.
        const auto press = [&](QEvent::Type type, bool repeated) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
            QApplication::sendEvent(window.B_generate->Native(), &event);
        };
        const auto boxes = AnswerBoxes([&] {
            // This first press returns once the box it raised is closed. The repeats that follow
            // therefore reach a button that is free to save again, with no release in between.
            press(QEvent::KeyPress, false);
            for (int i = 0; i < 5; ++i) press(QEvent::KeyPress, true);
            press(QEvent::KeyRelease, false);
        });
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, kCompletion);
        // A second save would write the same nine bytes, so the file could not show it; the count
        // of closes can.
        QCOMPARE(file_system.closes(), 1);
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x00));
    }

    void saveFailuresAreReportedAndTheWindowGoesOn()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        // Clicks the button and answers the text of the one box it shows.
        auto save = [&]() -> QString {
            const auto boxes = Click(window.B_generate->Native());
            // A wrong number of boxes comes back as text, such as "0 boxes", so the comparison
            // fails with a readable reason and an empty result is not indexed.
            if (boxes.size() != 1) return QString("%1 boxes").arg(boxes.size());
            return boxes[0].text;
        };
        QCOMPARE(Paste(window.E_max->Native(), "5 ").size(), size_t(1));
        QCOMPARE(save(), NotAnInteger("5 "));
        QVERIFY(!std::filesystem::exists("generated_eeprom.bin"));

        QVERIFY(Paste(window.E_max->Native(), "9").empty());
        // A folder of that name stands in the way, so the file cannot be opened for writing.
        std::filesystem::create_directory("generated_eeprom.bin");
        QCOMPARE(save(), QString("File access denied."));
        std::filesystem::remove("generated_eeprom.bin");

        // /dev/full opens normally and refuses each write for lack of space. The failure thus
        // comes after the open, and 28 is Linux's number for it, ENOSPC.
        std::filesystem::create_symlink("/dev/full", "generated_eeprom.bin");
        QCOMPARE(save(), QString("I/O error 28."));
        std::filesystem::remove("generated_eeprom.bin");

        QCOMPARE(save(), kCompletion);
        // After three failures the same window saves normally: 9 * 255 / 100 is 22.95, written as
        // 23, or 0x17.
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x17));
    }

    void theFirstBadFieldIsReported_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("med");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("reported");
        // A trailing space is enough to make a number invalid. The texts in a row differ, so the
        // quoted one tells which field was reported.
        QTest::newRow("all three") << "1 "
                                   << "2 "
                                   << "3 "
                                   << "1 ";
        QTest::newRow("medium and maximum") << "5"
                                            << "2 "
                                            << "3 "
                                            << "2 ";
        QTest::newRow("minimum and maximum") << "1 "
                                             << "5"
                                             << "3 "
                                             << "1 ";
        QTest::newRow("maximum only") << "5"
                                      << "6"
                                      << "x"
                                      << "x";
    }
    void theFirstBadFieldIsReported()
    {
        QFETCH(QString, min);
        QFETCH(QString, med);
        QFETCH(QString, max);
        QFETCH(QString, reported);
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        // Filled from the last, so that each paste shows at most its own box.
        Paste(window.E_max->Native(), max);
        Paste(window.E_med->Native(), med);
        Paste(window.E_min->Native(), min);
        const auto boxes = Click(window.B_generate->Native());
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, NotAnInteger(reported));
        // In the last row the first two fields are valid and there is still no file, so all three
        // are converted before the file is created.
        QVERIFY(!std::filesystem::exists("generated_eeprom.bin"));
    }

    void saveFaultsBelowTheWindowShowNoCompletion_data()
    {
        using test_support::FaultyFileSystem;
        QTest::addColumn<std::shared_ptr<FaultyFileSystem>>("file_system");
        QTest::addColumn<QString>("error");
        // The arguments are the call that fails, which of those calls it is, and its error: the
        // first close fails with EIO, which is 5 on Linux and appears in the message.
        QTest::newRow("failed close")
            << std::make_shared<FaultyFileSystem>(FaultyFileSystem::Call::Close, 1, EIO)
            << "I/O error 5.";
        QTest::newRow("short write")
            << std::make_shared<FaultyFileSystem>(FaultyFileSystem::ShortWriteAt(5)) << "Disk full.";
        // The image has nine bytes and the ninth write is the last, so they go out one per call.
        // EDQUOT is 122 on Linux. The short write above brings no error number of its own and is
        // reported as a full disk.
        QTest::newRow("failed last write")
            << std::make_shared<FaultyFileSystem>(FaultyFileSystem::Call::Write, 9, EDQUOT)
            << "I/O error 122.";
    }
    void saveFaultsBelowTheWindowShowNoCompletion()
    {
        QFETCH(std::shared_ptr<test_support::FaultyFileSystem>, file_system);
        QFETCH(QString, error);
        ShownWindow shown(*file_system);
        const auto boxes = Click(shown.window->B_generate->Native());
        QCOMPARE(boxes.size(), size_t(1));  // the error, and no completion after it
        QCOMPARE(boxes[0].text, error);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].title, kTitle);
    }

    // The limit at the descriptors open, or one more: the save fails with
    // the limit, or takes the last descriptor and succeeds. Either box gets
    // the reserve, and the program is left as many free as before.
    void descriptorLimitLeavesEveryBoxItsDescriptors_data()
    {
        QTest::addColumn<int>("more");
        QTest::addColumn<QString>("text");
        QTest::newRow("exactly those open") << 0 << "Too many open files.";
        QTest::newRow("one more") << 1 << kCompletion;
    }
    void descriptorLimitLeavesEveryBoxItsDescriptors()
    {
        QFETCH(int, more);
        QFETCH(QString, text);
        ShownWindow shown;
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // The limit bounds descriptor numbers: at the lowest free one, every
        // number below it is taken and the next open fails.
        const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(lowest_free >= 0);
        ::close(lowest_free);
        rlimit lowered = saved;
        // With the lowest free number at 20, for example, a limit of 20 leaves none to open and 21
        // leaves just number 20. The hard limit is kept, because the process needs it to raise the
        // soft one again.
        lowered.rlim_cur = static_cast<rlim_t>(lowest_free + more);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &lowered), 0);
        // Opens all it can, closes them again and answers how many.
        const auto free_descriptors = [] {
            std::vector<int> taken;
            for (int d; (d = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(d);
            for (const int d : taken) ::close(d);
            return static_cast<int>(taken.size());
        };
        // While the box is shown the reserve is free for the window system.
        int free_while_shown = 0;
        const auto boxes = AnswerBoxes([&] {
            // Set before the click, so that it fires inside the box's event loop and counts while
            // the box is on screen.
            QTimer::singleShot(0, [&] { free_while_shown = free_descriptors(); });
            QTest::mouseClick(shown.window->B_generate->Native(), Qt::LeftButton);
        });
        // The reserve is taken again, up to where the limit was.
        const int free_after = free_descriptors();
        // Put back before the first check: a failed QCOMPARE leaves the function at once, and the
        // tests after this one would then run with hardly a descriptor to open.
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &saved), 0);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, text);
        QVERIFY(free_while_shown >= 8);
        // As many as the lowered limit allowed before the save, none or one. A descriptor left
        // open by the save, or a reserve not taken again, would change the count.
        QCOMPARE(free_after, more);
        QCOMPARE(Click(shown.window->B_generate->Native()).at(0).text, kCompletion);
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x00));
    }

    void fileSizeLimitIsAnError()
    {
        // As the program's main does first.
        runtime::FailWritesPastFileSizeLimit();
        ShownWindow shown;
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit lowered = saved;
        // Room for five of the nine bytes: the sixth write fails with EFBIG, 27 on Linux, and the
        // five already written stay in the file. Without the call at the top, the signal the
        // system sends for such a write would by default end the process.
        lowered.rlim_cur = 5;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        const auto boxes = Click(shown.window->B_generate->Native());
        // Restored before the checks, so that a failure here does not leave later tests unable to
        // write files.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, QString("I/O error 27."));
        QCOMPARE(test_support::ReadBytes("generated_eeprom.bin").size(), size_t(5));
    }

    void informationLineShowsTheCurrentFolder()
    {
        ShownWindow shown;
        TF_Tormik& window = *shown.window;
        const QString folder = QDir::currentPath();
        // The tooltip holds the sentence with the whole folder, even where the line itself is
        // shortened.
        QCOMPARE(window.Label4->Native()->toolTip(),
                 "Файл generated_eeprom.bin сохраняется в текущую папку: " + folder);
        QVERIFY(window.Label4->Native()->text().startsWith("Файл generated_eeprom.bin"));
        QVERIFY(window.Label4->Native()->width() <=
                window.Native()->width() - 2 * window.Label4->Native()->x());
    }

    void informationLineShortensALongFolderInTheMiddle()
    {
        // Made before the window and used with a plain TF_Tormik: ShownWindow would bring a fresh
        // folder of its own, with a short path.
        const DeepFolder folder_too_long_for_the_line;
        TF_Tormik window;
        // The sentence stays whole; only the folder gives way in its middle.
        const QString folder = QDir::currentPath();
        QVERIFY(window.Label4->Native()->text().startsWith(
            "Файл generated_eeprom.bin сохраняется в текущую папку: " + folder.left(10)));
        QVERIFY(window.Label4->Native()->text().contains(QChar(0x2026)));
        QVERIFY(window.Label4->Native()->text().endsWith("end"));
        QVERIFY(window.Label4->Native()->width() <=
                window.Native()->width() - 2 * window.Label4->Native()->x());
    }

    // The line takes the width the window gives it, the label's left margin
    // kept on both sides, and is shortened anew at every size.
    void informationLineFollowsTheWindowsWidth()
    {
        const DeepFolder folder_too_long_for_the_line;
        TF_Tormik window;
        window.Native()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.Native()));
        toolkit::native::Label* line = window.Label4->Native();
        const QString sentence = "Файл generated_eeprom.bin сохраняется в текущую папку: ";
        const QString whole = sentence + QDir::currentPath();
        // Measured with the label's own font, which is bold and so wider than the window's.
        const QFontMetrics metrics(line->font());
        const int whole_width = metrics.horizontalAdvance(whole);
        // Narrower than stored, with room for the sentence and a little.
        const int narrow = metrics.horizontalAdvance(sentence) + 2 * line->x() + 60;
        QVERIFY(narrow < 638);
        // The room for the line at the stored size: 638 less the left margin of 28 on both sides,
        // 582 pixels.
        QCOMPARE(window.Native()->width() - 2 * line->x(), 638 - 2 * 28);
        const QString at_stored_size = line->text();
        QVERIFY(at_stored_size.contains(QChar(0x2026)));
        // In order: wider, but still too narrow for the whole text; just wide enough for it, with
        // 10 pixels to spare; back to the stored width; and narrower than that. Coming back to 638
        // from a wider window must give the text seen at first, so the line is shortened from the
        // full text and not from what it last showed.
        const int widths[] = {1000, whole_width + 2 * line->x() + 10, 638, narrow};
        for (const int width : widths) {
            window.Native()->resize(width, 322);
            QTRY_COMPARE(window.Native()->width(), width);
            const QString shown = line->text();
            QCOMPARE(line->toolTip(), whole);
            QVERIFY(line->width() <= width - 2 * line->x());
            QVERIFY(shown.endsWith("end"));
            if (width == 638) QCOMPARE(shown, at_stored_size);
            if (width == 1000) {
                QVERIFY(shown.contains(QChar(0x2026)));
                QVERIFY(shown.size() > at_stored_size.size());
            }
            // True for the second width alone, as the whole text is wider than 1000 pixels. There
            // the ellipsis must be gone again.
            if (width > whole_width) QCOMPARE(shown, whole);
            if (width == narrow) QVERIFY(shown.size() < at_stored_size.size());
        }
    }
};

// The moc output is included below the class because Q_OBJECT is used in a .cpp file and not in a
// header. Without it the class would have no meta-object to link, and QtTest finds the slots
// through that.
TORMIK_GUI_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
