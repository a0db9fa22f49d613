/*
 * Drives the real widgets, boxes and forms with mouse, key, clipboard, drag, palette and
 * accessibility calls, and checks what a user or a screen reader would find. A box runs an event
 * loop of its own, so the call that shows it comes back after it is closed; checks on an open box
 * therefore go through OnBox, which queues them beforehand, or through the readings AnswerBoxes
 * returns. Field tests build bare widgets, spinner tests a field and spinner attached to each
 * other, form tests a small table of controls. The clipboard and the application's palette are
 * shared by the tests, so each sets or clears what it reads.
 */
#include "support/ModalBoxes.h"
#include "support/SpinnerPickUpCases.h"
#include "support/Typing.h"
#include "toolkit/Dispatch.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/Button.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/Label.h"
#include "toolkit/qt/MessageDialog.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/UpDown.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

using test_support::AnswerBoxes;

namespace {

// Two fields, holding "123" and "456", one above the other.
struct TwoFields {
    // Declared before the fields because members are built in this order and the fields take it as
    // their parent. As a Qt parent it also deletes them, which is why plain pointers are enough.
    QWidget window;
    toolkit::native::NumericEdit* first = new toolkit::native::NumericEdit(&window);
    toolkit::native::NumericEdit* second = new toolkit::native::NumericEdit(&window);

    TwoFields()
    {
        first->setGeometry(10, 10, 60, 21);
        second->setGeometry(10, 40, 60, 21);
        first->setText("123");
        second->setText("456");
    }

    void Show()
    {
        window.show();
        // A field gets the keyboard focus only in an active window, so being exposed would not be
        // enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// A field with a spinner on a shown window, counting the field's change
// events and the texts they saw.
struct Spinner {
    QWidget window;
    toolkit::native::NumericEdit* field = new toolkit::native::NumericEdit(&window);
    toolkit::native::UpDown* updown = new toolkit::native::UpDown(&window);
    QStringList changes;

    Spinner()
    {
        window.resize(200, 60);
        field->setGeometry(10, 10, 41, 21);
        // A size is all the spinner needs: attaching it moves it to the field's right edge, at 10
        // + 41 = 51.
        updown->resize(16, 21);
        field->setText("0");
        updown->Associate(field);
        // Set last, so that neither the stored text nor the attaching is recorded. The first entry
        // in `changes` comes from showing the window.
        field->Surface().OnChange = [this] { changes << field->text(); };
    }

    void Show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

constexpr toolkit::Rgb kRed{255, 0, 0};

// A form of one field, a spinner attached to it, one button and two labels.
constexpr toolkit::ControlLayout kTestControls[] = {
    {"field", toolkit::ControlKind::NumericEdit, 10, 20, 30, 40, "5", 1},
    {"spinner", toolkit::ControlKind::UpDown, 40, 20, 16, 40, "", -1, false, "field"},
    {"button", toolkit::ControlKind::Button, 60, 20, 50, 21, "Кнопка", 0},
    {"caption", toolkit::ControlKind::Label, 10, 5, 100, 13, "Поле", -1, false, "field"},
    {"bold", toolkit::ControlKind::Label, 10, 70, 100, 13, "Жирный", -1, true},
};

// What shows a box: the box itself, or the error display.
enum class Shower { MessageBox, ErrorBox, ErrorDisplayActive, ErrorDisplayBehindAnother };

// The font's pixel height is the one figure the tests vary. The controls come from a table with
// static storage, so the layout can be handed on and kept without a thought for its lifetime.
toolkit::FormLayout TestLayout(int font_pixel_height)
{
    return {"Форма", 200, 100, "Tahoma", font_pixel_height, kTestControls};
}

// Shows a box with `show` and runs `check` on the real dialog once it is on
// screen, then closes it.
void OnBox(const std::function<void()>& show,
           const std::function<void(toolkit::native::MessageDialog&)>& check)
{
    bool checked = false;
    // Queued before `show`, which does not return while the box is open: the box's own event loop
    // is what runs this. Capturing by reference works for the same reason, as this function's
    // frame is still there while the box is up.
    QTimer::singleShot(0, [&] {
        // The cast gives null when no modal window is open or when it is of another class, such as
        // a standard message box.
        auto* box = qobject_cast<toolkit::native::MessageDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // A QVERIFY or QCOMPARE that fails inside `check` returns from `check` alone. The lines
        // after it still run, so the box is closed and the test ends instead of waiting in the
        // box's loop.
        check(*box);
        checked = true;
        box->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    show();
    // Fails the test when `show` came back without the lambda having reached its end, for then
    // nothing was checked.
    QVERIFY(checked);
}

// The text of each laid-out line of the box, and whether each fits.
struct ShownLines {
    QStringList lines;
    bool all_fit = true;
};

// Reads back the line breaks Qt has made rather than working them out again, so the result is what
// is on screen. It needs a box that is already shown and laid out.
ShownLines LinesOf(const toolkit::native::MessageDialog& box)
{
    ShownLines shown;
    const QTextDocument* document = box.TextView()->document();
    // The document keeps its margin on the left and on the right, so twice the margin is taken off
    // the viewport's width.
    const qreal room = box.TextView()->viewport()->width() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Taken by start and length from the block, so the lines joined without a separator
            // give the block's text again, trailing blanks included.
            shown.lines << block.text().mid(line.textStart(), line.textLength());
            // Text widths are fractions of a pixel while the viewport's is whole; half a pixel of
            // tolerance keeps rounding from counting as an overflow.
            if (line.naturalTextWidth() > room + 0.5) shown.all_fit = false;
        }
    }
    return shown;
}

// The texts of the notifications shown in `window`: what a screen reader
// is told to say as they come, on a Qt with no announcement of its own.
QStringList ShownNotifications(const QWidget& window)
{
    QStringList shown;
    // The notification is a widget placed directly in the window, beside the fields, so deeper
    // children need not be searched.
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(child);
        // The fields are visible children too and are told apart by their role; a notification
        // that is hidden no longer counts as shown.
        if (child->isVisible() && object->role() == QAccessible::Notification)
            shown << object->text(QAccessible::Name);
    }
    return shown;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once for each row, with QFETCH reading
// the row's columns by name.
class ToolkitTest : public QObject {
    Q_OBJECT

    // What the boxes shown here are owned by, itself not shown.
    const toolkit::Form box_owner_{TestLayout(13)};

private slots:
    // --- application object and its boxes ---------------------------------
    void dispatchShowsAFailureAndCarriesOn()
    {
        // Set after Dispatch inside the lambda, so it turns true only if the exception did not get
        // out of Dispatch.
        bool after = false;
        const auto boxes = AnswerBoxes([&] {
            toolkit::Dispatch([] { throw std::runtime_error("Disk full"); });
            after = true;
        });
        QVERIFY(after);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].title, QString("toolkit_tests"));
        // The thrown text has no stop; the error display adds it.
        QCOMPARE(boxes[0].text, QString("Disk full."));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void dispatchSurvivesWhatIsNoStdException()
    {
        // An int carries no message to show, so the box has a fixed sentence in its place.
        const auto boxes = AnswerBoxes([] { toolkit::Dispatch([] { throw 42; }); });
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, QString("The action failed for an unknown reason."));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    }

    void dispatchSurvivesAFailureWhileTheErrorDisplayIsShown()
    {
        // While the first box is shown, a handler run by its loop fails with
        // what is no std::exception: a second box, and both loops go on.
        bool after = false;
        const auto boxes = AnswerBoxes([&] {
            toolkit::Dispatch([] {
                // Queued before the throw, since nothing after the throw would run. No loop is
                // processing events yet, so it waits until the first box's loop is running and
                // fires inside it.
                QTimer::singleShot(0, [] { toolkit::Dispatch([] { throw 42; }); });
                throw std::runtime_error("Disk full");
            });
            after = true;
        });
        QVERIFY(after);
        QCOMPARE(boxes.size(), size_t(2));
        // The second box is on top of the first, and read first.
        QCOMPARE(boxes[0].text, QString("The action failed for an unknown reason."));
        QCOMPARE(boxes[1].text, QString("Disk full."));
    }

    void errorBoxShowsTheWholeMessage_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("shortened");
        // With the quotes and the sentence this is 1 + 120 + 30 = 151 characters: short enough to
        // be shown whole, yet long enough to need more than one line.
        QTest::newRow("120 characters") << 120 << false;
        QTest::newRow("100,000 characters") << 100000 << true;
    }
    void errorBoxShowsTheWholeMessage()
    {
        QFETCH(int, digits);
        QFETCH(bool, shortened);
        const std::string message =
            "'" + std::string(static_cast<std::size_t>(digits), '7') + "' is not a valid integer value";
        OnBox([&] { toolkit::Dispatch([&] { throw std::runtime_error(message); }); },
              [&](toolkit::native::MessageDialog& box) {
                  // The available geometry leaves out panels and task bars, and the frame geometry
                  // counts the title bar and borders, so the whole window has to fit, not just its
                  // contents.
                  const QRect screen = box.screen()->availableGeometry();
                  QVERIFY(box.frameGeometry().width() <= screen.width());
                  QVERIFY(box.frameGeometry().height() <= screen.height());
                  // The digits wrap inside the token, every line fits, and
                  // the lines together are the whole text.
                  const ShownLines shown = LinesOf(box);
                  QVERIFY(shown.all_fit);
                  QVERIFY(shown.lines.size() > 1);
                  // Joined with nothing in between: a character lost or doubled at a line break
                  // would make the two differ.
                  QCOMPARE(shown.lines.join(QString()), box.TextView()->toPlainText());
                  QCOMPARE(box.TextView()->toPlainText(), box.text());
                  // The ellipsis stands where the middle was taken out, so it is there exactly in
                  // the row whose message is too long.
                  QCOMPARE(box.text().contains(QChar(0x2026)), shortened);
                  // Shortening keeps the end of the message, so the sentence is still readable
                  // after a hundred thousand digits.
                  QVERIFY(box.text().endsWith("' is not a valid integer value."));
                  // Nothing is cut at the bottom: the text fits its view.
                  QCOMPARE(box.TextView()->verticalScrollBar()->maximum(), 0);
                  const qreal text_height = box.TextView()->document()->size().height();
                  QVERIFY(text_height <= box.TextView()->viewport()->height());
                  // ... and the box is no taller than its text needs.
                  QVERIFY(box.TextView()->height() <= text_height + box.fontMetrics().height());
              });
    }

    // Where the sentence's words are laid out, left to right or mirrored.
    void pastedDirectionControlsCannotTurnTheMessage_data()
    {
        QTest::addColumn<QString>("pasted");
        // U+202E reverses the text after it until something ends its reach. U+2069 closes an
        // isolate, so a pasted one could close the display's isolate early and let a later
        // override out. U+2067 opens an isolate which, left open, would use up the terminator
        // meant for the display's own.
        QTest::newRow("right-to-left override") << QString("abc") + QChar(0x202E);
        QTest::newRow("override after a terminator") << QString("abc") + QChar(0x2069) + QChar(0x202E);
        QTest::newRow("override in an open isolate") << QString(QChar(0x2067)) + "abc" + QChar(0x202E);
        QTest::newRow("two overrides and terminators")
            << QString(QChar(0x202E)) + QChar(0x2069) + QChar(0x2069) + "abc" + QChar(0x202E);
    }
    void pastedDirectionControlsCannotTurnTheMessage()
    {
        QFETCH(QString, pasted);
        const std::string message = "'" + pasted.toStdString() + "' is not a valid integer value";
        // Left to right as the error display shows it; the same text in a
        // box that isolates nothing is mirrored, so the reading below can
        // tell the two apart.
        for (const bool isolated : {true, false}) {
            OnBox(
                [&] {
                    if (isolated)
                        toolkit::Dispatch([&] { throw std::runtime_error(message); });
                    else
                        toolkit::ShowMessageBox(box_owner_, "Title", message);
                },
                [&](toolkit::native::MessageDialog& box) {
                    const QTextBlock block = box.TextView()->document()->begin();
                    const QString text = block.text();
                    // Both words come after the quoted text, where an override that gets out would
                    // act. They are found in the shown string, so the isolates in it are already
                    // counted.
                    const int is = text.indexOf("is not");
                    const int value = text.indexOf("value");
                    const QTextLine line = block.layout()->lineForTextPosition(is);
                    // Horizontal positions can be compared only within one line, so this has to
                    // hold before the next check means anything.
                    QCOMPARE(block.layout()->lineForTextPosition(value).lineNumber(),
                             line.lineNumber());
                    // Left to right, "is" starts at a smaller x than "value"; mirrored, at a
                    // larger one. The comparison is therefore true for the isolated box and false
                    // for the other.
                    QCOMPARE(line.cursorToX(is) < line.cursorToX(value), isolated);
                });
        }
    }

    void boxIsAsWideAsItsTitleNeeds()
    {
        const QString title = "Project_tormik — a title longer than the message";
        // The message is much the shorter of the two, so a box sized by its text alone would be
        // too narrow.
        OnBox([&] { toolkit::ShowErrorBox(&box_owner_, title.toStdString(), "File access denied."); },
              [&](toolkit::native::MessageDialog& box) {
                  QVERIFY(box.width() >= box.fontMetrics().horizontalAdvance(title) + 100);
                  QCOMPARE(LinesOf(box).lines, QStringList{"File access denied."});
              });
    }

    void boxTextCanBeSelectedAndCopied()
    {
        OnBox([this] { toolkit::ShowErrorBox(&box_owner_, "Title", "I/O error 28."); },
              [](toolkit::native::MessageDialog& box) {
                  QVERIFY(box.TextView()->textInteractionFlags() & Qt::TextSelectableByMouse);
                  // Nothing selected: Ctrl+C copies the whole text.
                  QGuiApplication::clipboard()->clear();
                  // The key goes to the widget that has the focus, which is the OK button when a
                  // box opens and not the text. Copying has to work from there, as the text does
                  // not take the focus by Tab.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                  QCOMPARE(QGuiApplication::clipboard()->text(), QString("I/O error 28."));
                  // A drag over the first word selects it; Ctrl+C copies it.
                  QWidget* view = box.TextView()->viewport();
                  const QTextCursor start(box.TextView()->document());
                  QTextCursor end = start;
                  // Three characters on is just after "I/O", so the two caret rectangles mark the
                  // ends of that word and the test needs no pixel figures of its own.
                  end.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
                  const QPoint from = box.TextView()->cursorRect(start).center();
                  const QPoint to = box.TextView()->cursorRect(end).center();
                  QTest::mousePress(view, Qt::LeftButton, {}, from);
                  // The view extends a selection on a move only while the left button is reported
                  // as held, so the event is built with that button in its state.
                  QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::LeftButton,
                                   Qt::LeftButton, {});
                  QApplication::sendEvent(view, &move);
                  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
                  QCOMPARE(box.TextView()->textCursor().selectedText(), QString("I/O"));
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                  QCOMPARE(QGuiApplication::clipboard()->text(), QString("I/O"));
              });
    }

    // Copied as the message was given: the isolates the display puts around
    // the quoted text stay on screen, those pasted into it are the message's.
    void errorBoxCopiesTheMessageWithoutTheDisplaysIsolates_data()
    {
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "abc";
        QTest::newRow("apostrophe inside") << "it's";
        QTest::newRow("pasted terminator") << QString("a") + QChar(0x2069) + "b";
        QTest::newRow("pasted initiator") << QString(QChar(0x2066)) + "abc";
        QTest::newRow("pasted override") << QString("abc") + QChar(0x202E);
        // Shown, these look like the box's own runs; the box knows which are.
        QTest::newRow("pasted opening first") << QString(QChar(0x2068)) + "5";
        QTest::newRow("pasted terminator last") << QString("5") + QChar(0x2069);
        QTest::newRow("pasted pair round it") << QString(QChar(0x2068)) + "5" + QChar(0x2069);
        // The break makes two text blocks. A QTextCursor gives such a break as U+2029 in its
        // selected text, while the copy is expected to hold the newline of the message.
        QTest::newRow("two lines") << "1\n2";
    }
    void errorBoxCopiesTheMessageWithoutTheDisplaysIsolates()
    {
        QFETCH(QString, quoted);
        const QString message = "'" + quoted + "' is not a valid integer value";
        OnBox([&] { toolkit::Dispatch([&] { throw std::runtime_error(message.toStdString()); }); },
              [&](toolkit::native::MessageDialog& box) {
                  QVERIFY(box.text().contains(QChar(0x2068)));  // isolated on screen
                  // Selects a range and returns what Ctrl+C puts on the clipboard. Positions count
                  // the shown text, the display's isolates included. The clipboard is cleared
                  // first so that an earlier copy cannot pass for this one, and equal ends select
                  // nothing, which copies the whole message.
                  const auto copy = [&](int from, int to) {
                      QTextCursor selection(box.TextView()->document());
                      selection.setPosition(from);
                      selection.setPosition(to, QTextCursor::KeepAnchor);
                      box.TextView()->setTextCursor(selection);
                      QGuiApplication::clipboard()->clear();
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                      return QGuiApplication::clipboard()->text();
                  };
                  const QString shown = box.text();
                  QCOMPARE(copy(0, 0), message + ".");
                  QCOMPARE(copy(0, shown.size()), message + ".");
                  // The last apostrophe is the closing quote; the first one after the opening
                  // quote may belong to the quoted text, as in "it's". Adding 1 takes the quote
                  // itself into the range.
                  QCOMPARE(copy(0, shown.lastIndexOf(u'\'') + 1), "'" + quoted + "'");
                  // Leaves out the opening quote and the stop at the end. `message` was thrown
                  // without a stop, so what remains is all of it but its first character.
                  QCOMPARE(copy(1, shown.size() - 1), message.mid(1));
              });
    }

    // A screen reader reads the message as given, and places in it (the
    // caret, a selection, a point on screen) in the given message's terms.
    void errorBoxTellsScreenReadersTheMessageWithoutTheDisplaysIsolates_data()
    {
        // The same rows serve both tests: the table being filled belongs to the test about to run,
        // so calling the other function is enough.
        errorBoxCopiesTheMessageWithoutTheDisplaysIsolates_data();
    }
    void errorBoxTellsScreenReadersTheMessageWithoutTheDisplaysIsolates()
    {
        QFETCH(QString, quoted);
        // Unlike in the copying test the stop is included here, because the name and the offsets
        // cover the message as displayed. ErrorText adds none to a text that already ends in one,
        // so the thrown string is shown unchanged in that respect.
        const QString message = "'" + quoted + "' is not a valid integer value.";
        OnBox([&] { toolkit::Dispatch([&] { throw std::runtime_error(message.toStdString()); }); },
              [&](toolkit::native::MessageDialog& box) {
                  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(box.TextView());
                  QVERIFY(view);
                  QCOMPARE(view->role(), QAccessible::StaticText);
                  QCOMPARE(view->text(QAccessible::Name), message);
                  QAccessibleTextInterface* text = view->textInterface();
                  QVERIFY(text);
                  // Counted without the display's isolates, so this is less than the length of
                  // box.text(). Each offset below has to be translated between the two counts.
                  QCOMPARE(text->characterCount(), message.size());
                  QCOMPARE(text->text(0, text->characterCount()), message);
                  // The quoted text, selected by the reader, is what Ctrl+C copies.
                  const int closing = static_cast<int>(message.lastIndexOf(u'\''));
                  // The range is half open: it starts after the opening quote, at 1, and stops
                  // before the closing one. For "abc" that is 1 to 4.
                  text->setSelection(0, 1, closing);
                  // Both start at a value that is no offset, so a call that leaves them alone
                  // cannot pass.
                  int start = -1, end = -1;
                  text->selection(0, &start, &end);
                  QCOMPARE(std::pair(start, end), std::pair(1, closing));
                  QGuiApplication::clipboard()->clear();
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                  QCOMPARE(QGuiApplication::clipboard()->text(), quoted);
                  text->setCursorPosition(closing);
                  QCOMPARE(text->cursorPosition(), closing);
                  // The same place in both counts: `closing` in the message, and further on in the
                  // box's text by the isolates that stand before it.
                  QCOMPARE(box.TextView()->textCursor().position(), box.text().lastIndexOf(u'\''));
                  // Where the first quoted letter and the first word after the
                  // quote are on screen: letters, for direction controls take
                  // no room, and a point before one is also a point after it.
                  int letter = 1;
                  while (!message[letter].isLetterOrNumber()) ++letter;
                  // `closing` + 2 steps over the quote and the blank to the "i" of "is". That
                  // place lies behind the quoted text, so it is wrong if the isolates are not
                  // allowed for.
                  for (const int offset : {letter, closing + 2}) {
                      const QRect place = text->characterRect(offset);
                      // One pixel in from the left edge at half height lies in the near half of
                      // the character, where the closest offset is the character's own and not the
                      // next one.
                      QCOMPARE(text->offsetAtPoint(place.topLeft() + QPoint(1, place.height() / 2)),
                               offset);
                  }
              });
    }

    // An error is told from a message by its role, as a standard critical
    // box is.
    void errorBoxIsAnAlertAndMessageBoxADialog_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("error") << true << QAccessible::AlertMessage;
        QTest::newRow("message") << false << QAccessible::Dialog;
    }
    void errorBoxIsAnAlertAndMessageBoxADialog()
    {
        QFETCH(bool, error);
        QFETCH(QAccessible::Role, role);
        OnBox(
            [&] {
                if (error)
                    toolkit::ShowErrorBox(&box_owner_, "Title", "Text");
                else
                    toolkit::ShowMessageBox(box_owner_, "Title", "Text");
            },
            [&](toolkit::native::MessageDialog& box) {
                // Both boxes are of the same class, so the role has to follow from the way the box
                // was opened and not from its type.
                QCOMPARE(QAccessible::queryAccessibleInterface(&box)->role(), role);
            });
    }

    void messageBoxShowsPlainTextWithoutIcon()
    {
        // Text that would come out as a bold 5 if it were taken for markup. The tags have to be
        // shown as they are.
        const auto boxes =
            AnswerBoxes([this] { toolkit::ShowMessageBox(box_owner_, "Title", "<b>5</b>"); });
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].title, QString("Title"));
        QCOMPARE(boxes[0].text, QString("<b>5</b>"));
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // Each box is owned by the form that shows it; the error display's by the
    // form the user works in, also with another window in front.
    void boxIsOwnedByItsForm_data()
    {
        QTest::addColumn<int>("shown_by");
        QTest::newRow("message box") << int(Shower::MessageBox);
        QTest::newRow("error box") << int(Shower::ErrorBox);
        QTest::newRow("error display, form active") << int(Shower::ErrorDisplayActive);
        QTest::newRow("error display, another window active") << int(Shower::ErrorDisplayBehindAnother);
    }
    void boxIsOwnedByItsForm()
    {
        QFETCH(int, shown_by);
        const auto shower = Shower(shown_by);
        toolkit::Form form(TestLayout(11));
        form.Native()->show();
        // The error display picks its owner from the forms, so the form has to have been active
        // before anything else comes to the front.
        QVERIFY(QTest::qWaitForWindowActive(form.Native()));
        // A bare widget and not a toolkit form. When it is the active window the error display
        // still has to find the form behind it.
        QWidget other;
        if (shower == Shower::ErrorDisplayBehindAnother) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QWidget* parent = nullptr;
        // The parent is noted while the box is open and compared as a pointer after it has closed,
        // so the box is not touched again by then.
        OnBox(
            [&] {
                if (shower == Shower::MessageBox)
                    toolkit::ShowMessageBox(form, "Title", "Text");
                else if (shower == Shower::ErrorBox)
                    toolkit::ShowErrorBox(&form, "Title", "Text");
                else
                    toolkit::Dispatch([] { throw std::runtime_error("Disk full"); });
            },
            [&](toolkit::native::MessageDialog& box) { parent = box.parentWidget(); });
        QCOMPARE(parent, static_cast<QWidget*>(form.Native()));
    }

    // Tab leaves the focus on OK, the text being reached with the mouse
    // only, so that each of these keys after it still closes the box.
    void escEnterAndSpaceCloseTheBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("after_tab");
        // Three keys, each with and without Tab before it, make six rows. addRow formats the name,
        // so a failure says which key and which way.
        for (const bool after_tab : {false, true}) {
            const char* const where = after_tab ? " after Tab" : "";
            QTest::addRow("Esc%s", where) << int(Qt::Key_Escape) << after_tab;
            QTest::addRow("Enter%s", where) << int(Qt::Key_Return) << after_tab;
            QTest::addRow("Space%s", where) << int(Qt::Key_Space) << after_tab;
        }
    }
    void escEnterAndSpaceCloseTheBox()
    {
        QFETCH(int, key);
        QFETCH(bool, after_tab);
        bool closed = false;
        OnBox([this] { toolkit::ShowMessageBox(box_owner_, "Title", "Готово"); },
              [&](toolkit::native::MessageDialog& box) {
                  if (after_tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                  // Checked before the key is sent: a key given to some other widget would say
                  // nothing about the button.
                  QCOMPARE(QApplication::focusWidget(),
                           static_cast<QWidget*>(box.Buttons()->button(QDialogButtonBox::Ok)));
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                  // Read before OnBox clicks OK itself; after that click the box would be closed
                  // whether or not the key had done anything.
                  closed = !box.isVisible();
              });
        QVERIFY(closed);
    }

    void qtTextsAreInRussian()
    {
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // The expected words come from Qt's own translation file, so without it there is nothing
        // to compare with and the test is skipped, not failed.
        if (!QFile::exists(translations + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translation is not installed");
        toolkit::native::NumericEdit field;
        // The caller owns the menu that createStandardContextMenu makes, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList entries;
        // An entry's text holds more than its words: "&" marks the access key and the shortcut
        // follows a tab. Both are removed, and separators have no text to compare.
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) entries << action->text().remove(u'&').section(u'\t', 0, 0);
        QCOMPARE(entries, (QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                                       "Копировать", "Вставить", "Удалить", "Выделить всё"}));
        // The box's button: Qt's Russian for it is the Latin "OK".
        QString button;
        QTimer::singleShot(0, [&] {
            auto* box =
                qobject_cast<toolkit::native::MessageDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QPushButton* ok = box->Buttons()->button(QDialogButtonBox::Ok);
            // The text is read before the click, which ends the box.
            button = ok->text();
            ok->click();
        });
        toolkit::ShowErrorBox(&box_owner_, "Title", "Text");
        QCOMPARE(button, QString("OK"));
    }

    // --- numeric field -----------------------------------------------------
    void fieldTakesOnlyDigitsFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "0123456789"
                                << "0123456789";
        // Refused characters are dropped one by one and the digits around them stay, so "-5 +6"
        // leaves "56" rather than nothing.
        QTest::newRow("signs and blanks") << "-5 +6"
                                          << "56";
        QTest::newRow("letters and hex") << "x1$Fa"
                                         << "1";
        // The first two are digits to Unicode, an Arabic-Indic three and a full-width five, and
        // are refused all the same. A check with QChar::isDigit would let them through.
        QTest::newRow("other digits") << "٣５7"
                                      << "7";
        QTest::newRow("cyrillic") << "пять"
                                  << "";
    }
    void fieldTakesOnlyDigitsFromTheKeyboard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        toolkit::native::NumericEdit field;
        test_support::TypeText(&field, typed);
        QCOMPARE(field.text(), text);
    }

    void fieldEditingKeysStillWork()
    {
        toolkit::native::NumericEdit field;
        // "123" becomes "12" with Backspace, then Home and Delete take the 1 away, leaving "2".
        // The filter on typed characters must let these keys through.
        QTest::keyClicks(&field, "123");
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString("2"));
    }

    void fieldPastingAndDroppingTakeAnyText()
    {
        toolkit::native::NumericEdit field;
        // Typed, this would leave only the 5. Pasted it is taken whole, so whoever reads the field
        // has to be ready for text that is no number.
        QGuiApplication::clipboard()->setText("-5 x");
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QString("-5 x"));

        field.clear();
        QGuiApplication::clipboard()->setText("$64");
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QAction* paste = nullptr;
        // Found by its shortcut, because the entry's words depend on the language in use.
        for (QAction* action : menu->actions())
            if (action->text().endsWith("Ctrl+V")) paste = action;
        QVERIFY(paste);
        paste->trigger();
        QCOMPARE(field.text(), QString("$64"));

        field.clear();
        QMimeData dropped;
        dropped.setText("Ab 1");
        const QPointF at(5, 5);
        // A drag enters a widget before it is dropped there, so the events are sent in that order.
        // `dropped` is a local that outlives both, as the events only point to it.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(&field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(&field, &drop);
        QCOMPARE(field.text(), QString("Ab 1"));
    }

    void fieldSetTextRaisesOneChangeForAnotherText()
    {
        toolkit::native::NumericEdit field;
        QStringList changes;
        field.Surface().OnChange = [&] { changes << field.text(); };
        field.Surface().SetText("5");
        field.Surface().SetText("5");  // equal: no event
        field.Surface().SetText("Ж7");
        field.Surface().SetText("");
        // Four writes give three events, the repeated "5" giving none. The letter in "Ж7" is kept
        // because the limit to digits applies to the keyboard and not to text set by the program.
        QCOMPARE(changes, (QStringList{"5", "Ж7", ""}));
        QCOMPARE(field.Surface().Text(), std::string());
        // Unfocused, the rule's reset selects nothing.
        field.Surface().SetTextSelected("0");
        QCOMPARE(field.selectedText(), QString());
    }

    void fieldHasNoLengthLimit()
    {
        toolkit::native::NumericEdit field;
        // A QLineEdit holds 32767 characters unless told otherwise, so 100,000 would be cut if
        // that limit were still in force.
        const QString long_text(100000, u'7');
        QGuiApplication::clipboard()->setText(long_text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text().size(), long_text.size());
        // One more key shows that typing is not stopped at this length either.
        QTest::keyClick(&field, Qt::Key_1);
        QCOMPARE(field.text().size(), long_text.size() + 1);
    }

    void fieldRaisesOneChangeForEveryChangeOfItsText()
    {
        toolkit::native::NumericEdit field;
        int changes = 0;
        field.Surface().OnChange = [&] { ++changes; };
        field.setText("5");
        QCOMPARE(changes, 1);
        field.setText("5");  // the text it already holds
        QCOMPARE(changes, 1);
        QTest::keyClick(&field, Qt::Key_7);
        QCOMPARE(changes, 2);
        // The text goes from "57" back to "5", which is what the next step types over.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(changes, 3);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_5);  // an edit by the user, typed over itself
        QCOMPARE(changes, 4);
        QGuiApplication::clipboard()->setText("12");
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        // One event for the paste as a whole, not one for each of its two characters.
        QCOMPARE(changes, 5);
        field.clear();
        QCOMPARE(changes, 6);
        field.Change();  // a write by its buddy
        QCOMPARE(changes, 7);
    }

    void fieldSelectsAllOnFocusButNotOnALeftClick()
    {
        TwoFields fields;
        auto* const first = fields.first;
        auto* const second = fields.second;
        fields.Show();

        first->setFocus();
        // Focus changes and what follows from them may need events to be processed, so these
        // checks poll with the QTRY macros instead of looking once.
        QTRY_VERIFY(first->hasFocus());
        QTRY_COMPARE(first->selectedText(), QString("123"));

        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
        QTRY_COMPARE(second->selectedText(), QString("456"));

        // Clears the selection left from the first time the field had the focus, so that one found
        // after the click could come only from the click.
        first->deselect();
        // Four pixels from the right edge is past the three digits, so the caret goes to the end,
        // position 3.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 4, 10));
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->selectedText(), QString());
        QCOMPARE(first->cursorPosition(), 3);
    }

    // The press that follows the focus places the caret anyway; with Shift
    // it extends a selection instead, from where the caret was, not from the
    // start of a text selected on the way in.
    void fieldShiftClickSelectsFromTheCaret()
    {
        TwoFields fields;
        auto* const first = fields.first;
        fields.Show();
        // The other field takes the focus first, so that the Shift+click is what brings it into
        // this one.
        fields.second->setFocus();
        QTRY_VERIFY(fields.second->hasFocus());

        first->setCursorPosition(1);
        // With the caret at 1 in "123" a click past the end extends to 3 and selects "23". If
        // coming into the field had selected everything, the result would not start at the caret.
        QTest::mouseClick(first, Qt::LeftButton, Qt::ShiftModifier, QPoint(first->width() - 4, 10));
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->selectedText(), QString("23"));
    }

    // A screen reader reads the field as a spin button: its number, in the
    // spinner's range, as its value, and its text as a line edit's.
    void fieldIsASpinButtonWithItsNumberAsValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("zero") << "0" << QVariant(0);
        QTest::newRow("a number") << "57" << QVariant(57);
        QTest::newRow("the maximum") << "100" << QVariant(100);
        QTest::newRow("no number") << "abc" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void fieldIsASpinButtonWithItsNumberAsValue()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        TwoFields fields;
        // No spinner is attached to these fields, and the range of 0 to 100 is reported
        // nonetheless.
        fields.first->setText(text);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(fields.first);
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QVERIFY(field->state().editable);
        QAccessibleValueInterface* number = field->valueInterface();
        QVERIFY(number);
        // A text that is no number gives an invalid QVariant and not 0, so a reader can tell an
        // empty field from one that holds zero.
        QCOMPARE(number->currentValue(), value);
        QCOMPARE(number->minimumValue(), QVariant(0));
        QCOMPARE(number->maximumValue(), QVariant(100));
        QCOMPARE(number->minimumStepSize(), QVariant(1));
        QAccessibleTextInterface* shown = field->textInterface();
        QVERIFY(shown);
        QCOMPARE(shown->text(0, shown->characterCount()), text);
        QVERIFY(field->editableTextInterface());
    }

    void readerEditsTheFieldAsText()
    {
        TwoFields fields;
        fields.Show();
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(fields.first);
        // The end offset is not included: 1 to 2 is the "2" of "123", so the result is "1abc3".
        field->editableTextInterface()->replaceText(1, 2, "abc");
        QCOMPARE(fields.first->text(), QString("1abc3"));
        field->editableTextInterface()->deleteText(0, 1);
        QCOMPARE(fields.first->text(), QString("abc3"));
        // Offset 4 is the length of "abc3", so this appends.
        field->editableTextInterface()->insertText(4, "9");
        QCOMPARE(fields.first->text(), QString("abc39"));
        QAccessibleTextInterface* text = field->textInterface();
        // The first argument is the number of the selection, of which there is one; the range 1 to
        // 3 of "abc39" is "bc".
        text->setSelection(0, 1, 3);
        QCOMPARE(fields.first->selectedText(), QString("bc"));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        // Where the last character is drawn is where the field places the
        // caret for a point inside it.
        const QRect last = text->characterRect(4);
        // Offset 4 is the "9" of "abc39". An empty rectangle would leave no point inside the
        // character to test with.
        QVERIFY(last.width() > 0);
        QCOMPARE(text->offsetAtPoint(last.topLeft() + QPoint(1, last.height() / 2)), 4);
    }

    void readerSetsAValueWithinTheRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("within") << 42 << "42";
        QTest::newRow("above the maximum") << 150 << "100";
        QTest::newRow("below the minimum") << -5 << "0";
    }
    void readerSetsAValueWithinTheRange()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        Spinner s;
        s.field->setText("50");
        // Drops the entry made by the line above, so that only the reader's write is counted.
        s.changes.clear();
        QAccessible::queryAccessibleInterface(s.field)->valueInterface()->setCurrentValue(value);
        QCOMPARE(s.field->text(), text);
        // One event, and it sees the text already brought into the range: asking for 150 must not
        // pass through "150" on the way to "100".
        QCOMPARE(s.changes, QStringList{text});
    }

    // A new description is said as it comes while the field has the focus;
    // otherwise a reader reads it with the field.
    void newDescriptionOfTheFocusedFieldIsAnnounced()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QSKIP("an announcement is an event only, which the offscreen platform does not pass on");
#endif
        TwoFields fields;
        fields.Show();
        fields.first->setFocus();
        QTRY_VERIFY(fields.first->hasFocus());
        // The field without the focus comes first. The list compared further down then holds only
        // the other field's text, which shows that this one was not announced, though its
        // description was set.
        fields.second->Surface().SetDescription("Не в фокусе");
        QCOMPARE(fields.second->accessibleDescription(), QString("Не в фокусе"));
        fields.first->Surface().SetDescription("Ноль");
        QTRY_COMPARE(ShownNotifications(fields.window), QStringList{"Ноль"});
        fields.first->Surface().SetDescription("");
        // The emptied description adds no entry, and the new one stands alone in the list: the
        // earlier notification must be gone by then.
        fields.first->Surface().SetDescription("Снова");
        QTRY_COMPARE(ShownNotifications(fields.window), QStringList{"Снова"});
    }

    void fieldColorIsPainted()
    {
        QWidget window;
        auto* field = new toolkit::native::NumericEdit(&window);
        field->setGeometry(10, 10, 60, 21);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const toolkit::Rgb window_rgb = field->Surface().WindowColor();
        const QColor window_color(window_rgb.red, window_rgb.green, window_rgb.blue);
        // A field starts in the window colour, so the checks below begin from a known state.
        QCOMPARE(field->Surface().Color(), window_rgb);
        auto pixel = [&] {
            // Six pixels from the right edge and halfway down is inside the frame and clear of the
            // text, so the pixel is pure background. Grabbing renders the widget anew, so no wait
            // for a repaint is needed.
            return field->grab().toImage().pixelColor(field->width() - 6, field->height() / 2);
        };
        QCOMPARE(pixel(), window_color);
        field->Surface().SetColor(toolkit::Rgb{255, 0, 0});
        QCOMPARE(pixel(), QColor(255, 0, 0));
        field->Surface().SetColor(field->Surface().WindowColor());
        QCOMPARE(pixel(), window_color);
    }

    // A new colour scheme while the window is up, as a change of the
    // application's palette: the fields in the window colour, one back from
    // red among them, are painted in the new base colour and a red one stays
    // pure red, all with the new text colour; the window's background takes
    // the new button colour; no change event runs. The old scheme back
    // brings the old colours back.
    void aPaletteChangeRepaintsNormalFieldsAndLeavesRedOnesRed()
    {
        toolkit::Form form(TestLayout(11));
        QWidget* window = form.Native();
        // The fields get a window of their own because the form builds its controls from its
        // table; the form is here for its background alone.
        QWidget fields_window;
        toolkit::native::NumericEdit* fields[3];
        int changes = 0;
        for (int i = 0; i < 3; ++i) {
            fields[i] = new toolkit::native::NumericEdit(&fields_window);
            fields[i]->setGeometry(10, 10 + 30 * i, 60, 21);
            fields[i]->Surface().OnChange = [&changes] { ++changes; };
        }
        auto& normal = fields[0]->Surface();
        auto& red = fields[1]->Surface();
        auto& back_from_red = fields[2]->Surface();
        red.SetColor(kRed);
        back_from_red.SetColor(kRed);
        // Giving a field the window colour has to return it to following the palette. Were the
        // colour merely stored as a fixed one, this field would keep the old base colour after the
        // change below.
        back_from_red.SetColor(back_from_red.WindowColor());
        window->show();
        fields_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitForWindowExposed(&fields_window));
        const auto pixel = [](QWidget* widget, QPoint at) {
            return widget->grab().toImage().pixelColor(at);
        };
        const auto beside_text = [&](toolkit::native::NumericEdit* field) {
            return pixel(field, {field->width() - 6, field->height() / 2});
        };

        // Kept so that it can be put back: the palette belongs to the application, and the tests
        // after this one use it too.
        const QPalette before = QApplication::palette();
        QPalette scheme = before;
        scheme.setColor(QPalette::Base, Qt::black);
        scheme.setColor(QPalette::Text, Qt::white);
        scheme.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        QApplication::setPalette(scheme);
        // Lets whatever the new palette has set in motion reach the widgets before their colours
        // are read.
        QCoreApplication::processEvents();
        for (toolkit::native::NumericEdit* field : {fields[0], fields[2]}) {
            QCOMPARE(field->Surface().WindowColor(), (toolkit::Rgb{0, 0, 0}));
            QCOMPARE(field->Surface().Color(), (toolkit::Rgb{0, 0, 0}));
            QCOMPARE(beside_text(field), QColor(Qt::black));
            QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::white));
        }
        QCOMPARE(red.Color(), kRed);
        QCOMPARE(beside_text(fields[1]), QColor(255, 0, 0));
        // Only the background of a red field is fixed; its text colour still comes from the
        // palette.
        QCOMPARE(fields[1]->palette().color(QPalette::Text), QColor(Qt::white));
        // The point (2, 2) is clear of the controls, which start at x = 10, so this is the form's
        // own background.
        QCOMPARE(pixel(window, {2, 2}), QColor(0x30, 0x30, 0x30));

        QApplication::setPalette(before);
        QCoreApplication::processEvents();
        const QColor base = before.color(QPalette::Base);
        QCOMPARE(beside_text(fields[0]), base);
        QCOMPARE(beside_text(fields[2]), base);
        // QColor gives its parts as int, which braces would not narrow to a byte without the
        // casts.
        QCOMPARE(normal.Color(), (toolkit::Rgb{static_cast<std::uint8_t>(base.red()),
                                               static_cast<std::uint8_t>(base.green()),
                                               static_cast<std::uint8_t>(base.blue())}));
        QCOMPARE(beside_text(fields[1]), QColor(255, 0, 0));
        QCOMPARE(pixel(window, {2, 2}), before.color(QPalette::Button));
        // Covers all three fields and both palette changes. A repaint that raised a change event
        // would run the program's handler for a text nobody had edited.
        QCOMPARE(changes, 0);
    }

    // --- spinner -----------------------------------------------------------
    void spinnerSitsAgainstTheFieldAndTakesNoFocus()
    {
        Spinner s;
        // The field is at x = 10 and 41 wide, so the spinner starts at 51, level with the field's
        // top. The window has not been shown, so the placing does not wait for that.
        QCOMPARE(s.updown->geometry(), QRect(51, 10, 16, 21));
        // Neither the spinner nor its arrows take the focus, so a click on an arrow leaves it
        // where it was, with the caret in the field.
        QCOMPARE(s.updown->focusPolicy(), Qt::NoFocus);
        QCOMPARE(s.updown->UpButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(s.updown->DownButton()->focusPolicy(), Qt::NoFocus);
    }

    void spinnerWritesOnlyADifferentTextWhenAttached()
    {
        toolkit::native::NumericEdit field;
        toolkit::native::UpDown updown;
        int changes = 0;
        field.Surface().OnChange = [&] { ++changes; };
        field.setText("0");
        // Writing "0" above raised an event of its own; the count starts again so that only
        // attaching is measured.
        changes = 0;
        updown.Associate(&field);
        QCOMPARE(changes, 0);
        toolkit::native::NumericEdit other;
        other.setText("12");
        toolkit::native::UpDown second;
        second.Associate(&other);
        // A new spinner stands at 0. The first field already read "0" and was left alone, while
        // this one held "12" and is overwritten: attaching does not take the field's number over.
        QCOMPARE(other.text(), QString("0"));
    }

    void spinnerWritesItsPositionOnceOnScreen()
    {
        Spinner s;
        s.Show();
        // This entry comes from the first showing, which raises a change event even though the
        // text was "0" already. Hiding and showing again must not add another.
        QCOMPARE(s.changes, QStringList{"0"});
        s.window.hide();
        s.window.show();
        QCOMPARE(s.changes, QStringList{"0"});
    }

    void spinnerStepsByOneWithinItsRange()
    {
        Spinner s;
        s.Show();
        // Drops the entry from the first showing, so that the list begins with the first step.
        s.changes.clear();
        for (int i = 0; i < 5; ++i) QTest::mouseClick(s.updown->UpButton(), Qt::LeftButton);
        QCOMPARE(s.field->text(), QString("5"));
        QCOMPARE(s.changes, (QStringList{"1", "2", "3", "4", "5"}));
        s.field->setText("100");
        s.changes.clear();
        // The step starts from the number in the field, 100, which is the top of the range. The
        // text stays and no event is raised, as nothing was written.
        QTest::mouseClick(s.updown->UpButton(), Qt::LeftButton);
        QCOMPARE(s.field->text(), QString("100"));
        QVERIFY(s.changes.isEmpty());
        s.field->setText("0");
        QTest::mouseClick(s.updown->DownButton(), Qt::LeftButton);
        QCOMPARE(s.field->text(), QString("0"));
    }

    void spinnerStepsWithTheFieldsArrowKeys()
    {
        Spinner s;
        s.Show();
        // Up, up and down take the text from 0 through 1 and 2 back to 1. The keys go to the
        // field, which passes the steps on to its spinner.
        QTest::keyClick(s.field, Qt::Key_Up);
        QTest::keyClick(s.field, Qt::Key_Up);
        QTest::keyClick(s.field, Qt::Key_Down);
        QCOMPARE(s.field->text(), QString("1"));
    }

    void spinnerRepeatsOneStepAtATimeWhileHeld()
    {
        Spinner s;
        s.Show();
        s.changes.clear();
        QTest::mousePress(s.updown->UpButton(), Qt::LeftButton);
        // Waits for the number of steps and not for a fixed time, so a slow machine only takes
        // longer; five seconds is the limit.
        QTRY_VERIFY_WITH_TIMEOUT(s.changes.size() >= 4, 5000);
        QTest::mouseRelease(s.updown->UpButton(), Qt::LeftButton);
        const qsizetype steps = s.changes.size();
        // From 0, entry i has to read i + 1: the first "1", the second "2". A repeat that jumped
        // or reported a value twice would break the sequence.
        for (qsizetype i = 0; i < steps; ++i) QCOMPARE(s.changes[i], QString::number(i + 1));
        // Gives a repeat that was still running time to show itself before the count is compared.
        QTest::qWait(300);
        QCOMPARE(s.changes.size(), steps);  // stops on release
    }

    void spinnerPicksUpTheFieldsNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("result");
        for (const auto& pick_up : test_support::kSpinnerPickUpCases)
            QTest::newRow(pick_up.name) << QString::fromUtf8(pick_up.typed) << pick_up.direction
                                        << QString::fromUtf8(pick_up.after);
    }
    void spinnerPicksUpTheFieldsNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(QString, result);
        Spinner s;
        s.Show();
        // Moves the spinner away from 0, so that a result counted from its own position differs
        // from one counted from a zero or from the field's number.
        s.updown->Step(3);  // its own last position is 3
        s.field->setText(text);
        s.updown->Step(steps);
        QCOMPARE(s.field->text(), result);
    }

    // --- button ------------------------------------------------------------
    void buttonClicksByMouseSpaceAndEnter()
    {
        QWidget window;
        auto* button = new toolkit::native::Button(&window);
        button->setGeometry(10, 10, 100, 30);
        int clicks = 0;
        button->Surface().OnClick = [&] { ++clicks; };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks, 2);
        // Outside a dialog a QPushButton does not answer Enter by itself, so this is something the
        // toolkit's button has to see to. The keypad's Enter is a separate key and is tried below.
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks, 3);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks, 4);
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }

    // --- form ----------------------------------------------------------------
    // At the design density the stored figures are the layout, however high
    // the font's text measures (a substitute font, another pixel height).
    void formKeepsItsStoredLayoutAtTheDesignDensity_data()
    {
        QTest::addColumn<int>("font_pixel_height");
        QTest::newRow("design font") << 11;
        QTest::newRow("taller font") << 20;
        QTest::newRow("smaller font") << 6;
    }
    void formKeepsItsStoredLayoutAtTheDesignDensity()
    {
        QFETCH(int, font_pixel_height);
        // The precondition of the whole test: the stored figures hold unscaled at 96 dots per
        // inch, and at another density the comparisons below would not apply.
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 96);
        toolkit::Form form(TestLayout(font_pixel_height));
        QCOMPARE(form.Native()->font().pixelSize(), font_pixel_height);
        // Checks the rows and not the form: text is 13 pixels high with the 11 pixel font and must
        // not be with the others, or they would not be testing a font of another height.
        QCOMPARE(QFontMetrics(form.Native()->font()).height() == 13, font_pixel_height == 11);
        QCOMPARE(form.FindNumericEdit("field")->Native()->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(form.FindButton("button")->Native()->geometry(), QRect(60, 20, 50, 21));
        QCOMPARE(form.FindUpDown("spinner")->Native()->geometry(), QRect(40, 20, 16, 40));
        // Only the label's position is compared; its size is not part of this check.
        QCOMPARE(form.FindLabel("caption")->Native()->pos(), QPoint(10, 5));
        QCOMPARE(form.Native()->size(), QSize(200, 100));
        QCOMPARE(form.Native()->Scaled(578), 578);
    }

    void formRealisesItsTable()
    {
        toolkit::Form form(TestLayout(11));
        QCOMPARE(form.Native()->windowTitle(), QString("Форма"));
        // Stored with "5", which the check below shows replaced by the spinner's starting
        // position.
        toolkit::native::NumericEdit* field = form.FindNumericEdit("field")->Native();
        QVERIFY(field);
        // The spinner has written its position over the stored text.
        QCOMPARE(field->text(), QString("0"));
        QCOMPARE(form.FindButton("button")->Native()->text(), QString("Кнопка"));
        QCOMPARE(form.FindLabel("caption")->Native()->text(), QString("Поле"));
        // The table links the caption to "field" by name; in the realised form that link is the
        // label's buddy.
        QCOMPARE(form.FindLabel("caption")->Native()->buddy(), field);
        QVERIFY(form.FindLabel("bold")->Native()->font().bold());
        QVERIFY(!form.FindLabel("caption")->Native()->font().bold());
        // Bold changes the weight alone: the family has to stay the one the form uses.
        QCOMPARE(form.FindLabel("bold")->Native()->font().family(), form.Native()->font().family());
        // Controls of another kind or name are not found.
        QVERIFY(!form.FindNumericEdit("button"));
        QVERIFY(!form.FindLabel("missing"));
        // The spinner sits against its field's right edge and steps it.
        toolkit::native::UpDown* spinner = form.FindUpDown("spinner")->Native();
        // The field is at 10 and 30 wide, which gives 40.
        QCOMPARE(spinner->x(), field->x() + field->width());
        spinner->Step(+1);
        QCOMPARE(field->text(), QString("1"));
        // Its arrows are named after its field's caption, an unattached
        // spinner's after their way alone.
        QCOMPARE(spinner->UpButton()->accessibleName(), QString("Поле: больше"));
        QCOMPARE(spinner->DownButton()->accessibleName(), QString("Поле: меньше"));
        // This spinner has no field and so no caption to be named after; the word then stands
        // alone, with a capital.
        QCOMPARE(toolkit::native::UpDown().UpButton()->accessibleName(), QString("Больше"));
    }

    void formFocusesTheFirstInTabOrder()
    {
        toolkit::Form form(TestLayout(11));
        form.Native()->show();
        QVERIFY(QTest::qWaitForWindowActive(form.Native()));
        // The button has tab order 0 and the field 1, though the field stands first in the table,
        // so taking the first control listed would fail here.
        form.FocusFirst();
        QTRY_COMPARE(QApplication::focusWidget(), form.FindButton("button")->Native());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form.FindNumericEdit("field")->Native());
        // Coming in by Tab selects the whole text, so the next digit typed replaces it.
        QCOMPARE(form.FindNumericEdit("field")->Native()->selectedText(), QString("0"));
    }
};

TORMIK_GUI_TEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
