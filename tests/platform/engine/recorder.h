/*
 * Turns engine callbacks into text lines of the form "label.Hook", appended in the order they
 * arrive. Several recorders can share one journal, so a test can compare order across objects,
 * then filter, count or locate lines.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline::testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    // Matches the label with its dot at the start of the line, so "a" picks "a.Awake" but not
    // "ab.Awake". Order is kept.
    [[nodiscard]] std::vector<std::string> Only(const std::string& who) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(who + ".", 0) == 0) out.push_back(l);
        return out;
    }
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    // Gives the first match, or -1 when the line was never written.
    [[nodiscard]] int IndexOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public Component {
  public:
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
    // Not owned: the journal must outlive the recorder. Null turns recording off.
    Journal* journal = nullptr;
    std::string label;
    bool recordFrames = true;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        if (recordFrames) Add("Update");
    }
    void FixedUpdate() override {
        if (recordFrames) Add("FixedUpdate");
    }
    void LateUpdate() override {
        if (recordFrames) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnSceneLoaded(Scene&) override { Add("OnSceneLoaded"); }

  private:
    void Add(const char* what) {
        // With an empty label the object's name is read at each call, so a rename shows in later
        // lines.
        if (journal) journal->Add(label.empty() ? gameObject().name : label, what);
    }
};

inline Recorder& AddRecorder(GameObject& go, Journal& j, std::string label = {}) {
    return go.AddComponent<Recorder>(&j, std::move(label));
}

}  // namespace redline::testing
