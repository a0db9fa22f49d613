// The real program as a screen reader meets it: over AT-SPI, with Qt's
// bridge turned on as a desktop with a screen reader turns it on. The test
// runs on a private session bus (dbus-run-session), which starts the
// accessibility bus and its registry, and on a private X screen
// (scripts/on-xvfb.sh): Qt's offscreen platform has no bridge.
#include "support/Eventually.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

namespace {

using test_support::Eventually;

// An accessible object: the bus name of its application and its path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

}  // namespace

Q_DECLARE_METATYPE(Reference)

// Failures show the texts as read, not their bytes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

QDBusArgument& operator<<(QDBusArgument& argument, const Reference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Reference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

namespace {

// What a screen reader asks over the accessibility bus.
class Reader {
public:
    Reader() : bus_(QDBusConnection::connectToBus(Address(), QStringLiteral("a11y"))) {}
    ~Reader() { QDBusConnection::disconnectFromBus(QStringLiteral("a11y")); }

    bool connected() const { return bus_.isConnected(); }

    QList<Reference> Applications()
    {
        return Children({QStringLiteral("org.a11y.atspi.Registry"),
                         QDBusObjectPath("/org/a11y/atspi/accessible/root")});
    }

    QList<Reference> Children(const Reference& object)
    {
        return qdbus_cast<QList<Reference>>(Call(object, "Accessible", "GetChildren").value(0));
    }

    // The object and everything below it, depth first.
    QList<Reference> Tree(const Reference& object)
    {
        QList<Reference> all{object};
        for (const Reference& child : Children(object)) all += Tree(child);
        return all;
    }

    QString Name(const Reference& object) { return Property(object, "Name").toString(); }
    QString Description(const Reference& object) { return Property(object, "Description").toString(); }
    // The value interface's numbers: current, minimum, maximum.
    std::vector<double> Value(const Reference& object)
    {
        std::vector<double> numbers;
        for (const char* name : {"CurrentValue", "MinimumValue", "MaximumValue"})
            numbers.push_back(Property(object, name, "Value").toDouble());
        return numbers;
    }
    QString Role(const Reference& object)
    {
        return Call(object, "Accessible", "GetRoleName").value(0).toString();
    }
    QString Text(const Reference& object)
    {
        return Call(object, "Text", "GetText", {0, -1}).value(0).toString();
    }
    bool Press(const Reference& object)
    {
        return Call(object, "Action", "DoAction", {0}).value(0).toBool();
    }
    // Sets the text as a reader's user does by editing; the reply comes
    // once every box the change raises is closed.
    QDBusPendingCall SetText(const Reference& object, const QString& text)
    {
        return bus_.asyncCall(Message(object, "EditableText", "SetTextContents", {text}));
    }

    // The first object of the tree with that role and name, if any.
    std::optional<Reference> Find(const Reference& root, const QString& role, const QString& name)
    {
        for (const Reference& object : Tree(root))
            if (Role(object) == role && Name(object) == name) return object;
        return std::nullopt;
    }

private:
    static QString Address()
    {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        return reply.arguments().value(0).toString();
    }

    static QDBusMessage Message(const Reference& object, const char* interface, const char* method,
                                const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            object.service, object.path.path(), QStringLiteral("org.a11y.atspi.") + interface, method);
        message.setArguments(arguments);
        return message;
    }

    QVariantList Call(const Reference& object, const char* interface, const char* method,
                      const QVariantList& arguments = {})
    {
        return bus_.call(Message(object, interface, method, arguments)).arguments();
    }

    QVariant Property(const Reference& object, const char* name, const char* interface = "Accessible")
    {
        QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path.path(),
                                                          "org.freedesktop.DBus.Properties", "Get");
        get.setArguments({QStringLiteral("org.a11y.atspi.") + interface, QString::fromLatin1(name)});
        return bus_.call(get).arguments().value(0).value<QDBusVariant>().variant();
    }

    QDBusConnection bus_;
};

const QString kCaptions[] = {"Минимальная яркость, %", "Средняя яркость, %", "Максимальная яркость, %"};
const QString kZero = "Яркость равна нулю";

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        qDBusRegisterMetaType<Reference>();
        qDBusRegisterMetaType<QList<Reference>>();
        ASSERT_TRUE(reader_.connected()) << "no accessibility bus";
        std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb",
                                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
        for (char** entry = environ; *entry; ++entry)
            if (std::string_view(*entry).rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(*entry);
        program_ = test_support::StartProgram(TORMIK_PROGRAM, {}, "out.txt", "err.txt", "/dev/null",
                                              &environment);
    }

    void TearDown() override
    {
        ::kill(program_, SIGKILL);
        ::waitpid(program_, nullptr, 0);
    }

    // The program's main window once its fields are on screen.
    std::optional<Reference> Window()
    {
        std::optional<Reference> window;
        Eventually([&] {
            for (const Reference& application : reader_.Applications())
                if (reader_.Name(application) == "Project_Tormik")
                    for (const Reference& child : reader_.Children(application))
                        if (reader_.Role(child) == "frame") window = child;
            return window && reader_.Find(*window, "spin box", kCaptions[2]);
        });
        return window;
    }

    test_support::TempDirectory directory_;
    Reader reader_;
    pid_t program_ = -1;
};

TEST_F(ScreenReader, HearsTheFrameTheSpinButtonsTheRedZerosTheArrowsAndTheAlertAsGiven)
{
    const std::optional<Reference> window = Window();
    ASSERT_TRUE(window) << "no frame; the program's errors: "
                        << test_support::detail::ReadAll("err.txt");
    EXPECT_EQ(reader_.Name(*window), "Генератор EEPROM содержимого для ШИМ-регулятора яркости");

    // Every field is a spin button from 0 to 100 ("spin box" is Qt's name
    // for the role readers call a spin button), starts at a red zero, and
    // says so.
    std::vector<Reference> fields;
    for (const QString& caption : kCaptions) {
        const auto field = reader_.Find(*window, "spin box", caption);
        ASSERT_TRUE(field) << caption.toStdString();
        fields.push_back(*field);
        EXPECT_EQ(reader_.Value(*field), (std::vector<double>{0, 0, 100})) << caption.toStdString();
        EXPECT_TRUE(Eventually([&] { return reader_.Description(*field) == kZero; }))
            << caption.toStdString();
        for (const char* way : {": больше", ": меньше"})
            EXPECT_TRUE(reader_.Find(*window, "push button", caption + way))
                << (caption + way).toStdString();
    }

    // An arrow pressed by the reader steps its field off zero: the warning goes.
    reader_.Press(*reader_.Find(*window, "push button", kCaptions[2] + ": больше"));
    EXPECT_TRUE(Eventually([&] { return reader_.Description(fields[2]).isEmpty(); }));
    EXPECT_EQ(reader_.Text(fields[2]), "1");
    EXPECT_EQ(reader_.Value(fields[2])[0], 1);
    EXPECT_EQ(reader_.Description(fields[0]), kZero);

    // A text that is no number: the error box, an alert, reads the message
    // as given.
    QDBusPendingCall edit = reader_.SetText(fields[1], "abc");
    std::optional<Reference> box, message;
    EXPECT_TRUE(Eventually([&] {
        for (const Reference& application : reader_.Applications())
            for (const Reference& child : reader_.Children(application))
                if (reader_.Role(child) == "alert message") box = child;
        return box && (message = reader_.Find(*box, "label", "'abc' is not a valid integer value."));
    })) << "no alert with the message as given";
    if (message) {
        EXPECT_EQ(reader_.Text(*message), "'abc' is not a valid integer value.");
    }
    if (box)
        for (const Reference& object : reader_.Tree(*box))
            if (reader_.Role(object) == "push button") reader_.Press(object);
    edit.waitForFinished();
    EXPECT_FALSE(edit.isError()) << edit.error().message().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
