/*
 * Builds the on-screen form of a message and maps places in it back to the message as given. The
 * constructor and WithLineEnds record each added unit through PutIn, so put_in_ stays ascending
 * and shown_ without those units equals given_. Copied, GivenOffset and ShownOffset rely on that.
 */
#include "toolkit/ShownText.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

bool IsIsolateInitiator(char16_t unit)
{
    return unit == u'\u2066' || unit == u'\u2067' || unit == kFirstStrongIsolate;
}

}  // namespace

ShownText::ShownText(std::u16string given, bool isolate_quote) : given_(std::move(given))
{
    const std::size_t open = isolate_quote ? given_.find(u'\'') : std::u16string::npos;
    const std::size_t close = given_.rfind(u'\'');
    // A lone apostrophe is found as both first and last, so it quotes nothing.
    if (open == std::u16string::npos || open == close) {
        shown_ = given_;
        return;
    }
    const auto quoted_begin = given_.begin() + static_cast<std::ptrdiff_t>(open + 1);
    const auto quoted_end = given_.begin() + static_cast<std::ptrdiff_t>(close);
    // A quote holding two pasted terminators and no initiator gets three initiators before it and
    // one terminator after: three of each in all.
    const auto openings = std::count(quoted_begin, quoted_end, kPopDirectionalIsolate) + 1;
    const auto closings = std::count_if(quoted_begin, quoted_end, &IsIsolateInitiator) + 1;
    for (std::size_t at = 0; at < given_.size(); ++at) {
        if (at == close)
            for (auto i = closings; i > 0; --i) PutIn(kPopDirectionalIsolate);
        Keep(given_[at]);
        if (at == open)
            for (auto i = openings; i > 0; --i) PutIn(kFirstStrongIsolate);
    }
}

void ShownText::PutIn(char16_t unit)
{
    put_in_.push_back(shown_.size());
    shown_ += unit;
}

ShownText ShownText::WithLineEnds(const std::vector<std::size_t>& breaks) const
{
    ShownText broken;
    broken.given_ = given_;
    auto line_break = breaks.begin();
    auto put_in = put_in_.begin();
    for (std::size_t at = 0; at < shown_.size(); ++at) {
        if (line_break != breaks.end() && *line_break == at) {
            ++line_break;
            broken.PutIn(u'\r');
            broken.PutIn(u'\n');
        }
        // Recorded again at its new place, so isolates stay out of copies from the broken text
        // too.
        if (put_in != put_in_.end() && *put_in == at) {
            ++put_in;
            broken.PutIn(shown_[at]);
            continue;
        }
        if (shown_[at] == u'\n' && (at == 0 || shown_[at - 1] != u'\r')) broken.PutIn(u'\r');
        broken.Keep(shown_[at]);
    }
    return broken;
}

std::u16string ShownText::Copied(std::size_t from, std::size_t to) const
{
    to = std::min(to, shown_.size());
    from = std::min(from, to);
    return given_.substr(GivenOffset(from), GivenOffset(to) - GivenOffset(from));
}

std::size_t ShownText::GivenOffset(std::size_t shown) const
{
    shown = std::min(shown, shown_.size());
    // With units put in at 1 and 3, shown places 1 and 2 both give 1.
    const auto before = std::lower_bound(put_in_.begin(), put_in_.end(), shown) - put_in_.begin();
    return shown - static_cast<std::size_t>(before);
}

std::size_t ShownText::ShownOffset(std::size_t given) const
{
    std::size_t shown = std::min(given, given_.size());
    // Needs ascending order, as each unit passed moves the place before the next comparison: with
    // units at 1 and 3, given place 2 becomes 3, then 4.
    for (const std::size_t put : put_in_)
        if (put <= shown) ++shown;
    return shown;
}

}  // namespace toolkit
