/*
 * Checks which addresses WebPages accepts and how it builds its own. A table feeds inputs to
 * safeOr, which returns the trimmed input or the fallback; the other tests look at the scheme, the
 * path endings and the code added to the support page.
 */
#include "editor/commands/WebPages.h"
#include <gtest/gtest.h>

TEST (UrlPolicy, OnlySecureAddressesFromOutsideAreOpened)
{
    const juce::String fallback = WebPages::updates();
    // The second column is the expected result, with nullptr standing for the fallback. Spaces
    // round an address are trimmed, but a space or line break inside it makes the whole address
    // refused.
    const std::pair<const char*, const char*> table[]{
        { "https://example.org/notes", "https://example.org/notes" },
        { "  https://example.org/x?y=1  ", "https://example.org/x?y=1" },
        { "HTTPS://example.org/", "HTTPS://example.org/" },
        { "http://example.org/notes", nullptr },
        { "file:///etc/passwd", nullptr },
        { "javascript:alert(1)", nullptr },
        { "ftp://example.org", nullptr },
        { "https://", nullptr },
        { "https:///path", nullptr },
        { "https://example.org/a b", nullptr },
        { "https://example.org/\nx", nullptr },
        { "", nullptr },
        { "example.org", nullptr },
    };
    for (auto [in, out] : table)
        EXPECT_EQ (WebPages::safeOr (in, fallback), out != nullptr ? juce::String (out) : fallback) << in;
}

TEST (UrlPolicy, TheBuildsPagesAreSecureAndHaveTheirPaths)
{
    for (const auto& page : { WebPages::home(), WebPages::support(), WebPages::updates(), WebPages::downloads(),
                              WebPages::offers(), WebPages::howToUse(), WebPages::tutorials() })
        EXPECT_TRUE (page.startsWith ("https://")) << page;
    EXPECT_TRUE (WebPages::support().endsWith ("/support"));
    EXPECT_TRUE (WebPages::updates().endsWith ("/updates"));
    EXPECT_TRUE (WebPages::downloads().endsWith ("/downloads"));
    EXPECT_TRUE (WebPages::offers().endsWith ("/offers"));
    EXPECT_TRUE (WebPages::howToUse().endsWith ("/how-to-use"));
    EXPECT_TRUE (WebPages::tutorials().endsWith ("/how-to-use#tutorials"));
}

TEST (UrlPolicy, SupportPageCarriesTheCode)
{
    EXPECT_EQ (WebPages::support ("ZORVEL-503-BUSY"), WebPages::support() + "?code=ZORVEL-503-BUSY");
    EXPECT_EQ (WebPages::support (""), WebPages::support());
    // Reserved characters are escaped, & to %26 and = to %3D, so the code stays a single query
    // value.
    EXPECT_EQ (WebPages::support ("a&b=c"), WebPages::support() + "?code=a%26b%3Dc");
}
