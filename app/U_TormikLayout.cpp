/*
 * Keeps the main window's look as constant data, a form record built around a table of controls.
 * Names join the parts: a label or spinner row names its field, and the form's constructor finds
 * controls by the same names.
 */
#include "app/U_TormikLayout.h"

#include <array>

namespace {

using toolkit::ControlKind;

// Each spinner starts where its field ends, as 96 + 41 = 137 for E_min, and its row comes after
// the field's.
constexpr std::array<toolkit::ControlLayout, 11> kControls{{
    {"E_min", ControlKind::NumericEdit, 96, 80, 41, 21, "0", 0},
    {"E_med", ControlKind::NumericEdit, 282, 80, 41, 21, "0", 1},
    {"E_max", ControlKind::NumericEdit, 464, 80, 41, 21, "0", 2},
    {"B_generate", ControlKind::Button, 68, 136, 495, 57, "Сохранить BIN файл", 3},
    {"Label1", ControlKind::Label, 68, 61, 130, 13, "Минимальная яркость, %", -1, false, "E_min"},
    {"UpDown1", ControlKind::UpDown, 137, 80, 16, 21, "", 4, false, "E_min"},
    {"UpDown2", ControlKind::UpDown, 323, 80, 16, 21, "", 5, false, "E_med"},
    {"UpDown3", ControlKind::UpDown, 505, 80, 16, 21, "", 6, false, "E_max"},
    {"Label2", ControlKind::Label, 260, 61, 106, 13, "Средняя яркость, %", -1, false, "E_med"},
    {"Label3", ControlKind::Label, 428, 61, 135, 13, "Максимальная яркость, %", -1, false, "E_max"},
    {"Label4", ControlKind::Label, 28, 245, 578, 13, "", -1, true},
}};

}  // namespace

const toolkit::FormLayout TormikLayout{
    "Генератор EEPROM содержимого для ШИМ-регулятора яркости", 638, 322, "Tahoma", 11, kControls,
};
