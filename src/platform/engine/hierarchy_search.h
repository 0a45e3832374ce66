#pragma once
// The result of a search of the scene hierarchy, kept until objects or components come, go or
// move (the engine's hierarchy version changes), for a search that runs every frame. A copy (the
// component that holds it copied from a template) starts empty.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace redline {

template <class T>
class HierarchySearch {
  public:
    HierarchySearch() = default;
    HierarchySearch(const HierarchySearch& /*other*/) {}
    HierarchySearch& operator=(const HierarchySearch& other) {
        if (this != &other) found_ = false;
        return *this;
    }
    ~HierarchySearch() = default;

    // What `search` () -> std::vector<T*> found, run again only when the hierarchy has changed.
    template <class Search>
    const std::vector<T*>& Get(Search&& search) {
        const std::uint64_t version = Engine::current().hierarchyVersion();
        if (!found_ || version != version_) {
            result_ = search();
            version_ = version;
            found_ = true;
        }
        return result_;
    }

  private:
    std::vector<T*> result_;
    std::uint64_t version_ = 0;
    bool found_ = false;
};

}  // namespace redline
