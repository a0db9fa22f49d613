/*
 * Builds the main window from a table of controls and answers which form is in use. The native
 * form's constructor does all the building: font and background first, then the controls, whose
 * surfaces it hands to the toolkit form, then scaling, and last the links between fields, labels
 * and spinners and the tab order. Those last steps find controls by name, through the toolkit form
 * or as child objects, so they depend on creation having finished. The toolkit form holds the
 * native one, which keeps a reference back to it.
 */
#include "toolkit/qt/Form.h"

#include "toolkit/AccessibleNames.h"
#include "toolkit/qt/Button.h"
#include "toolkit/qt/Label.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/UpDown.h"
#include "toolkit/qt/Utf8.h"
#include "toolkit/TabOrder.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

#include <cmath>

namespace toolkit {
namespace native {
namespace {

// Qt gives a plain widget the role of a pane, which screen readers call a
// filler: the main window is a frame.
QAccessibleInterface* AccessibleForm(const QString& class_name, QObject* object)
{
    // Null leaves the object to other factories and to Qt's own choice.
    if (class_name != QLatin1StringView(Form::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

Form::Form(toolkit::Form& surface, const FormLayout& layout)
    : surface_(surface), scale_(static_cast<int>(std::lround(screen()->logicalDotsPerInchY())))
{
    QAccessible::installFactory(&AccessibleForm);  // once, however many forms
    setWindowTitle(FromUtf8(layout.caption));
    resize(layout.client_width, layout.client_height);
    // The font and colours first: the controls take them as they are made,
    // instead of each being told of a change afterwards.
    ApplyDesignFace(layout);
    // CreateControls must come first: FitToDesign walks the children it makes, AttachBuddies needs
    // the surfaces it hands over, and SetTabOrder needs the object names it sets.
    CreateControls(surface, layout);
    FitToDesign();
    AttachBuddies(surface, layout);
    SetTabOrder(layout);
}

QWidget* Form::CreateControl(const ControlLayout& control, toolkit::Form& surface)
{
    switch (control.kind) {
    case ControlKind::Label: {
        auto* label = new Label(this);
        surface.Adopt(control.name, label->Surface());
        label->setText(FromUtf8(control.text));
        if (control.bold) {
            QFont bold;
            bold.setBold(true);
            label->setFont(bold);  // only the weight; the rest is the form's
        }
        return label;
    }
    case ControlKind::NumericEdit: {
        auto* field = new NumericEdit(this);
        surface.Adopt(control.name, field->Surface());
        field->setText(FromUtf8(control.text));
        return field;
    }
    case ControlKind::Button: {
        auto* button = new Button(this);
        surface.Adopt(control.name, button->Surface());
        button->setText(FromUtf8(control.text));
        return button;
    }
    case ControlKind::UpDown: {
        auto* spinner = new UpDown(this);
        surface.Adopt(control.name, spinner->Surface());
        return spinner;
    }
    }
    // CreateControls uses the result without a null test, so a new ControlKind needs a case of its
    // own above.
    return nullptr;
}

void Form::CreateControls(toolkit::Form& surface, const FormLayout& layout)
{
    for (const ControlLayout& control : layout.controls) {
        QWidget* widget = CreateControl(control, surface);
        // SetTabOrder finds the widget by this name, so names have to be unique within a layout.
        widget->setObjectName(FromUtf8(control.name));
        widget->setGeometry(control.left, control.top, control.width, control.height);
    }
}

void Form::ApplyDesignFace(const FormLayout& layout)
{
    QFont design_font(FromUtf8(layout.font_family));
    // Steers Qt to a sans serif face when the named family is not installed.
    design_font.setStyleHint(QFont::SansSerif);
    design_font.setPixelSize(scale_.FontPixelHeight(layout.font_pixel_height));
    setFont(design_font);

    ApplyFaceColor();
    setAutoFillBackground(true);

    scale_.MeasureTextHeight([&design_font] { return QFontMetrics(design_font).height(); });
}

void Form::ApplyFaceColor()
{
    QPalette face = palette();
    // Window is now a colour set on this widget itself, so palette changes no longer reach it by
    // inheritance; event() has to copy it again.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
}

bool Form::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Only now are the inherited colours the new ones; the window colour,
    // set here, is not.
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyFaceColor();
    return handled;
}

void Form::FitToDesign()
{
    if (scale_.ScalesLayout()) ScaleGeometry();
    // Comes after the scaling, which would otherwise overwrite the fitted sizes with the stored
    // ones. A label thus keeps its place from the layout but takes its size from its text.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->adjustSize();
}

void Form::ScaleGeometry()
{
    // Direct children only: their geometry is in the form's coordinates, while a widget nested in
    // a control is placed by that control.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect stored = child->geometry();
        child->setGeometry(Scaled(stored.x()), Scaled(stored.y()), Scaled(stored.width()),
                           Scaled(stored.height()));
    }
    // The form still has its stored client size here. Geometry is scaled in place, so this must
    // run once: if 100 became 150, a second pass would start from 150.
    resize(Scaled(width()), Scaled(height()));
}

void Form::AttachBuddies(const toolkit::Form& surface, const FormLayout& layout)
{
    for (const ControlLayout& control : layout.controls) {
        if (control.buddy.empty()) continue;
        toolkit::NumericEdit* buddy = surface.FindNumericEdit(control.buddy);
        // A buddy name that matches no numeric field leaves the control unlinked.
        if (!buddy) continue;
        if (control.kind == ControlKind::UpDown) {
            // The lookup by the control's own name needs no null test, as CreateControls has
            // adopted a surface for every entry of this same table.
            UpDown* spinner = surface.FindUpDown(control.name)->Native();
            spinner->Associate(buddy->Native());
            spinner->NameArrows(CaptionOf(layout, control.buddy));
        } else if (control.kind == ControlKind::Label)
            surface.FindLabel(control.name)->Native()->setBuddy(buddy->Native());
    }
}

void Form::SetTabOrder(const FormLayout& layout)
{
    QWidget* previous = nullptr;
    // InTabOrder gives indexes into layout.controls. For a field A, its spinner and a button B in
    // that order, the spinner is skipped, A becomes the first and one link A to B is made.
    for (const std::size_t at : InTabOrder(layout)) {
        const ControlLayout* control = &layout.controls[at];
        if (control->kind == ControlKind::UpDown || control->kind == ControlKind::Label) continue;
        auto* widget = findChild<QWidget*>(FromUtf8(control->name), Qt::FindDirectChildrenOnly);
        if (previous)
            setTabOrder(previous, widget);
        else
            first_in_tab_order_ = widget;
        previous = widget;
    }
}

}  // namespace native

// The native form calls Adopt on this object while it is being built, before native_ is set, so
// nothing reached from there may use native_.
Form::Form(const FormLayout& layout) : native_(std::make_unique<native::Form>(*this, layout)) {}

Form::~Form() = default;

const Form* Form::InUse()
{
    // The active window may be a message box, or null when another application is in front; the
    // cast then gives null and the first visible form is taken instead.
    if (const auto* active = qobject_cast<const native::Form*>(QApplication::activeWindow()))
        return &active->Surface();
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (const auto* form = qobject_cast<const native::Form*>(window); form && form->isVisible())
            return &form->Surface();
    return nullptr;
}

void Form::FocusFirst()
{
    QWidget* first = native_->FirstInTabOrder();
    if (!first) return;
    first->setFocus(Qt::TabFocusReason);
    // Selects at once: the field's own focusInEvent only queues its selection, and no focus event
    // comes if the field already has the focus.
    if (auto* field = qobject_cast<native::NumericEdit*>(first)) field->selectAll();
}

}  // namespace toolkit
