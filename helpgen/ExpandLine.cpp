#include "helpgen/ExpandLine.h"

#include "helpgen/CaseRules.h"
#include "helpgen/HtmlEscape.h"
#include "helpgen/Truth.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zandrel::helpgen {
namespace {

// The part of the line not yet searched: inserted values stacked in front of the
// rest of the line. Keeping them apart (instead of splicing them into one string)
// keeps long lines with many placeholders linear in time, and tells whether a
// placeholder begins inside an inserted value.
class TPendingText {
public:
    explicit TPendingText(std::string_view line) { Pieces.push_back({std::string(line), 0, false}); }

    // Moves the text in front of the next c into out; false when there is no c left,
    // in which case everything has been moved.
    bool MoveUntil(char c, std::string& out)
    {
        while (!Pieces.empty()) {
            TPiece& front = Pieces.back();
            const size_t found = front.Text.find(c, front.Pos);
            const size_t end = found == std::string::npos ? front.Text.size() : found;
            out.append(front.Text, front.Pos, end - front.Pos);
            front.Pos = end;
            if (found != std::string::npos)
                return true;
            Pieces.pop_back();
        }
        return false;
    }

    // Moves up to n characters into out.
    void Move(size_t n, std::string& out)
    {
        while (n > 0 && !Pieces.empty()) {
            TPiece& front = Pieces.back();
            const size_t taken = std::min(n, front.Text.size() - front.Pos);
            out.append(front.Text, front.Pos, taken);
            front.Pos += taken;
            n -= taken;
            if (front.Pos == front.Text.size())
                Pieces.pop_back();
        }
    }

    bool FrontIsInserted() const { return !Pieces.empty() && Pieces.back().Inserted; }

    void Insert(std::string value)
    {
        if (!value.empty())
            Pieces.push_back({std::move(value), 0, true});
    }

private:
    struct TPiece {
        std::string Text;
        size_t Pos;
        bool Inserted;
    };
    std::vector<TPiece> Pieces; // the back is the front of the text
};

// The path value for a built-in name, or nullptr.
const std::string* BuiltInValue(std::string_view name, const TPathContext& context)
{
    const std::array<std::pair<std::string_view, const std::string*>, 7> builtIns{{
        {"dir", &context.Dir},
        {"sub", &context.Sub},
        {"subUp", &context.SubUp},
        {"path", &context.Path},
        {"lastPath", &context.LastPath},
        {"forePath", &context.ForePath},
        {"eName", &context.EName},
    }};
    for (const auto& [builtIn, value] : builtIns) {
        if (EqualsIgnoreCase1252(name, builtIn))
            return value;
    }
    return nullptr;
}

std::string SlashEncoded(std::string_view value)
{
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        if (c == '/')
            encoded += "%2f";
        else
            encoded += c;
    }
    return encoded;
}

// The then-text of "key?then:else" when the section's value for key is true, else the else-text.
std::string ConditionalText(std::string_view name, const TIniSection& section)
{
    const size_t question = name.find('?');
    const std::string_view key = name.substr(0, question);
    const std::string_view choices = name.substr(question + 1);
    const size_t colon = choices.find(':');
    const std::string_view thenText = choices.substr(0, colon);
    const std::string_view elseText = colon == std::string_view::npos ? std::string_view{} : choices.substr(colon + 1);
    return std::string(IsTrue(section.Value(std::string(key))) ? thenText : elseText);
}

std::string PlaceholderValue(std::string_view name, const TIniSection* section, const TPathContext* context)
{
    const bool slashEncode = !name.empty() && name.front() == '!';
    if (slashEncode)
        name.remove_prefix(1);
    std::string value;
    bool fromRequest = false;
    if (section) {
        fromRequest = EqualsIgnoreCase1252(name, "sec");
        if (fromRequest)
            value = section->Name();
        else if (name.find('?') == std::string_view::npos)
            value = section->Value(std::string(name));
        else
            value = ConditionalText(name, *section);
    }
    if (context) {
        if (const std::string* builtIn = BuiltInValue(name, *context)) {
            value = *builtIn;
            fromRequest = true;
        }
        if (fromRequest && context->HtmlEscapeRequestValues)
            value = HtmlEscaped(value);
    }
    return slashEncode ? SlashEncoded(value) : value;
}

} // namespace

std::string ExpandLine(std::string_view line, const TIniSection* section, const TPathContext* context)
{
    size_t nestedAllowance = NestedExpansionAllowance;
    return ExpandLine(line, section, context, nestedAllowance);
}

std::string ExpandLine(std::string_view line, const TIniSection* section, const TPathContext* context,
                       size_t& nestedAllowance)
{
    std::string out;
    out.reserve(line.size());
    TPendingText pending(line);
    while (pending.MoveUntil('[', out)) {
        const bool nested = pending.FrontIsInserted();
        std::string placeholder; // "[" and the name
        pending.Move(1, placeholder);
        if (!pending.MoveUntil(']', placeholder)) {
            out += placeholder; // no closing bracket: the rest stays as it is
            break;
        }
        pending.Move(1, placeholder); // the "]"
        std::string value = PlaceholderValue(std::string_view(placeholder).substr(1, placeholder.size() - 2),
                                             section, context);
        if (nested) {
            if (value.size() >= nestedAllowance) {
                out += placeholder;
                continue;
            }
            nestedAllowance -= value.size() + 1;
        }
        pending.Insert(std::move(value));
        pending.Move(2, out);
    }
    return out;
}

} // namespace zandrel::helpgen
