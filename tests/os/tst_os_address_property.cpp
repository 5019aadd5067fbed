// Property: for any text, the probe's address parsing on this system gives what a reference
// reading of a dotted quad gives (exactly four decimal parts of one to three digits, no leading
// zero, each at most 255; 255.255.255.255 refused). Runs natively and, in the Windows build, under
// Wine, so both systems answer alike for the same text.
#include "Check.h"
#include "PropertyRun.h"
#include "platform/Network.h"

#include <array>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference: the text cut at every dot, then each part judged on its own.
std::optional<std::array<std::uint8_t, 4>> referenceAddress(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() != 4)
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
            return std::nullopt;
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > 255)
            return std::nullopt;
        bytes[i] = std::uint8_t(value);
    }
    if (bytes == std::array<std::uint8_t, 4>{255, 255, 255, 255})
        return std::nullopt;
    return bytes;
}

std::string randomBytes(property::Run& run)
{
    std::string text(run.below(20), '\0');
    for (char& c : text)
        c = char(run.below(256));
    return text;
}

std::string validAddress(property::Run& run)
{
    // Small numbers often, to reach the edges (0, 25x) and the leading-zero forms.
    static const std::array<int, 8> edges{0, 1, 9, 10, 99, 100, 254, 255};
    std::string text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0)
            text += '.';
        text += std::to_string(run.below(2) ? edges[run.below(edges.size())] : int(run.below(256)));
    }
    return text;
}

// A valid address changed in a few places the way a near miss is: a character inserted, removed
// or replaced by one that a system conversion might take (digits, dots, spaces, signs, x).
std::string nearMiss(property::Run& run)
{
    static const char characters[] = "0123456789.. \t\n+-xXaAf\0\xff";
    static const std::string alphabet(characters, sizeof characters - 1);
    std::string text = validAddress(run);
    const std::size_t changes = 1 + run.below(3);
    for (std::size_t i = 0; i < changes; ++i) {
        const char c = alphabet[run.below(alphabet.size())];
        const std::size_t at = run.below(text.size() + 1);
        switch (run.below(4)) {
        case 0:
            text.insert(at, 1, c);
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        case 2:
            if (at < text.size())
                text[at] = c;
            break;
        default:
            text.insert(at, run.below(2) ? "0" : std::to_string(run.below(100000)));
            break;
        }
    }
    return text;
}

} // namespace

TEST_CASE(parseAddressAgreesWithTheReference)
{
    property::Run run("parseAddress agrees with a reference dotted-quad reading", 5000);
    while (run.next()) {
        const std::size_t kind = run.below(3);
        const std::string text = kind == 0   ? randomBytes(run)
                                 : kind == 1 ? validAddress(run)
                                             : nearMiss(run);
        const auto expected = referenceAddress(text);
        const auto parsed = platform::Network::system().parseAddress(text);
        std::optional<std::array<std::uint8_t, 4>> got;
        if (parsed) {
            got.emplace();
            std::memcpy(got->data(), &*parsed, 4);
        }
        if (got != expected) {
            const check::Row row(check::describe(text));
            CHECK_EQ(got.has_value(), expected.has_value());
            check::fail("the parsed address differs from the reference", __FILE__, __LINE__);
            break;
        }
    }
    run.report();
}

int main()
{
    return check::runAll();
}
