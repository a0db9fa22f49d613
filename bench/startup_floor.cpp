// The floor of the window's start-up: a plain Qt program with the same kinds
// and number of controls at the same places, with the same texts and font,
// and no behaviour. It ends after its first frame; with --stay it runs on
// until it is closed, as the descriptors' count of a start needs.
#include "first_paint.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <cstring>
#include <optional>

namespace {

void Place(QWidget* control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
}

void AddArrows(QWidget* window, int x, int y)
{
    auto* up = new QToolButton(window);
    up->setArrowType(Qt::UpArrow);
    Place(up, x, y, 16, 10);
    auto* down = new QToolButton(window);
    down->setArrowType(Qt::DownArrow);
    Place(down, x, y + 10, 16, 11);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Генератор EEPROM содержимого для ШИМ-регулятора яркости");
    QFont font("Tahoma");
    font.setPixelSize(11);
    window.setFont(font);
    window.resize(638, 322);
    const struct {
        const char* text;
        int x, y;
    } labels[] = {{"Минимальная яркость, %", 68, 61},
                  {"Средняя яркость, %", 260, 61},
                  {"Максимальная яркость, %", 428, 61}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromUtf8(l.text), &window);
        label->move(l.x, l.y);
    }
    auto* information = new QLabel(
        "Файл generated_eeprom.bin сохраняется в текущую папку: " + QDir::currentPath(), &window);
    QFont bold = font;
    bold.setBold(true);
    information->setFont(bold);
    information->move(28, 245);
    for (const int x : {96, 282, 464}) Place(new QLineEdit("0", &window), x, 80, 41, 21);
    Place(new QPushButton("Сохранить BIN файл", &window), 68, 136, 495, 57);
    for (const int x : {137, 323, 505}) AddArrows(&window, x, 80);
    std::optional<FirstPaint> first_paint;
    if (argc < 2 || std::strcmp(argv[1], "--stay") != 0) first_paint.emplace(&window);
    window.show();
    QApplication::exec();
    return 0;
}
