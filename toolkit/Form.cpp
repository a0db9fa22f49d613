#include "toolkit/Form.h"

#include "toolkit/MulDiv.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {}

int Form::Scaled(int design_value) const
{
    return MulDiv(design_value, measured_text_height_, DesignTextHeight);
}

void Form::ApplyDesign(const QString& font_family, int font_pixel_height)
{
    const int dpi = static_cast<int>(std::lround(screen()->logicalDotsPerInchY()));
    QFont design_font(font_family);
    design_font.setStyleHint(QFont::SansSerif);
    design_font.setPixelSize(dpi == DesignDpi ? font_pixel_height
                                              : MulDiv(font_pixel_height, dpi, DesignDpi));
    setFont(design_font);

    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    measured_text_height_ = QFontMetrics(design_font).height();
    if (measured_text_height_ != DesignTextHeight) ScaleGeometry();

    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->adjustSize();
}

void Form::ScaleGeometry()
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect stored = child->geometry();
        child->setGeometry(Scaled(stored.x()), Scaled(stored.y()), Scaled(stored.width()),
                           Scaled(stored.height()));
    }
    resize(Scaled(width()), Scaled(height()));
}

}  // namespace toolkit
