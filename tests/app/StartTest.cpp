// What the program opens at start, up to the window's first frame, in a
// process of its own: nothing that frame does not draw. Qt's own texts come
// when they are first shown, still in Russian.
#include "app/U_Tormik.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Application.h"
#include "toolkit/qt/Button.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/Label.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/UpDown.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>

namespace {

// The files mapped into the process: the libraries and plugins it loaded,
// the translations it read.
QString MappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

bool QtTextsTranslated()
{
    return QCoreApplication::translate("QLineEdit", "&Copy") != QLatin1String("&Copy");
}

}  // namespace

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        application_.CreateForm(F_Tormik);
        F_Tormik->Native()->show();
        QVERIFY(QTest::qWaitForWindowExposed(F_Tormik->Native()));
    }

    void windowIconNeedsNoSvg()
    {
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 64})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QString mapped = MappedFiles();
        QVERIFY(!mapped.isEmpty());
        QVERIFY2(!mapped.contains(QLatin1String("libQt6Svg")), "the SVG module is loaded");
        QVERIFY2(!mapped.contains(QLatin1String("libqsvgicon")), "the SVG icon engine is loaded");
    }

    // Runs after the window's first frame and before anything else has
    // shown a Qt text.
    void qtTextsComeWithTheFirstContextMenuInRussian()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translation is not installed");
        QVERIFY2(!QtTextsTranslated(), "Qt's translation is loaded at start");
        QVERIFY(!MappedFiles().contains(QLatin1String("qtbase_ru")));

        // As the right mouse button opens it on the field.
        toolkit::native::NumericEdit* field = F_Tormik->E_min->Native();
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QStringList entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) entries << action->text().remove(u'&').section(u'\t', 0, 0);
        menu->close();
        QCOMPARE(entries, (QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                                       "Копировать", "Вставить", "Удалить", "Выделить всё"}));
        QVERIFY(QtTextsTranslated());
    }

    void cleanupTestCase() { F_Tormik->Native()->close(); }

public:
    explicit StartTest(toolkit::Application& application) : application_(application) {}

private:
    toolkit::Application& application_;
};

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    StartTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "StartTest.moc"
