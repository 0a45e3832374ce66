/*
 * Checks reading of XML through a parsed document and lightweight element handles. Lookups never
 * fail hard: an absent element is a handle that tests false and can still be asked for children or
 * attributes, and an absent attribute is an empty optional.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

namespace redline {
namespace {

TEST(XmlDocument, FindsTheFirstChildAndAttributesByExactName) {
    XmlDocument doc = XmlDocument::Parse(
        "<?xml version=\"1.0\"?><GameData><!-- note --><Coins RateCoins=\"50\" ratecoins=\"9\"/>"
        "<Coins RateCoins=\"70\"/><Desc RateDesc=\"Rate &amp; win\"/></GameData>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlElement root = doc.Root("GameData");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "GameData");
    EXPECT_FALSE(doc.Root("games"));
    // Two elements share this name and the first one wins. Names are compared with case, so the
    // two attributes that differ only in case keep separate values.
    EXPECT_EQ(root.Child("Coins").Attribute("RateCoins"), "50");
    EXPECT_EQ(root.Child("Coins").Attribute("ratecoins"), "9");
    EXPECT_EQ(root.Child("Coins").Attribute("ShareCoins"), std::nullopt);
    EXPECT_EQ(root.Child("Desc").Attribute("RateDesc"), "Rate & win");
    EXPECT_FALSE(root.Child("coins"));
    // The chain goes on from an element that is not there, so callers can look several levels deep
    // and test only the end.
    EXPECT_FALSE(root.Child("Missing").Child("Coins"));
    EXPECT_EQ(XmlElement().Attribute("x"), std::nullopt);
}

TEST(XmlDocument, ADocumentThatIsNotWellFormedReadsAsEmpty) {
    // A closing tag that does not match, empty input, plain text and a root that is never closed.
    for (const char* text : {"<GameData><Coins RateCoins=\"5\"></GameData>", "", "not xml at all",
                             "<GameData><Coins RateCoins=\"5\"/>"}) {
        XmlDocument doc = XmlDocument::Parse(text);
        EXPECT_FALSE(doc.ok()) << text;
        EXPECT_FALSE(doc.error().empty()) << text;
        EXPECT_FALSE(doc.Root("GameData")) << text << ": nothing parsed before the fault is read";
    }
}

TEST(XmlDocument, EntitiesADocumentDeclaresAreNotExpanded) {
    XmlDocument doc = XmlDocument::Parse(
        "<!DOCTYPE GameData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><GameData><Desc "
        "RateDesc=\"&x;\"/></GameData>");
    XmlElement root = doc.Root("GameData");
    // The declaration does not make the document unreadable; the attribute is present, but the
    // content of the named file must not appear in it.
    ASSERT_TRUE(root) << doc.error();
    auto desc = root.Child("Desc").Attribute("RateDesc");
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->find("root:"), std::string::npos);
}

}  // namespace
}  // namespace redline
