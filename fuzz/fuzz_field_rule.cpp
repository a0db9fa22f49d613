// Fuzzes the field rule through the real window: each input, read as UTF-8,
// becomes the text of a brightness field, and the rule's outcome is checked.
#include "app/U_Tormik.h"
#include "fuzz/ReferenceConversion.h"
#include "support/ConversionBox.h"
#include "support/ModalBoxes.h"
#include "toolkit/Application.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/NumericEdit.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both are set once by LLVMFuzzerInitialize and shared by every input, so each run has to reset
// the field it uses.
toolkit::Application* application;
TF_Tormik* window;

[[noreturn]] void Fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "field rule: %s for a text of %lld characters\n", what,
                 static_cast<long long>(text.size()));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer calls this once before the first input. The application object comes first because
    // Qt widgets cannot be created without one.
    application = new toolkit::Application(*argc, *argv);
    window = new TF_Tormik();
    window->Native()->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    toolkit::native::NumericEdit* field = window->E_med->Native();
    // Clears away the text and colour the previous input left in the shared window.
    field->setText(QStringLiteral("1"));  // a valid start, not red
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The text is set inside the callback so that boxes the rule opens meanwhile are answered and
    // collected for the checks below.
    const auto boxes = test_support::AnswerBoxes([&] { field->setText(text); });

    // The reference gets the decoded text, not the raw bytes: fromUtf8 replaces malformed bytes,
    // and the field saw only the result.
    const auto value = fuzz_reference::Convert(text.toStdString());
    const QString after = field->text();
    const bool red = field->Surface().Color() == toolkit::Rgb{255, 0, 0};
    // An empty text or a number outside 0..100, such as "101" or "-5", must turn into a red "0"
    // without a box.
    if (text.isEmpty() || (value && (*value < 0 || *value > 100))) {
        if (after != QStringLiteral("0") || !red || !boxes.empty()) Fail("no reset", text);
    } else if (value) {
        // A number in range stays as typed. Red is expected for exactly "0", so "00", which also
        // converts to 0, must not be red.
        if (after != text || red != (text == QStringLiteral("0")) || !boxes.empty())
            Fail("a valid text changed", text);
    } else {
        // A text that does not convert stays, without red, and is reported by exactly one box. The
        // count is checked before boxes[0] is read.
        if (after != text || red) Fail("a failing text changed", text);
        if (boxes.size() != 1) Fail("not one error box", text);
        if (!test_support::IsConversionBoxFor(boxes[0].text, text)) Fail("another error message", text);
    }
    return 0;
}
