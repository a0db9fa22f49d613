#pragma once

namespace toolkit {

class Form;

// While it lives, `owner` owns every box, which keeps it disabled while the
// box is up, whatever window is active: with the main window minimised or
// another program in front there is none, and an unowned box would leave
// the main window enabled behind it. The application hands its main form
// over so once it is made, and takes it back before the form goes.
class BoxOwnership {
public:
    explicit BoxOwnership(Form& owner);
    ~BoxOwnership();
    BoxOwnership(const BoxOwnership&) = delete;
    BoxOwnership& operator=(const BoxOwnership&) = delete;

    // The form the boxes are owned by now, or null.
    static Form* Owner();

private:
    Form* previous_;
};

}  // namespace toolkit
