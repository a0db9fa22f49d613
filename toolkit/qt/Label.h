#pragma once

#include <QLabel>

#include <string_view>

namespace toolkit {

// A text on the form, sized to its text.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void SetText(std::string_view text);
    // Shows `kept` followed by `shortened`, shortening only `shortened` in
    // its middle (with "…") so that the whole line fits `design_width` as
    // the form scales it; the full line becomes the tooltip.
    void SetTextShortening(std::string_view kept, std::string_view shortened, int design_width);
};

}  // namespace toolkit
