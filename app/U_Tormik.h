#pragma once

#include "toolkit/Form.h"
#include "ui_U_Tormik.h"

// The main window: three brightness fields with their spinners, the save
// button and the information line.
class TF_Tormik : public toolkit::Form, public Ui_TF_Tormik {
    Q_OBJECT

public:
    explicit TF_Tormik(QWidget* parent = nullptr);

    // Saves the image of the three fields and confirms.
    void B_generateClick();
    void E_minChange();
    void E_medChange();
    void E_maxChange();

    // Keeps a field from staying empty, negative or above 100, and paints it
    // red while it holds "0".
    void ValidateBrightnessField(toolkit::NumericEdit* field);

    // The line telling where the file is written.
    static QString InformationLine(const QString& folder);
};

// The one main window.
extern TF_Tormik* F_Tormik;
