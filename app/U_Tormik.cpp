#include "app/U_Tormik.h"

#include "eeprom/SaveEepromImage.h"
#include "runtime/StrToInt.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

#include <QDir>
#include <QFontMetrics>

TF_Tormik* F_Tormik = nullptr;

namespace {

const QString kFontFamily = QStringLiteral("Tahoma");
constexpr int kFontPixelHeight = 11;
constexpr int kInformationLineWidth = 578;
const QColor kZeroColor(255, 0, 0);

}  // namespace

TF_Tormik::TF_Tormik(QWidget* parent) : toolkit::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tormik.svg")));
    ApplyDesign(kFontFamily, kFontPixelHeight);
    UpDown1->Associate(E_min);
    UpDown2->Associate(E_med);
    UpDown3->Associate(E_max);

    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    const QString line = InformationLine(folder);
    Label4->setText(QFontMetrics(Label4->font())
                        .elidedText(line, Qt::ElideMiddle, Scaled(kInformationLineWidth)));
    Label4->setToolTip(line);
    Label4->adjustSize();

    // The stored texts are in place: only now are the handlers bound.
    E_min->OnChange = [this] { E_minChange(); };
    E_med->OnChange = [this] { E_medChange(); };
    E_max->OnChange = [this] { E_maxChange(); };
    B_generate->OnClick = [this] { B_generateClick(); };
    E_min->setFocus();
}

QString TF_Tormik::InformationLine(const QString& folder)
{
    return QStringLiteral("Файл generated_eeprom.bin сохраняется в текущую папку: ") + folder;
}

void TF_Tormik::B_generateClick()
{
    eeprom::SaveEepromImage(E_min->text().toStdString(), E_med->text().toStdString(),
                            E_max->text().toStdString());
    toolkit::ShowMessageBox(toolkit::Application::Title(),
                            QStringLiteral("Сохранение завершено!! Файл находится в папке с "
                                           "программой. Имя: generated_eeprom.bin"));
}

void TF_Tormik::E_minChange() { ValidateBrightnessField(E_min); }
void TF_Tormik::E_medChange() { ValidateBrightnessField(E_med); }
void TF_Tormik::E_maxChange() { ValidateBrightnessField(E_max); }

void TF_Tormik::ValidateBrightnessField(toolkit::NumericEdit* field)
{
    // Each step reads the text afresh: setting it runs this rule again,
    // nested, before the next step.
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
    const std::int32_t value = runtime::StrToInt(field->text().toStdString());
    // Negative values are reset like values above 100: a pasted -5 would
    // otherwise be saved as 95 % brightness.
    if (value > 100 || value < 0) field->setText(QStringLiteral("0"));
    field->SetColor(field->text() == QStringLiteral("0") ? kZeroColor : field->WindowColor());
}
