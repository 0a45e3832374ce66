#pragma once
// The remote configuration: two XML documents fetched once per launch, read into the hub's rules,
// lists and links. The common document ("/ads2018/allcomman.xml", root GameData) carries the advert
// rotation and pacing, the per-page switches, the prompt levels, texts and rewards, the share link,
// the push IDs and the more-games entries; the cross-promotion document of the game's category
// (root games) carries this game's menu advert, more-games page, exit page and push IDs. Reading is
// strictly in order, and the first required item that is absent, or a value that does not parse,
// ends the reading of that document; what was written before stays. Until a document has been read,
// and for the whole launch when it cannot be, the hub's defaults stay in force.
//
// Picture addresses may be relative: they are read against the address of their document.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/xml/xml_document.h"

namespace redline {

class XMLReader : public Component {
  public:
    XmlElement MainNode;        // root of the common document
    XmlElement MainMenuAdNode;  // root of the cross-promotion document
    XmlElement MoreGamesNode;   // the common document's moregames element
    int NextMGIndex = 0;

    static constexpr int kMaxMoreGames = 10;

    void Start() override;
    void Describe(nlohmann::json& fields) const override;

    Routine LoadAllCommonXML();
    Routine LoadMenuAdXML();
    // What both documents go through: the reachability test, the start line, the fetch and the
    // parse with their log lines. `doc` stays empty when nothing was fetched.
    Routine FetchDocument(std::string url, const char* startLine, std::optional<XmlDocument>& doc);
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    Routine LoadMenuAd();
    Routine DownloadImg(std::string url, int Index);
    [[nodiscard]] int IsFoundMGLink(int Index) const;

    XMLReader() = default;
    XMLReader(const XMLReader&) = default;

  private:
    bool commonRead_ = false;  // read to its end
    bool menuAdRead_ = false;  // read to its end
};

}  // namespace redline
