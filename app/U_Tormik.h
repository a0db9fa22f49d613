#pragma once

#include "runtime/FileSystem.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/NumericEdit.h"
#include "toolkit/UpDown.h"

// The main window: three brightness fields with their spinners, the save
// button and the information line.
class TF_Tormik : public toolkit::Form {
public:
    // The save writes through `file_system`.
    explicit TF_Tormik(runtime::FileSystem& file_system = runtime::SystemFileSystem());

    toolkit::NumericEdit* E_min;
    toolkit::NumericEdit* E_med;
    toolkit::NumericEdit* E_max;
    toolkit::Button* B_generate;
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::UpDown* UpDown1;
    toolkit::UpDown* UpDown2;
    toolkit::UpDown* UpDown3;

    // Saves the image of the three fields and confirms.
    void B_generateClick();
    void E_minChange();
    void E_medChange();
    void E_maxChange();

    // Keeps a field from staying empty, negative or above 100, and paints it
    // red while it holds "0", which a screen reader is told in its
    // description.
    void ValidateBrightnessField(toolkit::NumericEdit* field);

    // What a screen reader says of a field whose red marks a brightness of
    // zero: the colour alone is lost on a reader's user.
    static constexpr std::string_view ZeroDescription = "Яркость равна нулю";

private:
    runtime::FileSystem& file_system_;
};

// The one main window.
extern TF_Tormik* F_Tormik;
