#pragma once

#include <QString>
#include <QWidget>

namespace toolkit {

// A main window laid out in pixels at a design density, with the design
// font and the button-face background; controls keep their places when the
// window is resized.
class Form : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignDpi = 96;
    static constexpr int DesignTextHeight = 13;

    explicit Form(QWidget* parent = nullptr);

    // A stored position or size as laid out on this screen.
    int Scaled(int design_value) const;

protected:
    // Sets the font (pixel height at the design density) and the background,
    // sizes the labels to their text, and on another density or where the
    // font's text height differs from the design's, scales every stored
    // position and size, the client size included, by measured / design
    // text height.
    void ApplyDesign(const QString& font_family, int font_pixel_height);

private:
    void ScaleGeometry();

    int measured_text_height_ = DesignTextHeight;
};

}  // namespace toolkit
