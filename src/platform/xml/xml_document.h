#pragma once
// XML documents from outside, read with pugixml: elements found by name among the children of an
// element, attributes by exact name. A document that is not well-formed reads as empty (no root),
// with the parser's reason kept; no external entity or DTD is ever fetched or expanded.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace redline {

namespace detail {
struct XmlTree;
}

// An element of a document, or none. It keeps its document alive.
class XmlElement {
  public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    [[nodiscard]] std::string name() const;
    // The first child element of that name; none when there is none.
    [[nodiscard]] XmlElement Child(std::string_view name) const;
    // The attribute's value; nullopt when the element has no attribute of that exact name.
    [[nodiscard]] std::optional<std::string> Attribute(std::string_view name) const;

  private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const detail::XmlTree> tree, pugi::xml_node_struct* node)
        : tree_(std::move(tree)), node_(node) {}
    std::shared_ptr<const detail::XmlTree> tree_;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
  public:
    XmlDocument() = default;
    [[nodiscard]] static XmlDocument Parse(std::string_view text);

    [[nodiscard]] bool ok() const { return error_.empty(); }
    // Why parsing failed, with the offset it failed at; empty when it did not.
    [[nodiscard]] const std::string& error() const { return error_; }
    // The root element when it has this name; none otherwise.
    [[nodiscard]] XmlElement Root(std::string_view name) const;

  private:
    std::shared_ptr<const detail::XmlTree> tree_;
    std::string error_;
};

}  // namespace redline
