/*
 * Parses text into a pugixml tree and hands out elements that pair a raw node pointer with shared
 * ownership of that tree, so an element outlives the XmlDocument it came from. A lookup that finds
 * nothing returns an empty element, whose own lookups also find nothing, so calls can be chained
 * and tested once at the end.
 */
#include "platform/xml/xml_document.h"

#include <pugixml.hpp>

namespace redline {
namespace detail {
struct XmlTree {
    pugi::xml_document doc;
};
}  // namespace detail

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument out;
    auto tree = std::make_shared<detail::XmlTree>();
    // pugixml expands only the five predefined entities and never loads anything a document names.
    pugi::xml_parse_result result =
        tree->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        out.error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        // Whatever was parsed before the fault is not read.
        tree->doc.reset();
    }
    out.tree_ = std::move(tree);
    return out;
}

XmlElement XmlDocument::Root(std::string_view name) const {
    // A default-constructed document has no tree; a failed parse leaves an emptied one, which the
    // next test turns away.
    if (!tree_) return {};
    pugi::xml_node root = tree_->doc.document_element();
    if (!root || std::string_view(root.name()) != name) return {};
    return {tree_, root.internal_object()};
}

std::string XmlElement::name() const {
    return node_ ? pugi::xml_node(node_).name() : "";
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name)
            return {tree_, child.internal_object()};
    return {};
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    // An attribute written with an empty value returns an empty string, not nullopt.
    for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()) == name) return std::string(a.value());
    return std::nullopt;
}

}  // namespace redline
