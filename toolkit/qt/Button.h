#pragma once

#include <QPushButton>

#include <functional>

namespace toolkit {

// A push button whose click event runs through the application's dispatch.
// While focused it is activated by Space and by Enter alike.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);

    std::function<void()> OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
