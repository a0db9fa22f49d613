#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {

// A box's message as it shows it, against the message as it was given, in
// UTF-16 (the text of Qt's views and of the system's edit): what the box puts
// in only for the screen is left out of every copy and of every place a
// reader is told, whatever the message itself holds.
class ShownText {
public:
    // With `isolate_quote`, the text between the message's first and last
    // apostrophe is wrapped in Unicode isolates (first-strong isolates right
    // after the first, terminators right before the last), so that direction
    // controls pasted into it cannot reorder the rest of the message: one
    // more of ours for each pasted terminator, which would end our isolate
    // early, and for each pasted initiator, which would take our terminator.
    // Nothing is put in where the message quotes nothing.
    ShownText(std::u16string given, bool isolate_quote);

    const std::u16string& Given() const { return given_; }
    const std::u16string& Shown() const { return shown_; }

    // The same text broken into lines before each of `breaks` (places in
    // the shown text, ascending) and every line end CR LF, as the system's
    // multi-line edit wants them; the line ends put in are left out as the
    // isolates are.
    ShownText WithLineEnds(const std::vector<std::size_t>& breaks) const;

    // The shown text from `from` to `to` without what the box put in.
    std::u16string Copied(std::size_t from, std::size_t to) const;
    // A place in the shown text as one in the given text, and back; a place
    // among the units put in is the given place after them.
    std::size_t GivenOffset(std::size_t shown) const;
    std::size_t ShownOffset(std::size_t given) const;

private:
    ShownText() = default;
    // Appends a unit of the given text, or one the box puts in.
    void Keep(char16_t unit) { shown_ += unit; }
    void PutIn(char16_t unit);

    std::u16string given_;
    std::u16string shown_;
    std::vector<std::size_t> put_in_;  // the places in shown_ of the units the box put in, ascending
};

}  // namespace toolkit
