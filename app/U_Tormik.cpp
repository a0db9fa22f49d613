#include "app/U_Tormik.h"

#include "app/U_TormikLayout.h"
#include "eeprom/SaveEepromImage.h"
#include "runtime/StrToInt.h"
#include "toolkit/Application.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/Rgb.h"

#include <string_view>

TF_Tormik* F_Tormik = nullptr;

namespace {

constexpr toolkit::Rgb kZeroColor{255, 0, 0};

// The sentence of the line telling where the file is written, before the
// folder.
constexpr std::string_view kInformationSentence =
    "Файл generated_eeprom.bin сохраняется в текущую папку: ";

// The red and what a screen reader is told instead are set and cleared
// together.
void MarkZero(toolkit::NumericEdit& field, bool zero)
{
    field.SetColor(zero ? kZeroColor : field.WindowColor());
    field.SetDescription(zero ? TF_Tormik::ZeroDescription : std::string_view());
}

}  // namespace

TF_Tormik::TF_Tormik(runtime::FileSystem& file_system)
    : toolkit::Form(TormikLayout),
      E_min(FindNumericEdit("E_min")),
      E_med(FindNumericEdit("E_med")),
      E_max(FindNumericEdit("E_max")),
      B_generate(FindButton("B_generate")),
      Label1(FindLabel("Label1")),
      Label2(FindLabel("Label2")),
      Label3(FindLabel("Label3")),
      Label4(FindLabel("Label4")),
      UpDown1(FindUpDown("UpDown1")),
      UpDown2(FindUpDown("UpDown2")),
      UpDown3(FindUpDown("UpDown3")),
      file_system_(file_system)
{
    Label4->SetTextShortening(kInformationSentence, toolkit::CurrentFolder());

    // The stored texts are in place: only now are the handlers bound.
    E_min->OnChange = [this] { E_minChange(); };
    E_med->OnChange = [this] { E_medChange(); };
    E_max->OnChange = [this] { E_maxChange(); };
    B_generate->OnClick = [this] { B_generateClick(); };
}

void TF_Tormik::B_generateClick()
{
    eeprom::SaveEepromImage(E_min->Text(), E_med->Text(), E_max->Text(), eeprom::EepromFileName,
                            file_system_);
    toolkit::ShowMessageBox(*this, toolkit::Application::Title(),
                            "Сохранение завершено!! Файл находится в папке с программой. "
                            "Имя: generated_eeprom.bin");
}

void TF_Tormik::E_minChange()
{
    ValidateBrightnessField(E_min);
}
void TF_Tormik::E_medChange()
{
    ValidateBrightnessField(E_med);
}
void TF_Tormik::E_maxChange()
{
    ValidateBrightnessField(E_max);
}

void TF_Tormik::ValidateBrightnessField(toolkit::NumericEdit* field)
{
    // Each step reads the text afresh: setting it runs this rule again,
    // nested, before the next step.
    if (field->Text().empty()) field->SetTextSelected("0");
    const std::int32_t value = runtime::StrToInt(field->Text());
    // Negative values are reset like values above 100: a pasted -5 would
    // otherwise be saved as 95 % brightness.
    if (value > 100 || value < 0) field->SetTextSelected("0");
    MarkZero(*field, field->Text() == "0");
}
