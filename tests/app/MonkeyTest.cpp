// A seeded random run of user actions on the real window, checking after
// every action what must always hold. TORMIK_MONKEY_SEED and
// TORMIK_MONKEY_ACTIONS replay or lengthen a run.
#include "app/U_Tormik.h"
#include "fuzz/ReferenceConversion.h"
#include "support/ConversionBox.h"
#include "support/LevelModel.h"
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

#include <QClipboard>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

using test_support::AnswerBoxes;
using test_support::BoxReading;

namespace {

namespace fs = std::filesystem;
// Compared with a box's text by ==, so any change in the program's wording makes a good save count
// as an error.
const QString kCompletion = QStringLiteral(
    "Сохранение завершено!! Файл находится в папке с программой. Имя: generated_eeprom.bin");
const fs::path kFile = "generated_eeprom.bin";

// The value by the conversion's independent reference.
std::optional<std::int32_t> Value(const QString& text)
{
    return fuzz_reference::Convert(text.toStdString());
}

// The image by the independent references of the conversion and the level.
std::vector<std::uint8_t> ExpectedImage(const std::array<QString, 3>& texts)
{
    // Nine bytes of 0x7F, of which 3, 4 and 5 are replaced by the levels of the minimum, medium
    // and maximum fields. Value is dereferenced unchecked, so each text must convert; Check makes
    // sure of that before calling.
    std::vector<std::uint8_t> image(9, 0x7F);
    for (int i = 0; i < 3; ++i) image[3 + i] = test_support::ExtendedPrecisionLevel(*Value(texts[i]));
    return image;
}

std::vector<std::uint8_t> FileBytes()
{
    // The test follows links, so while kFile points at /dev/full, a device, the answer is empty.
    // Reading that device would yield zeros without end.
    if (!fs::is_regular_file(kFile)) return {};
    return test_support::ReadBytes(kFile);
}

// Act takes a snapshot of texts and file, lets RandomAction do one thing to the window, and has
// Check compare the outcome with the snapshot and the boxes that appeared. A fault comes back as
// text rather than failing here, so that the caller can add the action's number and the seed.
class Monkey {
public:
    Monkey(TF_Tormik& window, unsigned seed) : window_(window), random_(seed)
    {
        // Counts clicks however they come about, by mouse or by key. The lambda keeps `this`, so
        // the Monkey must stay where it is as long as the button can be clicked.
        QObject::connect(window_.B_generate->Native(), &QPushButton::clicked, [this] { ++saves_; });
    }

    // One random action; answers an empty text when every invariant held.
    QString Act()
    {
        const std::array<QString, 3> before = Texts();
        const auto file_before = FileBytes();
        saves_ = 0;
        // RandomAction runs inside AnswerBoxes, which hands back the boxes the action brought up;
        // Check needs them to tell a reported error from a silent one.
        const auto boxes = AnswerBoxes([this] { RandomAction(); });
        for (const BoxReading& box : boxes) ++(box.text == kCompletion ? completions : errors);
        return Check(before, file_before, boxes);
    }

    QString last_action;
    int completions = 0;
    int errors = 0;

private:
    std::array<toolkit::native::NumericEdit*, 3> Fields() const
    {
        return {window_.E_min->Native(), window_.E_med->Native(), window_.E_max->Native()};
    }
    std::array<QString, 3> Texts() const
    {
        return {window_.E_min->Native()->text(), window_.E_med->Native()->text(),
                window_.E_max->Native()->text()};
    }

    // From 0 to below - 1, so `below` must be at least 1. The random choices all draw from the one
    // generator: adding, removing or reordering a draw changes what an old seed replays.
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    toolkit::native::NumericEdit* AnyField() { return Fields()[Pick(3)]; }
    QToolButton* AnyArrow()
    {
        toolkit::native::UpDown* spinners[] = {window_.UpDown1->Native(), window_.UpDown2->Native(),
                                               window_.UpDown3->Native()};
        toolkit::native::UpDown* spinner = spinners[Pick(3)];
        return Pick(2) ? spinner->UpButton() : spinner->DownButton();
    }
    QWidget* Focused() const
    {
        QWidget* focused = QApplication::focusWidget();
        // Without a focused widget the keys go to the first field, so the action still has a
        // target.
        return focused ? focused : window_.E_min->Native();
    }

    QString RandomCharacter()
    {
        // Digits fill two of the six pools, so that typed texts are often numbers. Each character
        // is a single UTF-16 unit, which lets mid(n, 1) take it whole.
        static const QString pools[] = {"0123456789",  "0123456789", "abcxXyz$",
                                        "+-. ,;'\"<>", "пятьЯЁ",     "€٣５"};
        const QString& pool = pools[Pick(std::size(pools))];
        return pool.mid(Pick(pool.size()), 1);
    }

    QString RandomText()
    {
        switch (Pick(8)) {
        case 0:
            // 0 to 150: about a third of these numbers lie above 100, the highest value Check
            // accepts in a field.
            return QString::number(Pick(151));
        case 1:
            return QString::number(-Pick(1000));
        case 2:
            // Hexadecimal after a dollar sign: a pick of 100 gives "$64", and the highest, 299,
            // gives "$12b".
            return QStringLiteral("$") + QString::number(Pick(300), 16);
        case 3:
            // One digit repeated 1 to 2000 times, which reaches far beyond what 32 bits hold.
            return QString(1 + Pick(2000), QChar(u'0' + Pick(10)));
        case 4:
            return QStringLiteral(" ") + QString::number(Pick(100));
        case 5:
            return QString::number(Pick(100)) + QStringLiteral(" ");
        case 6:
            return QString();
        default: {
            QString garbage;
            for (int n = Pick(12); n > 0; --n) garbage += RandomCharacter();
            return garbage;
        }
        }
    }

    void RandomAction()
    {
        // The distance between two bounds is an action's share in a thousand: typing has 300,
        // saving 170 (820 to 989), the disk switch 10. An arrow is held in only 2 of 1000, because
        // that action waits in real time.
        const int roll = Pick(1000);
        if (roll < 300) {
            const QString c = RandomCharacter();
            last_action = "type " + c;
            test_support::TypeText(Focused(), c);
        } else if (roll < 400) {
            auto* field = AnyField();
            const QString text = RandomText();
            // Only the length is recorded, since a pasted text can have 2000 characters.
            last_action = QString("paste %1 chars into %2").arg(text.size()).arg(field->objectName());
            // Half the pastes replace the whole text; the others go in at the caret or over
            // whatever is selected.
            if (Pick(2)) field->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 480) {
            last_action = "backspace/delete";
            QTest::keyClick(Focused(), Pick(2) ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (roll < 520) {
            static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
            last_action = "caret key";
            QTest::keyClick(Focused(), keys[Pick(4)]);
        } else if (roll < 580) {
            last_action = "tab";
            QTest::keyClick(Focused(), Qt::Key_Tab, Pick(4) ? Qt::NoModifier : Qt::ShiftModifier);
        } else if (roll < 680) {
            QToolButton* arrow = AnyArrow();
            last_action = "arrow click on " + arrow->parent()->objectName();
            QTest::mouseClick(arrow, Qt::LeftButton);
        } else if (roll < 682) {
            QToolButton* arrow = AnyArrow();
            last_action = "arrow held on " + arrow->parent()->objectName();
            QTest::mousePress(arrow, Qt::LeftButton);
            // Long enough for the button to repeat while held: with a delay of 300 ms and an
            // interval of 100 ms it waits 520 ms.
            QTest::qWait(arrow->autoRepeatDelay() + 2 * arrow->autoRepeatInterval() + 20);
            QTest::mouseRelease(arrow, Qt::LeftButton);
        } else if (roll < 760) {
            auto* field = AnyField();
            last_action = "up/down key in " + field->objectName();
            QTest::keyClick(field, Pick(2) ? Qt::Key_Up : Qt::Key_Down);
        } else if (roll < 820) {
            auto* field = AnyField();
            last_action = "click into " + field->objectName();
            // x runs from 1 to width - 2, inside both edges; the field must be at least 3 pixels
            // wide for Pick to have a range.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1 + Pick(field->width() - 2), 5));
        } else if (roll < 990) {
            last_action = "save";
            if (Pick(3)) {
                QTest::mouseClick(window_.B_generate->Native(), Qt::LeftButton);
            } else {
                // The focus stays on the button afterwards, so later keys from other actions can
                // land there too. Check therefore relies on the counted clicks, not on which
                // action was chosen.
                window_.B_generate->Native()->setFocus();
                QTest::keyClick(window_.B_generate->Native(), Pick(2) ? Qt::Key_Return : Qt::Key_Space);
            }
        } else {
            full_disk_ = !full_disk_;
            last_action = full_disk_ ? "disk full" : "disk free";
            // Removes the link itself, not the device behind it. After either switch the old image
            // is gone, which Check accepts because it looks at the file only after a save.
            fs::remove(kFile);
            if (full_disk_) fs::create_symlink("/dev/full", kFile);
        }
    }

    QString Check(const std::array<QString, 3>& before, const std::vector<std::uint8_t>& file_before,
                  const std::vector<BoxReading>& boxes)
    {
        // Checked first, since an open modal box would keep later input from the window.
        if (QApplication::activeModalWidget()) return "a box was left open";
        const auto texts = Texts();
        for (int i = 0; i < 3; ++i) {
            toolkit::native::NumericEdit* field = Fields()[i];
            const auto value = Value(texts[i]);
            // A text that converts must lie within 0 to 100. The colour follows the text and not
            // the value: red is expected for exactly "0" and for no other spelling of zero.
            if (value) {
                if (*value < 0 || *value > 100) return field->objectName() + " holds " + texts[i];
                const bool red = field->Surface().Color() == toolkit::Rgb{255, 0, 0};
                // A bad text needs a box only when this action brought it in: "5" turning into
                // "5x" must be reported, while an "5x" that was already there may stay without a
                // new box.
                if (red != (texts[i] == "0")) return field->objectName() + " has the wrong colour";
            } else if (texts[i] != before[i]) {
                if (std::none_of(boxes.begin(), boxes.end(), [&](const BoxReading& b) {
                        return test_support::IsConversionBoxFor(b.text, texts[i]);
                    }))
                    return field->objectName() + " took an unreported bad text";
            }
        }
        const bool completed = std::any_of(boxes.begin(), boxes.end(),
                                           [](const BoxReading& b) { return b.text == kCompletion; });
        // Without a click the remaining checks do not apply, and the file is not compared.
        if (saves_ == 0) return completed ? "a completion without a save" : QString();
        if (saves_ > 1 || boxes.size() != 1) return "a save without exactly one box";
        // The first bad text in field order decides the box: with "5", "x" and "y" it must be
        // about "x". This comes before the disk check, so a bad text must be reported as such even
        // on a full disk.
        for (const QString& text : texts) {
            if (!Value(text)) {
                if (completed) return "completion after a bad text";
                if (!test_support::IsConversionBoxFor(boxes[0].text, text)) return "wrong save error";
                return FileBytes() == file_before ? QString() : "a failed save touched the file";
            }
        }
        if (full_disk_) {
            // 28 is Linux's ENOSPC, the error that writing to /dev/full gives.
            if (completed || boxes[0].text != "I/O error 28.") return "a full disk was not reported";
            return {};
        }
        if (!completed) return "a good save was not confirmed: " + boxes[0].text;
        if (FileBytes() != ExpectedImage(texts)) return "the file does not hold the image";
        return {};
    }

    TF_Tormik& window_;
    // The standard fixes this generator's output but not how uniform_int_distribution uses it, so
    // a seed replays the same run only with the same standard library.
    std::mt19937 random_;
    // Clicks on the save button during the current action; Act resets it before each one.
    int saves_ = 0;
    // Must agree with whether kFile is the link to /dev/full, so it changes only together with the
    // link. It starts false, as no link has been made yet.
    bool full_disk_ = false;
};

// An unset variable, or one that is not a whole unsigned number, such as "-5" or "ten", gives the
// fallback without a message.
unsigned EnvironmentNumber(const char* name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomUserActionsKeepEveryInvariant()
    {
        const unsigned seed = EnvironmentNumber("TORMIK_MONKEY_SEED", 20261215);
        const unsigned actions = EnvironmentNumber("TORMIK_MONKEY_ACTIONS", 10000);
        test_support::TempDirectory directory;
        TF_Tormik window;
        window.Native()->show();
        // Focus and key input depend on an active window; before that focusWidget() could be null.
        QVERIFY(QTest::qWaitForWindowActive(window.Native()));
        Monkey monkey(window, seed);
        // Stops at the first fault, as QFAIL returns from the test: later actions would start from
        // a state already known to be wrong.
        for (unsigned i = 0; i < actions; ++i) {
            const QString fault = monkey.Act();
            if (!fault.isEmpty())
                QFAIL(qPrintable(QString("action %1 (%2), seed %3: %4 (replay with "
                                         "TORMIK_MONKEY_SEED=%3)")
                                     .arg(i)
                                     .arg(monkey.last_action)
                                     .arg(seed)
                                     .arg(fault)));
        }
        // The totals show whether a passing run really reached both outcomes; a zero in either
        // means that side went untested.
        std::printf("%u actions with seed %u: %d saves confirmed, %d errors reported\n", actions, seed,
                    monkey.completions, monkey.errors);
    }
};

TORMIK_GUI_TEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
