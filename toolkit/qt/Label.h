#pragma once

#include <QLabel>
#include <QString>

#include <string_view>

namespace toolkit {

// A text on the form, sized to its text.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void SetText(std::string_view text);
    // Shows `kept` followed by `shortened`, shortening only `shortened` in
    // its middle (with "…") so that the whole line fits the form's client
    // width less the label's left margin on both sides, again whenever the
    // form is resized; the full line is the tooltip.
    void SetTextShortening(std::string_view kept, std::string_view shortened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shorten();

    QString kept_;
    QString shortened_;
};

}  // namespace toolkit
